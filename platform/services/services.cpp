/*
 * Chooses the leaderboard client at start-up and swaps it while the game runs. Whichever client is
 * in use, localLeaderboard() finds the local board behind it, and the saver and the screen are
 * attached through that. A swap destroys the old client, so the new one needs both again before it
 * is set up.
 */
#include "platform/services/services.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/url_opener.h"
#include "platform/services/server_address.h"
#include "platform/storage/storage.h"

namespace eng {

LocalLeaderboard::Saver Services::saveThroughStorage(Engine& engine) {
  // The engine is captured by reference, so it must outlive each board holding this saver.
  return [&engine](const std::string& path, const std::string& bytes) { return engine.storage().saveFile(path, bytes); };
}

// The local board's list is saved like every record: retried when the disk refuses it.
void Services::saveLocalBoardThroughStorage() {
  if (LocalLeaderboard* local = localLeaderboard()) local->setSaver(saveThroughStorage(engine_));
}

Services::Services(Engine& engine, const std::string& dataDir, bool writable)
    : engine_(engine), dataDir_(dataDir), writable_(writable), ads_(std::make_unique<LocalAds>(engine, mainThread_)) {
  localAds_ = static_cast<LocalAds*>(ads_.get());
  // Without an HTTP client the address is not even looked up, so the environment variable is not
  // kept either.
  const std::string url = engine_.backends().httpClient ? configuredServerUrl(dataDir, writable) : std::string();
  if (url.empty())
    leaderboard_ = std::make_unique<LocalLeaderboard>(dataDir);
  else
    leaderboard_ = std::make_unique<OnlineLeaderboard>(dataDir, url, mainThread_,
                                                       engine_.backends().httpClient(mainThread_), writable);
  saveLocalBoardThroughStorage();
}

LocalLeaderboard* Services::localLeaderboard() {
  if (OnlineLeaderboard* online = onlineLeaderboard()) return &online->local();
  return dynamic_cast<LocalLeaderboard*>(leaderboard_.get());
}

void Services::setLeaderboard(std::unique_ptr<Leaderboard> l) {
  std::function<void(const LocalLeaderboard::Board&)> screen;
  // Copied out first, because the assignment below destroys the old client and its local board
  // with it. A screen the new board already has wins over this copy.
  if (LocalLeaderboard* local = localLeaderboard()) screen = local->screen();
  leaderboard_ = std::move(l);
  if (LocalLeaderboard* local = localLeaderboard(); local && !local->screen()) local->setScreen(screen);
}

bool Services::useServer(const std::string& url, std::string* why) {
  if (!url.empty() && !isAllowedServerUrl(url, why)) return false;
  if (!url.empty() && !engine_.backends().httpClient) {
    if (why) *why = "this build has no network";
    return false;
  }
  const std::string trimmed = trimServerUrl(url);
  OnlineLeaderboard* online = onlineLeaderboard();
  // A local board counts as the empty address. Choosing the current server again returns here,
  // leaving its client and boards untouched.
  if ((online ? online->serverUrl() : std::string()) == trimmed) return true;
  // The switch goes ahead for this session even if the address could not be kept.
  if (writable_) keepServerUrl(dataDir_, trimmed);
  if (trimmed.empty())
    setLeaderboard(std::make_unique<LocalLeaderboard>(dataDir_));
  else
    setLeaderboard(std::make_unique<OnlineLeaderboard>(dataDir_, trimmed, mainThread_,
                                                       engine_.backends().httpClient(mainThread_), writable_));
  saveLocalBoardThroughStorage();
  // An exception during set-up is logged and the new client stays in place, so the result is still
  // true.
  try {
    leaderboard_->initialise(leaderboard_->buildConfiguration());
    leaderboard_->setDebugLogging(true);
    leaderboard_->activate();
    leaderboard_->signIn([](bool) {});
  } catch (const std::exception& e) {
    debugLog(std::string("leaderboard set-up stopped: ") + e.what());
  }
  return true;
}

bool Services::openUrl(const std::string& url) {
  // Checked before either opener is picked, so a replacement browser_ also gets only addresses
  // that passed.
  if (!isOpenableUrl(url)) {
    debugLog("openUrl: refused an address that is not a plain web address");
    return false;
  }
  if (browser_) return browser_(url);
  if (const auto open = engine_.backends().openUrl) return open(url);
  debugLog("openUrl: no browser to hand the address to");
  return false;
}

}  // namespace eng
