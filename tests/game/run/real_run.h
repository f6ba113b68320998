#pragma once
#include <string>

#include "game/run/control_player.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "support/test_engine.h"

namespace testsupport {

// The real run scene "Jogo" as the game builds it, optionally beside a stand-in start menu
// "Menu", counting how often each is loaded.
struct RealRun {
  TestEngine t;
  eng::Engine& e = t.engine;
  int runLoads = 0;
  int menuLoads = 0;

  explicit RealRun(bool withMenu = true);

  eng::GameObject* hero() const;
  game::ControlPlayer* control() const;
  eng::Rigidbody* heroBody() const;
  // Holds the character on the spot, so the camera and everything on it stay put.
  void holdHero();

  // The named object, shown or hidden: the interface's panels are looked up while hidden.
  eng::GameObject* find(const std::string& name) const;
  // The named object at or below `root`.
  static eng::GameObject* findIn(eng::GameObject& root, const std::string& name);
  bool shown(const std::string& name) const;
  // A finger down and up at the middle of the named button; false when it cannot be pressed.
  bool tap(const std::string& name);
  // Frames of one fixed step each.
  void steps(int n) { t.frames(n, 0.02f); }
};

}  // namespace testsupport
