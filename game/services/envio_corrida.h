#pragma once
#include "platform/core/component.h"

#include <cstdint>
#include <span>

namespace eng {
class Engine;
}

namespace game {

// A run's replay as it is written at the run's end: with a game server, a run that is a new
// best for any of the player's boards is queued (on disk first) to be sent. True when queued.
bool queueFinishedRun(eng::Engine& engine, std::span<const std::uint8_t> replay, int height, bool daily);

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
