#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "game/art/sounds.h"
#include "game/pickups/bullet.h"
#include "game/pickups/bullet_item.h"
#include "game/scenes/jogo_templates.h"
#include "pickup_fixture.h"
#include "platform/audio/sound_source.h"

namespace {

using pickuptest::Floating;
using pickuptest::plays;

std::size_t shots(eng::Engine& e) { return plays(e, game::art::sounds::shot()).size(); }

// Frames after which a shot was heard, counted from the gun's first frame (1-based).
std::vector<int> shotFrames(Floating& s, const std::vector<float>& frameTimes) {
  std::vector<int> out;
  for (std::size_t i = 0; i < frameTimes.size(); ++i) {
    const std::size_t before = shots(s.e);
    s.e.runFrame(frameTimes[i]);
    if (shots(s.e) > before) out.push_back(static_cast<int>(i) + 1);
  }
  return out;
}

// Exactly half a second since the last shot is not yet enough.
TEST(Gun, HalfASecondIsNotYetEnoughForTheNextShot) {
  Floating s;
  s.child(3).setActive(true);
  const std::vector<float> quarters(12, 0.25f);
  EXPECT_EQ(shotFrames(s, quarters), (std::vector<int>{3, 6, 9, 12}));
}

// Shots are never closer than half a second of frame time, nor further apart than half a
// second and the frame that fires.
TEST(Gun, ShotsComeEveryHalfSecondPlusAtMostOneFrame) {
  Floating s;
  s.child(3).setActive(true);
  const float pattern[] = {0.013f, 0.021f, 0.034f, 0.007f, 0.05f};
  std::vector<float> times;
  for (int i = 0; i < 500; ++i) times.push_back(pattern[i % 5]);  // 12.5 s, inside the 15
  const std::vector<int> fired = shotFrames(s, times);
  ASSERT_GE(fired.size(), 20u);
  for (std::size_t k = 1; k < fired.size(); ++k) {
    double gap = 0;
    for (int f = fired[k - 1] + 1; f <= fired[k]; ++f) gap += times[f - 1];
    EXPECT_GT(gap, 0.5 - 1e-5) << "shot " << k;
    EXPECT_LE(gap, 0.5 + times[fired[k] - 1] + 1e-5) << "shot " << k;
  }
}

// The gun's last shot can come in the frame in which it reaches 15 s and hides.
TEST(Gun, CanFireInTheFrameItHides) {
  Floating s;
  s.child(3).setActive(true);
  s.e.runFrame(0);
  s.e.runFrame(0.5f);  // half a second since no shot: none yet
  ASSERT_EQ(shots(s.e), 0u);
  s.child(3).getComponent<game::BulletItem>()->TempoAtual = 14.5f;
  s.e.runFrame(0.5f);
  EXPECT_FALSE(s.shown(3));
  EXPECT_EQ(shots(s.e), 1u);
}

TEST(Gun, SilentOnceTheRunIsOver) {
  Floating s;
  s.child(3).setActive(true);
  s.control->GameOver = true;
  s.t.frames(100, 0.02f);
  EXPECT_EQ(shots(s.e), 0u);
  EXPECT_TRUE(s.shown(3)) << "it still shows until its time is up";
}

TEST(Gun, BulletsStartAtTheCharacterAndFlyUpThroughPlatforms) {
  Floating s({1, 20, 0});
  testsupport::CharacterScene::platform(s.e, {1, 13.5f, 0}, game::tags::kPlat);
  s.child(3).setActive(true);
  s.e.runFrame(0);
  s.hero->setPosition({1, 12, 0});
  s.t.frames(2, 0.26f);  // the second frame fires at the character
  std::vector<eng::GameObject*> bullets = s.e.findAllWithTag(game::tags::kBtiro);
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_NEAR(bullets[0]->position().x, 1, 1e-4);
  EXPECT_NEAR(bullets[0]->position().y, 12, 1e-4);
  s.t.frames(3, 0.02f);  // 0.06 s at 50 m/s, through the platform at 13.5
  EXPECT_NEAR(bullets[0]->position().y, 15, 0.01);
}

struct Reach {
  const char* name;
  float above;  // the bullet's height over the character's
  bool stays;
};
void PrintTo(const Reach& c, std::ostream* os) { *os << c.name; }

class BulletReach : public ::testing::TestWithParam<Reach> {};

TEST_P(BulletReach, RemovedOnlyWhenMoreThanFiveAboveTheCharacter) {
  const Reach c = GetParam();
  Floating s({0, 1.5f, 0});
  eng::GameObject* bullet = s.e.spawn(game::templates::bullet(), {0, 1.5f + c.above, 0});
  bullet->getComponent<game::Bullet>()->speed = 0;
  eng::Ref<eng::GameObject> held = bullet->ref();
  s.steps(2);
  EXPECT_EQ(static_cast<bool>(held), c.stays);
}

INSTANTIATE_TEST_SUITE_P(Heights, BulletReach,
                         ::testing::Values(Reach{"FiveAbove", 5.0f, true}, Reach{"JustOverFive", 5.001f, false},
                                           Reach{"Below", -30.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShotSound {
  const char* name;
  int efc;
  float volume;
};
void PrintTo(const ShotSound& c, std::ostream* os) { *os << c.name; }

class BulletSound : public ::testing::TestWithParam<ShotSound> {};

// The shot sounds as the bullet appears, already at the effects setting.
TEST_P(BulletSound, PlaysAtTheEffectsSetting) {
  const ShotSound c = GetParam();
  Floating s;
  s.e.prefs().setInt(game::prefs::kEfc, c.efc);
  eng::GameObject* bullet = s.e.spawn(game::templates::bullet(), {0, 0, 0});
  s.steps(1);
  const auto volumes = plays(s.e, game::art::sounds::shot());
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_FLOAT_EQ(volumes[0], c.volume);
  EXPECT_FLOAT_EQ(bullet->getComponent<eng::SoundSource>()->volume, c.volume);
}

INSTANTIATE_TEST_SUITE_P(Settings, BulletSound,
                         ::testing::Values(ShotSound{"EffectsOn", 0, 0.7f}, ShotSound{"EffectsOff", 1, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
