#pragma once
#include "platform/core/game_object.h"

namespace game {

// A setting shown by alternative objects: the first two shown, the other two hidden.
// Missing objects are skipped.
inline void showPair(const eng::Ref<eng::GameObject>& shownA, const eng::Ref<eng::GameObject>& shownB,
                     const eng::Ref<eng::GameObject>& hiddenA, const eng::Ref<eng::GameObject>& hiddenB) {
  for (const auto* r : {&hiddenA, &hiddenB})
    if (eng::GameObject* o = r->get()) o->setActive(false);
  for (const auto* r : {&shownA, &shownB})
    if (eng::GameObject* o = r->get()) o->setActive(true);
}

inline void showOne(const eng::Ref<eng::GameObject>& shown, const eng::Ref<eng::GameObject>& hidden) {
  showPair(shown, {}, hidden, {});
}

}  // namespace game
