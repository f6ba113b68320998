#include "game/scenery/active.h"

#include <algorithm>

namespace game {

void Active::start() {
  const std::size_t pairs = std::min({std::size_t{4}, CenA.size(), BackB.size()});
  for (std::size_t i = 0; i < pairs; ++i) {
    eng::GameObject* theme = CenA[i].get();
    eng::GameObject* backdrop = BackB[i].get();
    if (theme && backdrop && theme->activeInHierarchy()) backdrop->setActive(true);
  }
}

}  // namespace game
