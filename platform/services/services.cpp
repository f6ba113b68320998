#include "platform/services/services.h"

#include "platform/core/log.h"
#include "platform/input/url_opener.h"

namespace eng {

bool Services::openUrl(const std::string& url) {
  if (!browser_) return eng::openUrl(url);
  if (!isOpenableUrl(url)) {
    debugLog("openUrl: refused an address that is not a plain web address");
    return false;
  }
  return browser_(url);
}

}  // namespace eng
