/*
 * Checks when the booster, shield and gun effects hide, and when the shield changes its look,
 * without playing through the seconds. Each test shows an effect, passes a frame of zero length,
 * writes the shown time directly and then runs one half-second frame across the limit.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/pickups/bullet_item.h"
#include "game/pickups/escudo.h"
#include "game/pickups/pulo_item.h"
#include "pickup_fixture.h"
#include "platform/render/animation_flags.h"

namespace {

using pickuptest::Floating;

// The values are the child indexes passed to Floating::child, so they must match the order of the
// character's children.
enum class Effect { Booster = 0, Shield = 1, Gun = 3 };

// Returns a reference so that tests can set the time as well as read it. The gun leaves the switch
// and uses the final return, which gives every path a result.
float& shownTime(Floating& s, Effect which) {
  eng::GameObject& o = s.child(static_cast<int>(which));
  switch (which) {
    case Effect::Booster: return o.getComponent<game::PuloItem>()->TempoAtual;
    case Effect::Shield: return o.getComponent<game::Escudo>()->TempoAtual;
    case Effect::Gun: break;
  }
  return o.getComponent<game::BulletItem>()->TempoAtual;
}

// Shows the effect and lets its first frame pass without time going by.
void showAndStart(Floating& s, Effect which) {
  s.child(static_cast<int>(which)).setActive(true);
  s.e.runFrame(0);
}

struct Limit {
  const char* name;
  Effect effect;
  float before;  // shown time going into a frame of half a second
  bool stillShown;
};
// Lets GoogleTest print the case's name in failures instead of its raw bytes.
void PrintTo(const Limit& c, std::ostream* os) { *os << c.name; }

class EffectLimits : public ::testing::TestWithParam<Limit> {};

// Half-second frames land exactly on the limits, which count as reached.
TEST_P(EffectLimits, HidesOnTheFrameItsTimeReachesTheLimit) {
  const Limit c = GetParam();
  Floating s;
  showAndStart(s, c.effect);
  // Written after the starting frame, so nothing that frame does to the timer can disturb it. For
  // the booster, 9.5 + 0.5 is exactly 10 in a float and hides it, while 9.4999 ends just below and
  // does not.
  shownTime(s, c.effect) = c.before;
  s.e.runFrame(0.5f);
  EXPECT_EQ(s.shown(static_cast<int>(c.effect)), c.stillShown);
  if (!c.stillShown) {
    EXPECT_EQ(shownTime(s, c.effect), 0.0f);  // the next showing counts from 0
  }
}

// The last argument turns each name into part of the test's name, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Effects, EffectLimits,
    ::testing::Values(Limit{"BoosterAtTen", Effect::Booster, 9.5f, false},
                      Limit{"BoosterJustShortOfTen", Effect::Booster, 9.4999f, true},
                      Limit{"ShieldAtTwelve", Effect::Shield, 11.5f, false},
                      Limit{"ShieldJustShortOfTwelve", Effect::Shield, 11.4999f, true},
                      Limit{"GunAtFifteen", Effect::Gun, 14.5f, false},
                      Limit{"GunJustShortOfFifteen", Effect::Gun, 14.4999f, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct Ending {
  const char* name;
  float before;
  bool ending;
};
void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }

class ShieldEnding : public ::testing::TestWithParam<Ending> {};

// The ending look comes strictly after nine seconds.
TEST_P(ShieldEnding, EndingLookOnlyPastNineSeconds) {
  const Ending c = GetParam();
  Floating s;
  showAndStart(s, Effect::Shield);
  shownTime(s, Effect::Shield) = c.before;
  s.e.runFrame(0.5f);
  EXPECT_EQ(s.child(1).getComponent<eng::AnimationFlags>()->get("acnd"), c.ending);
  EXPECT_TRUE(s.shown(1));
}

INSTANTIATE_TEST_SUITE_P(Shield, ShieldEnding,
                         ::testing::Values(Ending{"AtNine", 8.5f, false}, Ending{"JustOverNine", 8.5001f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShieldEnding, NextShieldStartsWithoutTheEndingLook) {
  Floating s;
  showAndStart(s, Effect::Shield);
  shownTime(s, Effect::Shield) = 11.5f;
  s.e.runFrame(0.5f);  // past nine and at twelve in one frame: ending look, then hidden
  ASSERT_FALSE(s.shown(1));
  // The flag could have been left on by the frame that hid the shield, so it is read again after a
  // fresh start.
  showAndStart(s, Effect::Shield);
  EXPECT_FALSE(s.child(1).getComponent<eng::AnimationFlags>()->get("acnd"));
}

}  // namespace
