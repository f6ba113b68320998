#include "platform/sdl/sdl_backends.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/net/http_client_factory.h"
#include "platform/sdl/mixer_device.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_url.h"

namespace eng {

const Backends& sdlBackends() {
  static const Backends backends{
      makeSdlDisplay,
      []() -> std::unique_ptr<SoundDevice> { return MixerDevice::open(); },
      makeSdlInputDevices,
      openUrl,
      makeHttpClient,
#ifdef __EMSCRIPTEN__
      // The page makes the sound's AudioContext on the player's first tap or key (web/index.html).
      []() { return EM_ASM_INT({ return Module["SDL2"] && Module["SDL2"].audioContext ? 1 : 0; }) != 0; },
#endif
  };
  return backends;
}

}  // namespace eng
