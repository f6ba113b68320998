#include "game/scenery/active.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace game {

void Active::start() {
  const std::size_t pairs = std::min({std::size_t{4}, CenA.size(), BackB.size()});
  for (std::size_t i = 0; i < pairs; ++i) {
    eng::GameObject* theme = CenA[i].get();
    eng::GameObject* backdrop = BackB[i].get();
    if (!backdrop) continue;
    if (theme && !theme->destroyed() && theme->activeInHierarchy())
      backdrop->setActive(true);
    else if (!theme || theme->destroyed())
      // Its theme is gone from this run (see Cena_Inicio): so is its light.
      engine().destroy(backdrop);
  }
}

}  // namespace game
