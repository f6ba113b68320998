#pragma once
#include <functional>
#include <string>

namespace eng {

class GameObject;

// A named recipe for an object: spawning runs it on a fresh object named "<name>(Clone)".
// The recipe adds components (and child objects) and sets their configured values.
struct Template {
  std::string name;
  std::function<void(GameObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace eng
