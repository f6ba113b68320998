#include "platform/sdl/sdl_backends.h"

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
  };
  return backends;
}

}  // namespace eng
