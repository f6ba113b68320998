/*
 * Sets up enemies and bullets in a run whose character is held. Placing an enemy or asking its
 * direction also advances the run, so later positions include those steps.
 */
#include "enemy_fixture.h"

#include "game/art/sounds.h"
#include "game/run/tags.h"
#include "game/scenes/jogo_templates.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace testsupport {

EnemyRun::EnemyRun() {
  run.holdHero();
  run.steps(1);
}

eng::GameObject* EnemyRun::place(game::art::EnemyFamily family, int level, eng::Vec3 at) {
  eng::GameObject* o = run.e.spawn(game::templates::enemy(family, level), at);
  run.steps(1);
  return o;
}

// Compares x before and after three steps, so the enemy has moved on by the time this returns.
int EnemyRun::direction(eng::GameObject* enemy) {
  const float x = enemy->position().x;
  run.steps(3);
  const float nx = enemy->position().x;
  return nx > x ? 1 : (nx < x ? -1 : 0);
}

eng::GameObject* EnemyRun::shoot(eng::Vec2 at) {
  eng::GameObject& b = run.e.createObject("Tiro");
  b.setTag(game::tags::kBtiro);
  // At 40 per second a step of 0.02 s covers 0.8, so the first step brings the bullet's middle to
  // `at`.
  b.setPosition({at.x, at.y - 0.8f, 0});
  auto& rb = b.addComponent<eng::Rigidbody>();
  rb.type = eng::BodyType::Kinematic;
  rb.gravityScale = 0;
  auto& box = b.addComponent<eng::BoxCollider>();
  box.size = {0.2f, 0.4f};
  box.isTrigger = true;
  rb.setVelocity({0, 40});
  return &b;
}

int EnemyRun::deathSounds() const {
  int n = 0;
  for (const auto& p : run.e.audio().log())
    if (p.clip == game::art::sounds::enemyDeath()->name) ++n;
  return n;
}

}  // namespace testsupport
