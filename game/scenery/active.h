#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// Shows the second backdrop of the theme on show, for the first four themes; destroys
// those whose theme is gone (a run keeps only its own).
class Active : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> CenA;   // configured: theme objects, 0 to 3 examined
  std::vector<eng::Ref<eng::GameObject>> BackB;  // configured: entry i belongs to CenA entry i

  // Before the first frame, so the theme shown on creation is already there.
  void start() override;
};

}  // namespace game
