#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/core/component.h"

namespace eng {

// Named booleans an object's looks read to pick a variant (squashed, dazed, blinking).
// Hiding the object puts every flag back to its default, so a pooled or re-shown
// object never comes back mid-animation.
class AnimationFlags final : public Component {
 public:
  void set(const std::string& name, bool v);
  // A flag never set nor given a default reads false.
  bool get(const std::string& name) const;
  void setDefault(const std::string& name, bool v);

  void onActiveInHierarchyChanged(bool active) override;

 private:
  std::map<std::string, bool, std::less<>> values_;
  std::map<std::string, bool, std::less<>> defaults_;
};

}  // namespace eng
