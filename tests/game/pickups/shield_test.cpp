#include <gtest/gtest.h>

#include <ostream>

#include "game/art/sounds.h"
#include "game/pickups/escudo_script.h"
#include "game/run/corpo_script.h"
#include "game/scenes/jogo_templates.h"
#include "pickup_fixture.h"
#include "platform/audio/sound_source.h"

namespace {

using pickuptest::Floating;
using pickuptest::plays;

constexpr eng::Vec3 kEnemyAt{4, 0, 0};

struct ShieldScene : Floating {
  ShieldScene() : Floating({0, 0, 0}, [](eng::Engine& e) { pickuptest::enemyArea(e, kEnemyAt); }) {}
  bool killed() const { return hero->child(2)->getComponent<game::Corpo_Script>()->GaO; }
  // Brushes the enemy for one step; true when that killed the character.
  bool brushEnemy() {
    visit(kEnemyAt);
    return killed();
  }
  void take() {
    e.spawn(game::templates::trampoline(), hero->position());
    steps(1);
  }
};

// A shield taken at t keeps enemies off until it hides at t + 12 s, and for the frame or
// two the body takes to notice; after that the next touch kills.
TEST(Shield, ProtectsUntilItHidesAndNoLonger) {
  ShieldScene s;
  s.take();
  ASSERT_TRUE(s.shown(1));
  EXPECT_TRUE(s.hero->getComponent<game::Escudo_Script>()->EstaEscudo) << "up from the touch on";

  int frames = 0;
  while (s.shown(1)) {
    if (frames == 50 || frames == 590) {
      EXPECT_FALSE(s.brushEnemy()) << "touched about " << frames * 0.02f << " s in";
      frames += 2;
    } else {
      s.steps(1);
      ++frames;
    }
    ASSERT_LT(frames, 700);
  }
  EXPECT_NEAR(frames * 0.02f, 12.0f, 0.03f);
  s.steps(1);
  EXPECT_TRUE(s.brushEnemy()) << "two frames after the shield hid";
}

TEST(Shield, WithoutAShieldAnEnemyKills) {
  ShieldScene s;
  EXPECT_TRUE(s.brushEnemy());
}

// Falling out of the view ends the run with the shield up, and the shield goes.
TEST(Shield, HidesOnceTheRunIsOver) {
  ShieldScene s;
  s.take();
  s.control->GameOver = true;
  s.steps(1);
  EXPECT_FALSE(s.shown(1));
  s.steps(1);
  EXPECT_FALSE(s.hero->getComponent<game::Escudo_Script>()->EstaEscudo);
}

struct Hum {
  const char* name;
  int efc;
  float volume;
};
void PrintTo(const Hum& c, std::ostream* os) { *os << c.name; }

class ShieldHum : public ::testing::TestWithParam<Hum> {};

// The hum loops while the shield is up, at 0.3, or silent with effects off from its very start.
TEST_P(ShieldHum, PlaysAtTheEffectsSetting) {
  const Hum c = GetParam();
  ShieldScene s;
  s.e.prefs().setInt(game::prefs::kEfc, c.efc);
  s.take();
  s.steps(2);
  const auto volumes = plays(s.e, game::art::sounds::shield());
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_FLOAT_EQ(volumes[0], c.volume);
  EXPECT_FLOAT_EQ(s.child(1).getComponent<eng::SoundSource>()->volume, c.volume);
  EXPECT_TRUE(s.e.audio().log().back().loop);
}

INSTANTIATE_TEST_SUITE_P(Settings, ShieldHum,
                         ::testing::Values(Hum{"EffectsOn", 0, 0.3f}, Hum{"EffectsOff", 1, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The effects switch may change between two shields (the pause panel): the next hum follows it.
TEST(ShieldHum, NextShieldHumsAtTheNewSetting) {
  ShieldScene s;
  s.take();
  s.child(1).setActive(false);
  s.steps(1);
  s.e.prefs().setInt(game::prefs::kEfc, 1);
  s.take();
  const auto volumes = plays(s.e, game::art::sounds::shield());
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_FLOAT_EQ(volumes[1], 0.0f);
}

}  // namespace
