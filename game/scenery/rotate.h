#pragma once
#include "platform/core/component.h"

namespace game {

// Turns its object one degree a frame about the axis out of the screen. The turn is per
// frame, not per second, so the spin follows the frame rate.
class Rotate : public eng::Component {
 public:
  static constexpr float kDegreesPerFrame = 1;
  void update() override;
};

}  // namespace game
