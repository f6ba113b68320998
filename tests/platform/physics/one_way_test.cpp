/*
 * One-way platforms: a jumping hero must pass up through the ledge, then either land on it with a
 * single collision or fall back without any. The jump is first measured in a world without a
 * ledge, and the ledge is then placed relative to that measured peak, so the cases hold without a
 * jump height written into the test. A last test checks that a rising one-way platform carries the
 * body standing on it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "physics_world.h"

namespace {

using eng::BodyType;
using physicstest::World;

// Used for both the measuring jump and the tested one; the ledge height is only right while the
// two are the same.
constexpr float kJump = 9.0f;

// A 1 m hero (a box or a ball) standing on the ground (top at y 0).
void standingHero(World& w, bool ball) {
  World::box(w.object("Ground", {0, -0.5f}), {20, 1});
  eng::GameObject& hero = w.object("Hero", {0, 0.52f});
  World::body(hero, BodyType::Dynamic);
  if (ball)
    hero.addComponent<eng::CircleCollider>().radius = 0.5f;
  else
    World::box(hero, {1, 1});
}

// How high the hero's feet get when jumping with `speed` and nothing above.
float apexOfFeet(float speed, bool ball) {
  // Repeats the tested run's start, with the same hero shape, 10 settling frames and impulse, so
  // that both jumps peak at the same height.
  World w;
  w.build([ball](World& world) { standingHero(world, ball); });
  w.frames(10);
  w.rb("Hero").addImpulse({0, speed});
  // Lower than any height reached, so the first sample replaces it.
  float apex = -1e9f;
  for (int i = 0; i < 150; ++i) {
    w.frames(1);
    apex = std::max(apex, w.find("Hero").position().y - 0.5f);
  }
  return apex;
}

struct OneWayCase {
  std::string label;
  // In metres; negative when the feet peak below the top. With -0.1 they stop halfway through the
  // 0.2 m thick ledge; with -0.6 they stay 0.4 m under it, while the head still rises 0.4 m above
  // its top.
  float topBelowApex;  // how far the platform's top lies below the jump's highest feet
  bool lands;
  bool ball = false;
};

void PrintTo(const OneWayCase& c, std::ostream* os) { *os << c.label; }

class PhysicsOneWay : public ::testing::TestWithParam<OneWayCase> {};

TEST_P(PhysicsOneWay, JumpPassesUpAndLandsOnTopWithOneCollisionOrFallsBackUntouched) {
  const OneWayCase& c = GetParam();
  const float top = apexOfFeet(kJump, c.ball) - c.topBelowApex;
  World w;
  w.build([&](World& world) {
    standingHero(world, c.ball);
    // The ledge is 0.2 m thick, so its centre lies 0.1 m under the top.
    World::box(world.object("Ledge", {0, top - 0.1f}), {4, 0.2f}, false, true);
  });
  w.frames(10);
  w.rb("Hero").addImpulse({0, kJump});
  w.frames(200);

  const float feet = w.find("Hero").position().y - 0.5f;
  if (c.lands) {
    EXPECT_NEAR(feet, top, 0.03f);
    EXPECT_EQ(w.count("Hero", "Ledge", "collision"), 1);
    EXPECT_EQ(w.count("Ledge", "Hero", "collision"), 1);
    for (const auto& h : w.log)
      if (h.receiver == "Hero" && h.other == "Ledge") {
        // The landing is already resolved when the call comes: the hero no longer falls, and the
        // normal points up, from the ledge towards the hero.
        EXPECT_NEAR(h.ownVelocity.y, 0.0f, 0.05f);
        EXPECT_NEAR(h.collision.normal.y, 1.0f, 1e-3f);
      }
  } else {
    EXPECT_NEAR(feet, 0.0f, 0.03f);
    EXPECT_EQ(w.count("Hero", "Ledge", "collision"), 0);
    EXPECT_EQ(w.count("Ledge", "Hero", "collision"), 0);
  }
  // It never snapped: the feet only ever rest on the ground or on the top.
  EXPECT_NEAR(w.rb("Hero").velocity().y, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsOneWay,
                         ::testing::Values(OneWayCase{"ClearsItWell", 1.5f, true},
                                           OneWayCase{"ClearsItBarelyStayingInContact", 0.008f, true},
                                           OneWayCase{"PeaksThreeCentimetresShort", -0.03f, false},
                                           OneWayCase{"PeaksHalfwayThrough", -0.1f, false},
                                           OneWayCase{"PeaksFarBelow", -0.6f, false},
                                           OneWayCase{"BallClearsItWell", 1.5f, true, true},
                                           OneWayCase{"BallClearsItBarely", 0.004f, true, true},
                                           OneWayCase{"BallPeaksThreeCentimetresShort", -0.03f, false, true}),
                         [](const ::testing::TestParamInfo<OneWayCase>& info) { return info.param.label; });

// At 3 m/s for 100 steps of 0.02 s the lift climbs 6 m. The hero starts 2 cm above it with triple
// gravity, and a count of 1 shows that contact was not lost and made again on the way.
TEST(PhysicsOneWayPlatform, RisingPlatformCarriesTheBodyStandingOnIt) {
  World w;
  w.build([](World& world) {
    eng::GameObject& lift = world.object("Lift", {0, 0});
    World::body(lift, BodyType::Kinematic, 1, {0, 3});
    World::box(lift, {4, 0.2f}, false, true);
    eng::GameObject& hero = world.object("Hero", {0, 0.62f});
    World::body(hero, BodyType::Dynamic, 3);
    World::box(hero, {1, 1});
  });
  w.frames(100);
  EXPECT_NEAR(w.find("Lift").position().y, 6.0f, 0.01f);
  const float liftTop = w.find("Lift").position().y + 0.1f;
  EXPECT_NEAR(w.find("Hero").position().y - 0.5f, liftTop, 0.03f);
  EXPECT_EQ(w.count("Hero", "Lift", "collision"), 1);
}

}  // namespace
