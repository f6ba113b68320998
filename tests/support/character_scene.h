#pragma once
#include <functional>

#include "game/run/control_player.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/test_engine.h"

namespace testsupport {

// The real character with its children, on the game's gravity, plus whatever a test adds.
struct CharacterScene {
  TestEngine t;
  eng::Engine& e = t.engine;
  eng::GameObject* hero = nullptr;
  game::ControlPlayer* control = nullptr;
  eng::Rigidbody* rb = nullptr;

  explicit CharacterScene(eng::Vec3 start, std::function<void(eng::Engine&)> extra = {});
  // A one-way platform of the game's size with a tag.
  static eng::GameObject& platform(eng::Engine& e, eng::Vec3 at, const char* tag);
  // Runs frames of one fixed step each.
  void steps(int n) { t.frames(n, 0.02f); }
};

}  // namespace testsupport
