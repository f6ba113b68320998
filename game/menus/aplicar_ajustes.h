#pragma once
#include "platform/core/component.h"

namespace game {

// Puts the comfort and steering settings into effect on every screen: the large text on
// the renderer and the chosen steering keys on the input, from the preferences, each frame
// after the frame's updates (so a change on a panel takes effect by the next frame).
class AplicarAjustes : public eng::Component {
 public:
  void onCreate() override { apply(); }
  void lateUpdate() override { apply(); }

 private:
  void apply();
};

}  // namespace game
