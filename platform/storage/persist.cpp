#include "platform/storage/persist.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void persistDataChanges() {
#ifdef __EMSCRIPTEN__
  // The page decides whether this tab may write at all (one writer across tabs).
  EM_ASM({
    if (Module["alturaPersist"]) Module["alturaPersist"]();
  });
#endif
}

bool persistFailing() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return Module["alturaSaveFailing"] && Module["alturaSaveFailing"]() ? 1 : 0; }) != 0;
#else
  return false;
#endif
}

}  // namespace eng
