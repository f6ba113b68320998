#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"

namespace game {

// Spawns the chosen character of the run on creation, at this object's position, so the
// character's own components and everything that looks for "Play" from its first frame
// on find it.
class InstantiatePlayer : public eng::Component {
 public:
  std::vector<eng::Template> personagens;  // by character number

  void onCreate() override;
};

}  // namespace game
