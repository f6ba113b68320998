/*
 * Drives the character's control in a small scene and checks bounces, the height record, steering,
 * vibration, the wrap at the edges and the fall after an enemy's touch. Most tests set preferences
 * and input first, then advance fixed steps and read the body's speed or position. Gravity or
 * steering is switched off wherever it would blur the value under test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/run/corpo_script.h"
#include "game/run/edge_wrap.h"
#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/physics/collision.h"
#include "platform/storage/prefs.h"
#include "support/character_scene.h"

namespace {

using testsupport::CharacterScene;

struct Bounce {
  const char* tag;
  float impulse;
};

class Bounces : public ::testing::TestWithParam<Bounce> {};

// Falling onto a platform gives one upward kick; the body leaves at the kick's speed.
TEST_P(Bounces, LandingGivesOneImpulseOfItsPlatform) {
  const Bounce b = GetParam();
  CharacterScene s({0, 2, 0}, [&](eng::Engine& e) { CharacterScene::platform(e, {0, 0, 0}, b.tag); });
  s.e.prefs().setInt(game::prefs::kCont, 3);  // no steering
  float highest = 0;
  int kicks = 0;
  float last = 0;
  // The loop has to end before the body comes down again, as a second landing would count as
  // another kick.
  for (int i = 0; i < 60; ++i) {
    s.steps(1);
    const float vy = s.rb->velocity().y;
    // Gravity only lowers the speed, so a jump of more than 5 within one step can only be a kick,
    // such as from a falling speed to 15.
    if (vy > last + 5) ++kicks;
    last = vy;
    highest = std::max(highest, vy);
  }
  EXPECT_NEAR(highest, b.impulse, 0.01f);
  EXPECT_EQ(kicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Tags, Bounces, ::testing::Values(Bounce{"Plat", 15}, Bounce{"Plat2", 20}));

TEST(ControlPlayer, NoImpulseWhileRisingFasterThanOne) {
  CharacterScene s({0, 10, 0});
  eng::GameObject& plat = CharacterScene::platform(s.e, {0, 0, 0}, game::tags::kPlat);
  s.rb->setVelocity({0, 5});
  // Built by hand and passed straight to the handler, so the speed at the moment of contact is
  // exactly the one set.
  eng::Collision c{&plat, plat.getComponent<eng::BoxCollider>(), nullptr, {}, {}};
  s.control->onCollisionEnter(c);
  EXPECT_FLOAT_EQ(s.rb->velocity().y, 5);
  // A speed of exactly 1 still gets the impulse, which adds to the speed instead of replacing it:
  // 1 + 15 = 16.
  s.rb->setVelocity({0, 1});
  s.control->onCollisionEnter(c);
  EXPECT_FLOAT_EQ(s.rb->velocity().y, 16);
}

TEST(ControlPlayer, HeightRecordTruncatesAndGrowsOnlyWhileRising) {
  CharacterScene s({0, 0, 0});
  // Without gravity the speed set in at() still has its sign when the record is judged.
  s.rb->gravityScale = 0;
  auto at = [&](float y, float vy) {
    s.hero->setPosition({0, y, 0});
    s.rb->setVelocity({0, vy});
    s.steps(1);
    return s.control->topScore;
  };
  // 57.9 is cut to 57, not rounded to 58, and the slightest upward speed is enough.
  EXPECT_EQ(at(57.9f, 0.001f), 57);
  EXPECT_EQ(at(80.0f, -1.0f), 57);  // falling: no record
  EXPECT_EQ(at(50.0f, 3.0f), 57);   // rising below the record
  EXPECT_EQ(at(58.5f, 3.0f), 58);
  EXPECT_EQ(s.control->topScoreSalvo, 58);
}

// One steering mode with its input, the starting place, and the speed and place expected after one
// frame.
struct Steer {
  int cont;
  float tilt, axis;
  float startX;
  float wantVx, wantX;
};

class Steering : public ::testing::TestWithParam<Steer> {};

TEST_P(Steering, FollowsTheModeOfThePreference) {
  const Steer c = GetParam();
  CharacterScene s({c.startX, 0, 0});
  s.rb->gravityScale = 0;
  s.e.prefs().setInt(game::prefs::kCont, c.cont);
  s.e.input().setTiltX(c.tilt);
  s.e.input().setAxis("Horizontal", c.axis);
  // No steered row expects a speed of 3, so a result of 3 shows that the mode left the body alone.
  s.rb->setVelocity({3, 0});
  s.e.runFrame(0);  // no fixed step: only the steering moves things
  EXPECT_NEAR(s.rb->velocity().x, c.wantVx, 1e-4);
  EXPECT_NEAR(s.hero->position().x, c.wantX, 1e-4);
}

// The arrows row also tilts by 0.5 and still expects -10, so that mode ignores the tilt. It also
// stays at -6, where tilting would have pulled it in to -4.1.
INSTANTIATE_TEST_SUITE_P(
    Modes, Steering,
    ::testing::Values(Steer{0, 0.5f, 0, 0, 15, 0},          // tilt × 30
                      Steer{0, -1, 0, -6, -30, -4.1f},      // tilted hard left rests at -4.1
                      Steer{0, 1, 0, 6, 30, 3.98f},         // hard right at 3.98
                      Steer{1, 0.5f, -1, -6, -10, -6},      // arrows × 10, no clamp
                      Steer{7, 1, 1, 1, 3, 1},              // any other mode: the body keeps its speed
                      Steer{-1, 1, 1, 1, 3, 1}));

TEST(ControlPlayer, BouncesBuzzOnlyWithTheVibrationSettingOnAndADeviceThatCan) {
  // Only a setting of exactly 1 counts as on: 5 stays silent even with a device that can vibrate.
  const struct {
    int setting;
    bool device;
    bool buzzes;
  } cases[] = {{0, true, false}, {1, true, true}, {1, false, false}, {5, true, false}};
  for (const auto& c : cases) {
    CharacterScene s({0, 2, 0}, [&](eng::Engine& e) { CharacterScene::platform(e, {0, 0, 0}, game::tags::kPlat); });
    s.e.prefs().setInt(game::prefs::kCont, 3);
    s.e.prefs().setInt(game::prefs::kVibracao, c.setting);
    s.e.input().pretendVibration(c.device);
    // Enough steps for the character to drop from 2 onto the platform and bounce.
    s.steps(40);
    EXPECT_EQ(s.e.input().vibrationsAsked() > 0, c.buzzes) << c.setting << " " << c.device;
  }
}

TEST(ControlPlayer, TiltPassesThroughTheDeadZoneAndSensitivity) {
  // Unadjusted, a tilt of 0.2 gives 0.2 × 30 = 6. Each sensitivity step multiplies by 1.25: two
  // steps up give 6 × 1.25 × 1.25 = 9.375, and one step down turns 0.5 × 30 = 15 into 15 / 1.25 =
  // 12. A dead zone of 3 swallows a tilt of 0.1 whole.
  const struct {
    int sensitivity, deadZone;
    float tilt, vx;
  } cases[] = {{0, 0, 0.2f, 6}, {0, 3, 0.1f, 0}, {2, 0, 0.2f, 9.375f}, {-1, 0, 0.5f, 12}};
  for (const auto& c : cases) {
    CharacterScene s({0, 2, 0});
    s.e.prefs().setInt(game::prefs::kSensibilidade, c.sensitivity);
    s.e.prefs().setInt(game::prefs::kZonaMorta, c.deadZone);
    s.rb->gravityScale = 0;
    s.e.input().setTiltX(c.tilt);
    s.steps(1);
    // The tilt reaches the game on the input's 1/1024 grid: within 0.02 m/s of the exact speed.
    EXPECT_NEAR(s.rb->velocity().x, c.vx, 0.02) << c.sensitivity << " " << c.deadZone << " " << c.tilt;
  }
}

TEST(ControlPlayer, EdgeAreasWrapKeepingHeightAndSpeed) {
  eng::GameObject* left = nullptr;
  CharacterScene s({0, 0, 0}, [&](eng::Engine& e) {
    left = &e.createObject("left");
    // The area is 2.1 wide, so its right edge lies at -5.45 + 1.05 = -4.4. The character's centre
    // starts just outside at -4.3, and the width of its own box makes the contact.
    left->setPosition({-5.45f, 0, 0});
    left->addComponent<eng::BoxCollider>().size = {2.1f, 30};
    left->getComponent<eng::BoxCollider>()->isTrigger = true;
    left->addComponent<game::Esquerda>();
  });
  s.e.prefs().setInt(game::prefs::kCont, 3);  // no steering, so the wrap alone is seen
  s.rb->gravityScale = 0;
  s.hero->setPosition({-4.3f, 2.5f, 0});
  s.rb->setVelocity({-1, 0});
  s.steps(2);
  EXPECT_NEAR(s.hero->position().x, 3.13f - 0.02f, 0.03f);  // moved on a little at -1 m/s
  EXPECT_NEAR(s.hero->position().y, 2.5f, 1e-3);
  // The wrap sets z as well: the character was placed at 0.
  EXPECT_NEAR(s.hero->position().z, -2.9f, 1e-4);
  EXPECT_NEAR(s.rb->velocity().x, -1, 1e-4);
}

TEST(ControlPlayer, EnemyWithoutShieldMakesTheCharacterFallThroughIntoTheBoundary) {
  CharacterScene s({0, 3, 0}, [](eng::Engine& e) {
    CharacterScene::platform(e, {0, 0, 0}, game::tags::kPlat);
    eng::GameObject& enemy = e.createObject("enemy");
    enemy.setTag(game::tags::kEnemy);
    // Halfway between the character at 3 and the platform at 0, so the fall meets the enemy before
    // it can bounce.
    enemy.setPosition({0, 1.5f, 0});
    auto& box = enemy.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    eng::GameObject& bottom = e.createObject("Destroyer");
    bottom.setTag(game::tags::kDestroyer);
    // With a height of 2 the area's top edge is at -11, far enough below the platform to prove the
    // fall went through it.
    bottom.setPosition({0, -12, 0});
    auto& area = bottom.addComponent<eng::BoxCollider>();
    area.size = {30, 2};
    area.isTrigger = true;
  });
  s.e.prefs().setInt(game::prefs::kCont, 3);
  // The step limit keeps the test finite if the run never ends; the checks below then fail.
  for (int i = 0; i < 150 && !s.control->GameOver; ++i) s.steps(1);
  EXPECT_TRUE(s.control->GaOv);
  EXPECT_TRUE(s.control->GameOver);
  EXPECT_LT(s.hero->position().y, -9.0f);  // it fell through the platform
  // The switched-off box is what lets the character pass the platform.
  EXPECT_FALSE(s.hero->getComponent<eng::BoxCollider>()->enabled());
}

}  // namespace
