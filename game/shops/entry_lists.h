#pragma once
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/ui.h"

// What the shops do with their per-entry lists of configured objects, labels and prices:
// an entry the list does not reach reads as nothing, so a short list never reads past its end.
namespace game::entries {

template <class T>
T* at(const std::vector<eng::Ref<T>>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
inline int at(const std::vector<int>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : 0;
}
inline void show(eng::GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}
inline void write(eng::Label* l, int value) {
  if (l) l->text = std::to_string(value);
}

}  // namespace game::entries
