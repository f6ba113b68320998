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

}  // namespace eng
