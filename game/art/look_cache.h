#pragma once
#include <map>
#include <memory>
#include <mutex>

#include "platform/render/look.h"

namespace game::art {

// One look per key for the life of the program: the renderer keys its textures on the
// look's address, so handing out a fresh copy would paint the same pixels again.
// Each call site (each factory) gets its own table, since `make` is a distinct lambda.
template <class Key, class Make>
eng::LookPtr cachedLook(const Key& key, Make&& make) {
  static std::mutex guard;
  static std::map<Key, eng::LookPtr> looks;
  std::lock_guard lock(guard);
  eng::LookPtr& slot = looks[key];
  if (!slot) slot = make();
  return slot;
}

}  // namespace game::art
