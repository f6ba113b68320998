#include "platform/sdl/sdl_url.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/input/url_opener.h"

namespace eng {

bool openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    debugLog("openUrl: refused \"" + printableUrl(url) + "\"");
    return false;
  }
  // SDL execs the opener directly (no shell), so nothing in the address is interpreted.
  if (SDL_OpenURL(url.c_str()) != 0) {
    debugLog(std::string("openUrl: not handed over: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
