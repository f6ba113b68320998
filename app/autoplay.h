#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vec.h"

namespace eng {
class Engine;
}

namespace app {

// A bot that plays like a person: it looks only at what is on screen (platforms,
// pickups, enemies, bullets, the character and what it carries) and acts only through
// the steering input the player's chosen mode reads (tilt, the "Horizontal" axis, or a
// finger held on a half of the screen, pressed like a player's). It never moves objects.
//
// Every frame it imagines a handful of ways to steer (make for this platform, land a
// little to one side, go round through the screen edge, wait a moment first), plays
// each forward with the game's own motion rules against where the enemies will be,
// and keeps the highest landing from which it can still get away on the next bounce.
class Autoplay {
 public:
  // A bot that does not heed enemies plays like a beginner: its runs are short, which
  // long soak tests of the game's own run cycle want.
  explicit Autoplay(eng::Engine& engine, bool heedEnemies = true);
  // Sets the steering input for the coming frame.
  void beforeFrame();

 private:
  // Something that slides sideways at a steady speed and turns back at the screen edges.
  struct Mover {
    float x = 0;
    float vx = 0;
    float turnX = 4;  // how far from the middle it gets before it turns
    float xAt(float t) const;
  };
  struct Platform : Mover {
    float top = 0;
    float bounce = 0;  // upward speed after landing on it
    float goneAt = 1e9f;  // when a burning fuse will have blown it away
    float pickupValue = 0;  // what the pickup on it is worth, in metres of height
    float pickupDx = 0, pickupDy = 0;  // where it sits, from the middle of the top
    const eng::GameObject* object = nullptr;
  };
  struct Enemy : Mover {
    float y = 0;
    float halfW = 0, halfH = 0;
    float harmlessFrom = 1e9f;  // when a bullet already on its way will have shot it
  };
  // How the bot means to steer: make for a platform (or stand still when there is none),
  // perhaps after holding still a moment, dashing aside or running out through an edge.
  struct Steering {
    int platform = -1;
    float offset = 0;
    int wrapDir = 0;
    float holdUntil = 0;
    int dashDir = 0;
    float dashUntil = 0;
  };
  // The character as the bot imagines it some time ahead.
  struct Body {
    float x = 0, y = 0, vy = 0, t = 0;
    float v = 0;       // sideways speed the next physics step moves it at
    float wrapTo = 0;  // where a wrap already under way puts it, or 0
    bool wrapped = false;
    float camY = 0;
    int frame = 0;  // frames from now
    std::uint64_t taken = 0;  // the platforms whose pickup it has touched
    float gained = 0;         // what those pickups are worth
  };
  enum class End { Landed, Hit, Fell, Beyond, Timeout };
  struct Flight {
    End end = End::Timeout;
    int platform = -1;
    float closest = 1e9f;  // the least room left between the character and an enemy
    float gained = 0;      // what the pickups touched so far are worth
    float at = 0;          // when it ended
  };
  struct Option {
    Steering steering;
    bool safe = false;
    float score = -1e9f;
    float failAt = -1;  // when an unsafe way meets its end
    int landed = -1;
  };

  void look(const eng::GameObject& hero);
  float seenSpeed(eng::GameObject* o, float x);
  void predictShots();
  float command(const Body& b, const Steering& s) const;
  bool stepsIn(const Body& b) const;
  Flight fly(Body& b, const Steering& s, float until, bool stopOnLanding) const;
  int step(Body& b) const;
  void touchPickups(Body& b) const;
  float clearance(const Body& b) const;
  Flight escape(const Body& landed) const;
  Option evaluate(const Steering& s) const;
  Option choose() const;
  void steer(float vx);
  void liftFinger();

  eng::Engine& engine_;
  bool heedEnemies_ = true;
  bool arrows_ = false;  // steering by the "Horizontal" axis (arrows or touch)
  bool touch_ = false;
  int fingerDir_ = 0;    // the side its finger holds down in arrow and touch steering, 0 none
  eng::Vec2 fingerAt_{0, 0};
  float speed_ = 30;
  float now_ = 0;

  // What is on screen this frame.
  float x_ = 0, y_ = 0, vx_ = 0, vy_ = 0, camY_ = 0, viewTop_ = 0;
  float lastX_ = 0, lastY_ = 0, lastVy_ = 0;
  int framesSinceIdle_ = 0;  // since the last frame without a physics step
  bool booster_ = false;
  float shieldLeft_ = 0;
  std::vector<Platform> platforms_;
  std::vector<int> withPickup_;  // which of them carry a pickup worth going for
  float lowestTop_ = 0;
  std::vector<Enemy> enemies_;
  std::vector<eng::Vec3> bullets_;

  // What it remembers from earlier frames.
  struct Track {
    eng::Ref<eng::GameObject> ref;
    float lastX = 0, lastT = 0;
    float fromX = 0, fromT = 0;  // where the current stretch of motion in one direction began
    int dir = 0;
    float litAt = -1;  // when its fuse was seen burning
  };
  std::unordered_map<const eng::GameObject*, Track> tracks_;
  float shieldSince_ = -1;
  eng::Ref<eng::GameObject> hero_;
  float bestY_ = -1e9f, lastRecordAt_ = 0;  // the climb's best height so far, and when
  const eng::GameObject* target_ = nullptr;
};

}  // namespace app
