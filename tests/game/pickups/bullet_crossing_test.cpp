#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_fixture.h"
#include "game/pickups/alien_lv00.h"
#include "game/pickups/meleca_lv00.h"
#include "game/pickups/olho_lv00.h"
#include "game/scenes/jogo_templates.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace {

using game::art::EnemyFamily;
using testsupport::EnemyRun;

// How far from the enemy's middle a bullet's middle may pass and still touch its outline.
float reach(const eng::GameObject& enemy, float bulletHalfWidth) {
  if (auto* circle = enemy.getComponent<eng::CircleCollider>()) return circle->radius + bulletHalfWidth;
  return enemy.getComponent<eng::BoxCollider>()->size.x / 2 + bulletHalfWidth;
}

void holdStill(eng::GameObject& enemy) {
  enemy.getComponent<eng::Rigidbody>()->setVelocity({0, 0});
  if (auto* c = enemy.getComponent<game::AlienLv00>()) c->moveSpeed = 0;
  if (auto* c = enemy.getComponent<game::MelecaLv00>()) c->moveSpeed = 0;
  if (auto* c = enemy.getComponent<game::OlhoLv00>()) c->moveSpeed = 0;
}

struct Crossing {
  const char* where;
  float ofReach;  // the bullet's path, as a share of the reach from the enemy's middle
  float extra;    // plus this many metres
  bool kills;
};

// A real bullet (1 m per physics step) flies up past a real enemy held still, from ten
// starting heights a tenth of a step apart: every crossing of the outline kills, at the
// middle, halfway out and at the very rim; a path clear of the outline does not.
TEST(BulletCrossing, EveryCrossingOfAnEnemysOutlineKillsItFromAnyHeight) {
  const Crossing crossings[] = {
      {"centre", 0, 0, true},
      {"halfway", 0.5f, 0, true},
      {"rim", 1, -0.01f, true},
      {"clear", 1, 0.03f, false},
  };
  const EnemyFamily families[] = {EnemyFamily::RosaPink, EnemyFamily::Meleca, EnemyFamily::Conjuntivite};
  constexpr float kEnemyY = -2, kEnemyX = 1.5f;
  std::vector<std::string> wrong;
  for (EnemyFamily family : families)
    for (int level = 1; level <= 3; ++level)
      for (const Crossing& c : crossings)
        for (int phase = 0; phase < 10; ++phase) {
          EnemyRun s;
          eng::GameObject* enemy = s.place(family, level, {kEnemyX, kEnemyY, 0});
          holdStill(*enemy);
          enemy->setPosition({kEnemyX, kEnemyY, 0});
          const float startY = kEnemyY - 3 - 0.1f * phase;
          eng::GameObject* bullet = s.run.e.spawn(game::templates::bullet(), {0, startY, 0});
          const float half = bullet->getComponent<eng::BoxCollider>()->size.x / 2;
          const float dx = c.ofReach * reach(*enemy, half) + c.extra;
          bullet->setPosition({kEnemyX + dx, startY, 0});
          s.run.steps(10);
          const bool killed = !enemy->getComponent<eng::Collider>()->enabled();
          if (killed != c.kills)
            wrong.push_back(enemy->name() + " " + c.where + " from " + std::to_string(startY) +
                            (killed ? ": killed" : ": missed"));
        }
  std::string first;
  for (std::size_t i = 0; i < wrong.size() && i < 5; ++i) first += "\n  " + wrong[i];
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " of 360 crossings wrong:" << first;
}

}  // namespace
