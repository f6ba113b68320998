#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

#include "game/art/sounds.h"
#include "game/pickups/pulo_item.h"
#include "game/run/corpo_script.h"
#include "pickup_fixture.h"
#include "platform/physics/collision.h"

namespace {

using pickuptest::Floating;
using pickuptest::plays;
using testsupport::CharacterScene;

struct Landing {
  const char* name;
  const char* tag;
  int efc;
  float bounce;       // the speed each landing leaves with
  int soundsPerKick;  // booster sounds per landing
};
void PrintTo(const Landing& c, std::ostream* os) { *os << c.name; }

class BoostedLandings : public ::testing::TestWithParam<Landing> {};

// The character's own bounce (15 off "Plat", 20 off "Plat2") still comes with the booster
// on; an ordinary platform adds exactly one booster kick of 20 per landing, a strong one none.
TEST_P(BoostedLandings, EachLandingBouncesOnceWithTheBoosterKickOnlyOffOrdinaryPlatforms) {
  const Landing c = GetParam();
  CharacterScene s({0, 2, 0}, [&](eng::Engine& e) { CharacterScene::platform(e, {0, 0, 0}, c.tag); });
  s.e.prefs().setInt(game::prefs::kCont, 3);
  s.e.prefs().setInt(game::prefs::kEfc, c.efc);
  s.hero->child(0)->setActive(true);

  std::vector<float> kicks;
  float last = 0;
  for (int i = 0; i < 200; ++i) {  // 4 s: two landings at the least
    s.steps(1);
    const float vy = s.rb->velocity().y;
    if (vy > last + 5) kicks.push_back(vy);
    last = vy;
  }
  ASSERT_GE(kicks.size(), 2u);
  for (float k : kicks) EXPECT_NEAR(k, c.bounce, 0.05f);
  EXPECT_EQ(plays(s.e, game::art::sounds::booster()).size(), kicks.size() * c.soundsPerKick);
  EXPECT_TRUE(s.hero->child(0)->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, BoostedLandings,
    ::testing::Values(Landing{"Ordinary", game::tags::kPlat, 0, 35, 1},
                      Landing{"OrdinaryWithEffectsOff", game::tags::kPlat, 1, 35, 0},
                      Landing{"Strong", game::tags::kPlat2, 0, 20, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The booster's box is solid, yet the boosted character still rises through the platform
// above and comes down onto it with another kick.
TEST(Booster, BoostedCharacterRisesThroughThePlatformAboveAndLandsOnIt) {
  CharacterScene s({0, 2, 0}, [](eng::Engine& e) {
    CharacterScene::platform(e, {0, 0, 0}, game::tags::kPlat);
    CharacterScene::platform(e, {0, 8, 0}, game::tags::kPlat);
  });
  s.e.prefs().setInt(game::prefs::kCont, 3);
  s.hero->child(0)->setActive(true);
  float highest = 0;
  for (int i = 0; i < 150; ++i) {  // 3 s: up past the upper platform and back onto it
    s.steps(1);
    highest = std::max(highest, s.hero->position().y);
  }
  EXPECT_GT(highest, 20.0f);
  EXPECT_EQ(plays(s.e, game::art::sounds::booster()).size(), 2u);
  EXPECT_GT(s.hero->position().y, 8.0f) << "the second landing was on the upper platform";
}

struct Motion {
  const char* name;
  float vyLastFrame;
  float vyAfter;
};
void PrintTo(const Motion& c, std::ostream* os) { *os << c.name; }

class BoostDirection : public ::testing::TestWithParam<Motion> {};

// Only a character that was falling in the last frame is kicked; standing still counts as
// not falling.
TEST_P(BoostDirection, KicksOnlyAFallingCharacter) {
  const Motion c = GetParam();
  Floating s;
  eng::GameObject& booster = s.child(0);
  booster.setActive(true);
  s.e.runFrame(0);
  eng::GameObject& plat = CharacterScene::platform(s.e, {0, 30, 0}, game::tags::kPlat);
  s.rb->setVelocity({0, c.vyLastFrame});
  s.e.runFrame(0);
  eng::Collision contact{&plat, plat.getComponent<eng::BoxCollider>(), booster.getComponent<eng::BoxCollider>(), {},
                         {}};
  booster.getComponent<game::PuloItem>()->onCollisionEnter(contact);
  s.e.runFrame(0);
  EXPECT_FLOAT_EQ(s.rb->velocity().y, c.vyAfter);
}

INSTANTIATE_TEST_SUITE_P(Motions, BoostDirection,
                         ::testing::Values(Motion{"Falling", -1, 19}, Motion{"Still", 0, 0}, Motion{"Rising", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Killed by an enemy with the booster on, the character drops through the platform below:
// the booster neither holds it up nor kicks.
TEST(Booster, KilledCharacterFallsThroughWithoutAKick) {
  CharacterScene s({0, 3, 0}, [](eng::Engine& e) {
    CharacterScene::platform(e, {0, 0, 0}, game::tags::kPlat);
    pickuptest::enemyArea(e, {0, 1.5f, 0});
  });
  s.e.prefs().setInt(game::prefs::kCont, 3);
  s.hero->child(0)->setActive(true);
  float fastestUp = 0;
  for (int i = 0; i < 60; ++i) {
    s.steps(1);
    fastestUp = std::max(fastestUp, s.rb->velocity().y);
  }
  EXPECT_TRUE(s.hero->child(2)->getComponent<game::Corpo_Script>()->GaO);
  EXPECT_LT(s.hero->position().y, -3.0f);
  EXPECT_LE(fastestUp, 0.0f);
  EXPECT_TRUE(plays(s.e, game::art::sounds::booster()).empty());
  EXPECT_TRUE(s.hero->child(0)->activeInHierarchy()) << "it stays on until its time is up";
}

}  // namespace
