#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/prefs.h"
#include "support/character_scene.h"

namespace pickuptest {

// The real character held still in the air (no gravity, no steering), so that only what
// a test does moves it.
struct Floating : testsupport::CharacterScene {
  explicit Floating(eng::Vec3 at = {0, 0, 0}, std::function<void(eng::Engine&)> extra = {})
      : CharacterScene(at, std::move(extra)) {
    rb->gravityScale = 0;
    e.prefs().setInt(game::prefs::kCont, 3);
  }
  eng::GameObject& child(int i) const { return *hero->child(static_cast<std::size_t>(i)); }
  bool shown(int i) const { return child(i).activeInHierarchy(); }
  // One step with the character on `at`, then one back where it was: a fresh touch.
  void visit(eng::Vec3 at) {
    const eng::Vec3 home = hero->position();
    hero->setPosition(at);
    steps(1);
    hero->setPosition(home);
    steps(1);
  }
};

// The volume of every play of `clip` so far, in order.
inline std::vector<float> plays(eng::Engine& e, const eng::ClipPtr& clip) {
  std::vector<float> out;
  for (const auto& p : e.audio().log())
    if (p.clip == clip->name) out.push_back(p.volume);
  return out;
}

// A still trigger area tagged "Enemy", as the enemies present themselves to the body.
inline eng::GameObject& enemyArea(eng::Engine& e, eng::Vec3 at) {
  eng::GameObject& enemy = e.createObject("enemy");
  enemy.setTag(game::tags::kEnemy);
  enemy.setPosition(at);
  enemy.addComponent<eng::BoxCollider>().isTrigger = true;
  return enemy;
}

}  // namespace pickuptest
