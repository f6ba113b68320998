#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemy_fixture.h"
#include "game/pickups/alien_lv00.h"
#include "game/pickups/meleca_lv00.h"
#include "game/pickups/olho_lv00.h"
#include "game/run/tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace {

using game::art::EnemyFamily;
using testsupport::EnemyRun;

struct Family {
  EnemyFamily family;
  const char* name;
  int startsTowards;  // +1 right, -1 left
};
constexpr Family kFamilies[] = {
    {EnemyFamily::RosaPink, "RosaPink", -1},
    {EnemyFamily::Meleca, "Meleca", -1},
    {EnemyFamily::Conjuntivite, "Conjuntivite", +1},
};

template <class Patrol>
bool carries(const eng::GameObject& o) {
  return o.getComponent<Patrol>() != nullptr;
}

TEST(EnemyTemplates, EachFamilyCarriesItsPatrolOnATriggerAndAKinematicBody) {
  EnemyRun s;
  for (const Family& f : kFamilies) {
    for (int level = 1; level <= 3; ++level) {
      eng::GameObject* o = s.place(f.family, level, {0, 2, 0});
      const std::string what = std::string(f.name) + " " + std::to_string(level);
      EXPECT_EQ(o->name(), std::string(f.name) + "0" + std::to_string(level) + "(Clone)");
      EXPECT_TRUE(o->compareTag(game::tags::kEnemy)) << what;
      EXPECT_EQ(carries<game::AlienLv00>(*o), f.family == EnemyFamily::RosaPink) << what;
      EXPECT_EQ(carries<game::MelecaLv00>(*o), f.family == EnemyFamily::Meleca) << what;
      EXPECT_EQ(carries<game::OlhoLv00>(*o), f.family == EnemyFamily::Conjuntivite) << what;
      const eng::Collider* c = o->getComponent<eng::Collider>();
      ASSERT_NE(c, nullptr) << what;
      EXPECT_TRUE(c->isTrigger) << what;
      EXPECT_EQ(dynamic_cast<const eng::CircleCollider*>(c) != nullptr, f.family == EnemyFamily::Conjuntivite) << what;
      EXPECT_EQ(o->getComponent<eng::Rigidbody>()->type, eng::BodyType::Kinematic) << what;
      s.run.e.destroy(o);
    }
  }
}

TEST(EnemyPatrol, TheEyeSetsOffRightTheOthersLeftAtTwoUnitsASecond) {
  EnemyRun s;
  for (const Family& f : kFamilies) {
    eng::GameObject* o = s.place(f.family, 1, {0, 3, 0});
    const eng::Vec3 from = o->position();
    s.run.steps(25);
    EXPECT_NEAR(o->position().x - from.x, f.startsTowards * 1.0f, 0.01f) << f.name;
    EXPECT_EQ(o->position().y, from.y) << f.name;
    s.run.e.destroy(o);
  }
}

// Each marker sets one direction from the marker alone: touched by every family, from
// either direction of travel, the right marker sends it left and the left one right.
TEST(EnemyPatrol, AMarkerSetsTheDirectionWhateverTheEnemyWasDoing) {
  struct Touch {
    float x;    // where the enemy is put: overlapping a marker
    int after;  // the direction it then keeps
  };
  // Starting from each family's own direction, the sequence meets each marker both while
  // already going its way and while going against it.
  const Touch touches[] = {{3.9f, -1}, {3.9f, -1}, {-3.9f, 1}, {-3.9f, 1}, {3.9f, -1}};
  for (const Family& f : kFamilies) {
    for (int level : {1, 3}) {
      EnemyRun s;
      eng::GameObject* o = s.place(f.family, level, {0, 2, 0});
      EXPECT_EQ(s.direction(o), f.startsTowards) << f.name;
      for (const Touch& t : touches) {
        o->setPosition({t.x, 2, 0});
        s.run.steps(1);
        o->setPosition({0, 2, 0});  // clear of both markers again
        EXPECT_EQ(s.direction(o), t.after) << f.name << " " << level << " after the marker at " << t.x;
      }
    }
  }
}

TEST(EnemyPatrol, PatrolsBetweenTheMarkersNotBeyondThem) {
  EnemyRun s;
  for (const Family& f : kFamilies) {
    eng::GameObject* o = s.place(f.family, 3, {0, 4, 0});
    float lo = 0, hi = 0;
    for (int i = 0; i < 500; ++i) {
      s.run.steps(1);
      lo = std::min(lo, o->position().x);
      hi = std::max(hi, o->position().x);
    }
    // Inside the view (±4.5) on both sides, and it does reach both markers.
    EXPECT_GT(lo, -4.0f) << f.name;
    EXPECT_LT(lo, -3.0f) << f.name;
    EXPECT_LT(hi, 4.0f) << f.name;
    EXPECT_GT(hi, 3.0f) << f.name;
    s.run.e.destroy(o);
  }
}

}  // namespace
