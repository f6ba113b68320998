#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "game/run/corpo_script.h"
#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"

namespace {

using game::art::EnemyFamily;
using testsupport::EnemyRun;

constexpr EnemyFamily kAll[] = {EnemyFamily::RosaPink, EnemyFamily::Meleca, EnemyFamily::Conjuntivite};

bool intact(const eng::GameObject& o) {
  return o.getComponent<eng::Sprite>()->visible && o.getComponent<eng::Collider>()->enabled();
}

TEST(EnemyShot, VanishesAtOnceKeepsMovingAndGoesTwoSecondsLater) {
  for (EnemyFamily f : kAll) {
    EnemyRun s;
    eng::GameObject* o = s.place(f, 2, {0, 3, 0});
    const eng::Ref<eng::GameObject> enemy = o->ref();
    s.shoot({o->position().x, 3});
    s.run.steps(2);
    ASSERT_FALSE(intact(*o));
    EXPECT_FALSE(o->getComponent<eng::Sprite>()->visible);
    EXPECT_FALSE(o->getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(s.deathSounds(), 1);
    const float shotAt = s.run.e.clock().time();

    EXPECT_NE(s.direction(o), 0);  // still on its way, unseen
    // A second bullet through it: no sound, and the removal is not put off.
    s.run.steps(20);
    s.shoot({o->position().x, 3});
    while (s.run.e.clock().time() - shotAt < 1.9f) s.run.steps(1);
    EXPECT_TRUE(enemy);
    EXPECT_EQ(s.deathSounds(), 1);
    s.run.steps(8);
    EXPECT_FALSE(enemy);
  }
}

// A patrolling enemy kills the character it touches and is not harmed by it; once shot,
// it can no longer kill during its last two seconds.
TEST(EnemyShot, AShotEnemyIsHarmless) {
  for (EnemyFamily f : kAll) {
    for (bool shot : {false, true}) {
      EnemyRun s;
      eng::GameObject* o = s.place(f, 1, {0, 3, 0});
      if (shot) {
        s.shoot({o->position().x, 3});
        s.run.steps(2);
      }
      o->setPosition(s.run.hero()->position());
      s.run.steps(2);
      auto* body = s.run.e.findWithTag(game::tags::kBody)->getComponent<game::Corpo_Script>();
      EXPECT_EQ(body->GaO, !shot) << static_cast<int>(f);
      EXPECT_EQ(intact(*o), !shot) << static_cast<int>(f);
      EXPECT_NE(s.direction(o), 0) << static_cast<int>(f);
    }
  }
}

// Only a stored 1 mutes the death; a missing key reads 0.
TEST(EnemyShot, TheDeathIsSilentOnlyWithEffectsOff) {
  struct Case {
    int efc;  // -1: never written
    int sounds;
  };
  for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 0}, Case{2, 1}}) {
    for (EnemyFamily f : kAll) {
      EnemyRun s;
      if (c.efc >= 0) s.run.e.prefs().setInt(game::prefs::kEfc, c.efc);
      eng::GameObject* o = s.place(f, 1, {0, 3, 0});
      s.shoot({o->position().x, 3});
      s.run.steps(2);
      EXPECT_FALSE(intact(*o));
      EXPECT_EQ(s.deathSounds(), c.sounds) << "Efc " << c.efc << " family " << static_cast<int>(f);
    }
  }
}

}  // namespace
