#pragma once
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/vec.h"

namespace eng {
class Engine;
}

namespace app {

// A bot that plays like a person: it looks only at what is on screen (platforms,
// pickups, enemies, coins in the view) and acts only through the steering input the
// player's chosen mode reads (tilt or the "Horizontal" axis). It never moves objects.
class Autoplay {
 public:
  explicit Autoplay(eng::Engine& engine);
  // Sets the steering input for the coming frame.
  void beforeFrame();

 private:
  void choose(eng::Vec2 at, eng::Vec2 v, bool shielded, bool daring);
  void watchEnemies();
  bool pathIsClear(eng::Vec2 at, eng::Vec2 v, eng::Vec2 goal, float landTime) const;
  void steer(float desiredVx);

  eng::Engine& engine_;
  eng::Ref<eng::GameObject> target_;  // the platform the bot is making for
  float lastVy_ = 0;
  int framesSincePlan_ = 0;
  int framesWithoutProgress_ = 0;
  float bestY_ = -1e9f;
  // Where each enemy on screen was last frame and how fast it seems to move.
  struct Seen {
    float x = 0;
    float vx = 0;
    std::uint64_t frame = 0;
  };
  std::unordered_map<const eng::GameObject*, Seen> enemies_;
};

}  // namespace app
