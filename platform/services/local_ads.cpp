/*
 * Takes each local advertisement from creation to its last event. A handle, its pending load and
 * its screen meet in one shared State, whose status decides which step may come next: startLoad
 * queues the load on the frame clock or the worker thread, finishLoad settles it on the main
 * thread, and show and closeScreen open and end a full-screen showing. Events are posted to the
 * main-thread queue, so handlers run after the step that raised them and find the new status
 * already set. While a full-screen ad is up, the service also holds the input and answers the back
 * key.
 */
#include "platform/services/local_ads.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/threads.h"
#include "platform/input/input.h"
#include "platform/services/local_ad_screens.h"
#include "platform/services/local_ad_state.h"

namespace eng {
namespace {

using State = LocalAds::State;
using Kind = State::Kind;
using Status = State::Status;

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Banner: return "banner";
    case Kind::Interstitial: return "interstitial";
    case Kind::Rewarded: return "rewarded video";
  }
  return "ad";
}

}  // namespace

// The handles reach the service's private steps through these.
class LocalInterstitialAd : public InterstitialAd {
 public:
  LocalInterstitialAd(LocalAds& s, std::shared_ptr<State> ad) : service_(s), ad_(std::move(ad)) {}
  // Only marks the state: an event already queued keeps the state alive and sees the flag when its
  // turn comes.
  ~LocalInterstitialAd() override { ad_->released = true; }
  void subscribeClosed(std::function<void()> h) override {
    // An empty handler is dropped here, because calling an empty std::function when the event runs
    // would throw.
    if (h) ad_->closed.push_back(std::move(h));
  }
  void loadAd(const AdRequest&) override { service_.startLoad(ad_); }
  // True only between a finished load and the show; after a showing the ad must be loaded again.
  bool isLoaded() const override { return ad_->status == Status::Loaded; }
  void show() override { service_.show(ad_); }

 private:
  LocalAds& service_;
  std::shared_ptr<State> ad_;
};

class LocalRewardedAd : public RewardedAd {
 public:
  LocalRewardedAd(LocalAds& s, std::shared_ptr<State> ad) : service_(s), ad_(std::move(ad)) {}
  ~LocalRewardedAd() override { ad_->released = true; }
  void subscribeLoaded(Handler h) override { add(ad_->loaded, std::move(h)); }
  void subscribeFailedToLoad(ErrorHandler h) override { add(ad_->failedToLoad, std::move(h)); }
  void subscribeOpening(Handler h) override { add(ad_->opening, std::move(h)); }
  void subscribeFailedToShow(ErrorHandler h) override { add(ad_->failedToShow, std::move(h)); }
  void subscribeUserEarnedReward(RewardHandler h) override { add(ad_->earned, std::move(h)); }
  void subscribeClosed(Handler h) override { add(ad_->closed, std::move(h)); }
  void loadAd(const AdRequest&) override { service_.startLoad(ad_); }
  bool isLoaded() const override { return ad_->status == Status::Loaded; }
  void show() override { service_.show(ad_); }

 private:
  template <class H>
  static void add(std::vector<H>& list, H h) {
    if (h) list.push_back(std::move(h));
  }
  LocalAds& service_;
  std::shared_ptr<State> ad_;
};

class LocalBannerView : public BannerView {
 public:
  LocalBannerView(LocalAds& s, std::shared_ptr<State> ad) : service_(s), ad_(std::move(ad)) {}
  ~LocalBannerView() override { ad_->released = true; }
  // There is no show step for a banner: finishLoad puts it on screen itself.
  void loadAd(const AdRequest&) override { service_.startLoad(ad_); }

 private:
  LocalAds& service_;
  std::shared_ptr<State> ad_;
};

namespace {

// Hands an event to the main thread; the handlers run there, between frames, and only
// while the game still holds the advertisement.
template <class H, class... Args>
void raise(MainThreadQueue& q, const std::shared_ptr<State>& ad, std::vector<H> State::*list, Args... args) {
  // The shared pointer is captured by value, so the state outlives its handle until this work has
  // run.
  q.post([ad, list, args...] {
    // Tested when the work runs, not when it is posted, so letting go of the handle in between
    // silences the event.
    if (ad->released) return;
    // Iterating over a copy keeps the loop valid if a handler's subscription makes the vector
    // grow; the new handler first hears the next event.
    const auto handlers = (*ad).*list;  // a handler may subscribe more
    for (const auto& h : handlers) h(args...);
  });
}

}  // namespace

LocalAdsSettings LocalAdsSettings::fromEnvironment() {
  LocalAdsSettings s;
  const char* v = std::getenv("ALTURA_ADS_FAIL");
  const std::string fail = v ? v : "";
  if (fail == "load")
    s.failure = Failure::Load;
  else if (fail == "show")
    s.failure = Failure::Show;
  else if (fail == "never")
    s.failure = Failure::NeverLoads;
  else if (!fail.empty() && fail != "none")
    debugLog("ALTURA_ADS_FAIL='" + fail + "' is not load, show, never or none; the ads work normally");
  // A variable that is set but empty counts as unset.
  if (const char* d = std::getenv("ALTURA_ADS_LOAD_DELAY"); d && *d) {
    char* end = nullptr;
    const float seconds = std::strtof(d, &end);
    // The end pointer must have reached the terminator, so "2.5" is taken while "2.5s" stops at
    // the "s" and is refused; "nan" fails both comparisons.
    if (end && *end == 0 && seconds >= 0 && seconds <= 60)
      s.loadDelay = seconds;
    else
      debugLog(std::string("ALTURA_ADS_LOAD_DELAY='") + d + "' is not a number of seconds from 0 to 60; kept " +
               std::to_string(s.loadDelay));
  }
  return s;
}

// The whole text must match and the prefix may be empty: "pub-1234/5678" passes, "pub-123/5678"
// has too few digits. The pattern is compiled once, on the first call.
bool isAdUnitId(const std::string& unitId) {
  static const std::regex form("[a-z-]*pub-[0-9]{4,20}/[0-9]{4,20}");
  return std::regex_match(unitId, form);
}

LocalAds::LocalAds(Engine& engine, MainThreadQueue& mainThread, LocalAdsSettings settings)
    : engine_(engine), mainThread_(mainThread), settings_(std::move(settings)) {}

LocalAds::~LocalAds() {
  {
    // Set under the lock, so the worker cannot test the flag, miss the notification and then go to
    // sleep for good.
    std::lock_guard lock(workerMutex_);
    stopping_ = true;
  }
  workerWake_.notify_all();
  // The worker uses this object's members, so it must have ended before they are destroyed.
  if (worker_.joinable()) worker_.join();
}

void LocalAds::initialize(std::function<void()> done) {
  if (!initialized_) debugLog("ads: local service initialised");
  initialized_ = true;
  // Posted even when already initialised, so every caller gets its answer, and never from inside
  // this call.
  if (done) mainThread_.post(std::move(done));
}

std::unique_ptr<BannerView> LocalAds::createBanner(const std::string& unitId, AdSize, AdPosition) {
  auto ad = std::make_shared<State>();
  ad->kind = Kind::Banner;
  // The identifier is not checked at creation; a malformed one shows up as a failed load in
  // finishLoad.
  ad->unitId = unitId;
  return std::make_unique<LocalBannerView>(*this, std::move(ad));
}

std::unique_ptr<InterstitialAd> LocalAds::createInterstitial(const std::string& unitId) {
  auto ad = std::make_shared<State>();
  ad->kind = Kind::Interstitial;
  ad->unitId = unitId;
  return std::make_unique<LocalInterstitialAd>(*this, std::move(ad));
}

std::unique_ptr<RewardedAd> LocalAds::createRewarded(const std::string& unitId) {
  auto ad = std::make_shared<State>();
  ad->kind = Kind::Rewarded;
  ad->unitId = unitId;
  return std::make_unique<LocalRewardedAd>(*this, std::move(ad));
}

void LocalAds::startLoad(const std::shared_ptr<State>& ad) {
  // Idle, FailedToLoad and Done may start a load, so a handle can be reused after a failure or a
  // showing; a repeated request in between is ignored.
  if (ad->status == Status::Loading || ad->status == Status::Loaded || ad->status == Status::Showing) return;
  ad->status = Status::Loading;
  if (settings_.failure == LocalAdsSettings::Failure::NeverLoads) {
    debugLog(std::string("ads: ") + kindName(ad->kind) + " load started; it will never finish (ALTURA_ADS_FAIL=never)");
    return;
  }
  // A build that cannot start threads finishes its loads on the frame clock instead.
  if (!settings_.workerThread || !kThreadsAvailable) {
    // With the clock at 12.5 and a delay of 1, the load is due at 13.5. The entry holds the ad
    // weakly, so a pending load does not keep it alive.
    frameLoads_.push_back({ad, clock_ + settings_.loadDelay});
    return;
  }
  {
    std::lock_guard lock(workerMutex_);
    // Fractional seconds do not convert implicitly to the steady clock's whole ticks, hence the
    // cast.
    const auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(settings_.loadDelay));
    threadLoads_.push_back({ad, std::chrono::steady_clock::now() + wait});
    // The thread starts with the first load that needs it and blocks on the mutex until this scope
    // ends, by which time the load is in the list.
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
  }
  // A worker asleep until a later load must look again, as this one may be due sooner.
  workerWake_.notify_all();
}

// Holds the mutex except while waiting, and starts over after every wake. With loads due in 5 and
// 3 seconds it sleeps for 3, posts that one, then sleeps for the rest; a spurious wake merely
// repeats the checks.
void LocalAds::workerLoop() {
  std::unique_lock lock(workerMutex_);
  while (!stopping_) {
    if (threadLoads_.empty()) {
      workerWake_.wait(lock);
      continue;
    }
    auto next = std::min_element(threadLoads_.begin(), threadLoads_.end(),
                                 [](const ThreadLoad& a, const ThreadLoad& b) { return a.due < b.due; });
    if (std::chrono::steady_clock::now() < next->due) {
      workerWake_.wait_until(lock, next->due);
      continue;
    }
    // The result is the main thread's to apply: the state is never touched here.
    std::weak_ptr<State> ad = next->ad;
    threadLoads_.erase(next);
    // Posted with workerMutex_ held. This cannot deadlock with a handler that starts a load,
    // because runPending lets go of the queue's own lock before it runs any work.
    mainThread_.post([this, ad] {
      if (auto a = ad.lock()) finishLoad(a);
    });
  }
}

void LocalAds::advance(float realDt) {
  backKey();
  ownInput();
  clock_ += realDt;
  std::vector<std::weak_ptr<State>> due;
  std::erase_if(frameLoads_, [&](const FrameLoad& l) {
    // Summed frame lengths can land a hair short of the due time; the small margin saves the load
    // from waiting one more frame.
    if (l.due > clock_ + 1e-6f) return false;
    due.push_back(l.ad);
    return true;
  });
  // Finished only after the list has been pruned, so nothing finishLoad sets off can disturb the
  // erasing.
  for (auto& weak : due)
    if (auto ad = weak.lock()) finishLoad(ad);
}

void LocalAds::finishLoad(const std::shared_ptr<State>& ad) {
  if (ad->status != Status::Loading) return;
  std::string error;
  // Read when the load ends, so a failure set through settings() during the wait still applies,
  // and it takes precedence over a bad identifier.
  if (settings_.failure == LocalAdsSettings::Failure::Load)
    error = "No fill: the local ad service is set to fail loads (ALTURA_ADS_FAIL=load)";
  else if (!isAdUnitId(ad->unitId))
    error = "Invalid ad unit id '" + ad->unitId + "'";
  if (!error.empty()) {
    ad->status = Status::FailedToLoad;
    debugLog(std::string("ads: ") + kindName(ad->kind) + " failed to load: " + error);
    raise(mainThread_, ad, &State::failedToLoad, AdError{error});
    return;
  }
  ad->status = Status::Loaded;
  debugLog(std::string("ads: ") + kindName(ad->kind) + " loaded");
  raise(mainThread_, ad, &State::loaded);
  // The banner's status stays Loaded while it is on screen, so another loadAd does nothing and
  // closeScreen passes it over.
  if (ad->kind == Kind::Banner) openScreen(ad);
}

void LocalAds::show(const std::shared_ptr<State>& ad) {
  if (ad->status != Status::Loaded) {
    debugLog(std::string("ads: ") + kindName(ad->kind) + " show asked before it loaded; nothing shown");
    return;
  }
  if (settings_.failure == LocalAdsSettings::Failure::Show) {
    // Done rather than Loaded, so the game has to load again before another attempt.
    ad->status = Status::Done;
    const std::string error = "The ad could not be shown: the local ad service is set to fail shows (ALTURA_ADS_FAIL=show)";
    debugLog(std::string("ads: ") + kindName(ad->kind) + " failed to show");
    raise(mainThread_, ad, &State::failedToShow, AdError{error});
    return;
  }
  ad->status = Status::Showing;
  // The same state can be shown again after a new load, and each showing may earn its own reward.
  ad->rewarded = false;
  // Only queued here, so the screen is already up when the handlers run.
  raise(mainThread_, ad, &State::opening);
  // Up at once, in the very frame it is asked for: no tap or key of that frame or the
  // next may reach the game under it.
  openScreen(ad);
}

bool LocalAds::fullScreenUp() const {
  for (const auto& weak : shown_)
    if (auto ad = weak.lock())
      if (ad->kind != Kind::Banner && ad->status == Status::Showing)
        if (GameObject* s = ad->screen.get(); s && !s->destroyed()) return true;
  return false;
}

// Called on opening, on closing and on each frame; the last gives the input back even if a screen
// went away without closeScreen.
void LocalAds::ownInput() { engine_.input().setOwnedByOverlay(fullScreenUp()); }

void LocalAds::backKey() {
  if (!fullScreenUp() || !engine_.input().takeOwnedBack()) return;
  // The back key does what the screen's close button does, and only while it is shown:
  // the interstitial's after its wait; the video's at any time, before the end a skip
  // that forfeits the reward, as its close button is.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    // Newest first, so with two full-screen ads up the one opened last answers.
    auto ad = it->lock();
    if (!ad || ad->kind == Kind::Banner || ad->status != Status::Showing) continue;
    GameObject* screen = ad->screen.get();
    for (std::size_t i = 0; screen && i < screen->childCount(); ++i) {
      GameObject* c = screen->child(i);
      // While the button is hidden nothing matches, and the press closes nothing.
      if (c->name() == adscreens::kClose && c->activeInHierarchy() && !c->destroyed()) {
        debugLog(std::string("ads: back key closes the ") + kindName(ad->kind));
        closeScreen(ad);
        break;
      }
    }
    return;  // the topmost full-screen ad answers it, or nobody does
  }
}

void LocalAds::openScreen(const std::shared_ptr<State>& ad) {
  const bool pt = portuguese();
  GameObject* root = nullptr;
  switch (ad->kind) {
    case Kind::Banner: root = &adscreens::banner(engine_, *this, ad, pt); break;
    case Kind::Interstitial: root = &adscreens::interstitial(engine_, *this, ad, pt); break;
    case Kind::Rewarded: root = &adscreens::video(engine_, *this, ad, pt); break;
  }
  // The banner belongs to the screen it was asked for; the full-screen ads stay up until
  // the player closes them, whatever the game loads behind them.
  if (ad->kind != Kind::Banner) engine_.keepAcrossLoads(root);
  engine_.wake(*root);
  // Must be set before ownInput below, since fullScreenUp counts an ad only if it finds its
  // screen.
  ad->screen = root->ref();
  std::erase_if(shown_, [](const std::weak_ptr<State>& w) { return w.expired(); });
  shown_.push_back(ad);
  debugLog(std::string("ads: ") + kindName(ad->kind) + " on screen");
  ownInput();
}

void LocalAds::playedThrough(const std::shared_ptr<State>& ad) {
  // At most one reward for a showing, and none once closeScreen has set the status to Done.
  if (ad->kind != Kind::Rewarded || ad->status != Status::Showing || ad->rewarded) return;
  ad->rewarded = true;
  raise(mainThread_, ad, &State::earned, AdReward{settings_.rewardAmount, settings_.rewardType});
}

void LocalAds::closeScreen(const std::shared_ptr<State>& ad) {
  if (ad->status != Status::Showing) return;
  // Set first, so a second close returns above without another event, and ownInput below no longer
  // counts this ad.
  ad->status = Status::Done;
  if (GameObject* s = ad->screen.get()) engine_.destroy(s);
  debugLog(std::string("ads: ") + kindName(ad->kind) + " closed");
  ownInput();
  // Posted after any reward of this showing, and the queue keeps that order, so the game hears of
  // the reward before the close.
  raise(mainThread_, ad, &State::closed);
}

// Goes by the screen object rather than the status, since a banner on screen is still Loaded.
int LocalAds::screensShown() const {
  int n = 0;
  for (const auto& weak : shown_)
    if (auto ad = weak.lock())
      if (GameObject* s = ad->screen.get(); s && !s->destroyed()) ++n;
  return n;
}

}  // namespace eng
