#pragma once
#include "platform/core/component.h"

namespace game {

// In "Jogo": when the run ends, a daily climb's height goes on the daily board of this
// device, and a run with a new best for any of the world's boards goes to the game
// server's queue (its replay), to be sent when the network allows.
class EnvioCorrida : public eng::Component {
 public:
  void update() override;

 private:
  bool done_ = false;
};

}  // namespace game
