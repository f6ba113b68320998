#include "platform/services/services.h"

#include "platform/core/engine.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"
#include "platform/input/url_opener.h"

namespace eng {

LocalLeaderboard::Saver Services::saveThroughStorage(Engine& engine) {
  return [&engine](const std::string& path, const std::string& bytes) { return engine.storage().saveFile(path, bytes); };
}

bool Services::openUrl(const std::string& url) {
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
