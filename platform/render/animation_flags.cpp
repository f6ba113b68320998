/*
 * Looks a flag up in two layers, set values before defaults; hiding the object empties only the
 * first, so the defaults show through again.
 */
#include "platform/render/animation_flags.h"

namespace eng {

void AnimationFlags::set(const std::string& name, bool v) { values_[name] = v; }

bool AnimationFlags::get(const std::string& name) const {
  if (auto it = values_.find(name); it != values_.end()) return it->second;
  if (auto it = defaults_.find(name); it != defaults_.end()) return it->second;
  return false;
}

void AnimationFlags::setDefault(const std::string& name, bool v) { defaults_[name] = v; }

void AnimationFlags::onActiveInHierarchyChanged(bool active) {
  if (!active) values_.clear();
}

}  // namespace eng
