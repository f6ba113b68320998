/*
 * Checks rigid bodies, colliders, collision and trigger calls and draw interpolation in small
 * scenes. Each test builds its objects inside World::build, runs frames() and then compares
 * positions, velocities and the log of calls the objects heard. Scenes can be changed between
 * frames() calls, since many checks are about what a change does to bodies already in the
 * simulation. Expected values come from plain mechanics, such as speed being gravity times elapsed
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "physics_world.h"

namespace {

using eng::BodyType;
using physicstest::World;

constexpr float kG = 9.81f;
// Each frame in these tests is one fixed step, so expected speeds and distances are written as a
// number of frames times kStep.
constexpr float kStep = eng::FrameClock::kFixedStep;

// The expected velocity is before + impulse / mass. For two kilograms that is 1 + 2/2 = 2 across
// and -3 + 15/2 = 4.5 up. A kinematic body takes impulses too: -2 + 15 = 13.
struct ImpulseCase {
  std::string label;
  BodyType type;
  float mass;
  eng::Vec2 before;
  eng::Vec2 impulse;
  eng::Vec2 after;
};

// GoogleTest finds this by the argument's type and prints the label instead of the raw bytes of
// the struct.
void PrintTo(const ImpulseCase& c, std::ostream* os) { *os << c.label; }

class PhysicsImpulse : public ::testing::TestWithParam<ImpulseCase> {};

TEST_P(PhysicsImpulse, ChangesVelocityByImpulseOverMassAtOnce) {
  const ImpulseCase& c = GetParam();
  World w;
  w.build([&](World& world) {
    eng::GameObject& o = world.object("Thing", {0, 10});
    World::body(o, c.type, 1, c.before).mass = c.mass;
    World::box(o, {1, 1});
  });
  eng::Rigidbody& rb = w.rb("Thing");
  rb.addImpulse(c.impulse);
  // Read before any frame has run, so the impulse has to act during the call and not at the next
  // step.
  EXPECT_NEAR(rb.velocity().x, c.after.x, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, c.after.y, 1e-4f);
  w.frames(1);
  // One step of gravity is taken off a dynamic body; a kinematic one keeps its speed.
  const float fall = c.type == BodyType::Dynamic ? kG * kStep : 0.0f;
  EXPECT_NEAR(rb.velocity().y, c.after.y - fall, 1e-4f);
}

// The label also becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsImpulse,
                         ::testing::Values(ImpulseCase{"OneKilogramAtRest", BodyType::Dynamic, 1, {0, 0}, {0, 15}, {0, 15}},
                                           ImpulseCase{"TwoKilogramsFalling", BodyType::Dynamic, 2, {1, -3}, {2, 15}, {2, 4.5f}},
                                           ImpulseCase{"Kinematic", BodyType::Kinematic, 1, {0, -2}, {0, 15}, {0, 13}}),
                         [](const ::testing::TestParamInfo<ImpulseCase>& info) { return info.param.label; });

TEST(PhysicsCollisions, LandingCallSeesSolvedVelocitiesAndBothSidesHearIt) {
  for (BodyType platform : {BodyType::Static, BodyType::Kinematic}) {
    SCOPED_TRACE(platform == BodyType::Static ? "static platform" : "kinematic platform");
    World w;
    w.build([&](World& world) {
      eng::GameObject& floor = world.object("Floor", {0, -0.5f});
      World::body(floor, platform);
      World::box(floor, {10, 1});
      eng::GameObject& hero = world.object("Hero", {0.3f, 3});
      // The 3 multiplies gravity. Falling 2.5 m at three times 9.81 m/s² brings the hero down at
      // about 12 m/s, far from the near-zero speeds expected in the call, so values taken before
      // the solver ran would fail.
      World::body(hero, BodyType::Dynamic, 3);
      World::box(hero, {1, 1});
    });
    w.frames(60);
    // One call for each side. It has to be an ASSERT because the normal check below reads both
    // entries by index.
    ASSERT_EQ(w.log.size(), 2u);
    for (const auto& h : w.log) {
      EXPECT_EQ(h.kind, "collision");
      EXPECT_NEAR(h.collision.relativeVelocity.x, 0.0f, 0.05f);
      EXPECT_NEAR(h.collision.relativeVelocity.y, 0.0f, 0.05f);
      EXPECT_NEAR(h.ownVelocity.y, 0.0f, 0.05f);
      // `collider` belongs to the object that hears the call, `otherCollider` to the one it met.
      EXPECT_EQ(&h.collision.collider->gameObject(), &w.find(h.receiver));
      EXPECT_EQ(h.collision.other, &h.collision.otherCollider->gameObject());
    }
    // The order of the two calls isn't fixed, so the hero's is looked up by name. Its normal
    // points up, from the floor towards the hero.
    EXPECT_EQ(w.log[0].receiver == "Hero" ? w.log[0].collision.normal.y : w.log[1].collision.normal.y, 1.0f);
    EXPECT_EQ(w.count("Hero", "Floor", "collision"), 1);
    EXPECT_EQ(w.count("Floor", "Hero", "collision"), 1);
    EXPECT_NEAR(w.find("Hero").position().y, 0.5f, 0.03f);
  }
}

struct SwitchOffCase {
  std::string label;
  bool heroHasFeetSensor;
  std::string switchedOff;  // whose box collider goes off
  // Written as receiver<-other. A list must be in sorted order, because it is compared with a
  // sorted copy of the log.
  std::vector<std::string> triggers;  // heard while the hero falls through the floor into the pit
};

void PrintTo(const SwitchOffCase& c, std::ostream* os) { *os << c.label; }

class PhysicsSwitchOff : public ::testing::TestWithParam<SwitchOffCase> {};

TEST_P(PhysicsSwitchOff, RestingBodyFallsThroughUnderGravity) {
  const SwitchOffCase& c = GetParam();
  World w;
  w.build([&](World& world) {
    World::box(world.object("Floor", {0, -0.5f}), {10, 1});
    World::box(world.object("Pit", {0, -4}), {10, 2}, true);
    eng::GameObject& hero = world.object("Hero", {0, 0.52f});
    World::body(hero, BodyType::Dynamic);
    World::box(hero, {1, 1});
    if (c.heroHasFeetSensor) World::box(world.object("Feet", {0, 0.1f}, &hero), {0.8f, 0.1f}, true);
  });
  w.frames(20);
  // The resting hero settles slightly above the exact 0.5, as the solver leaves a small gap. This
  // must hold first, or the fall measured below wouldn't start from rest.
  ASSERT_NEAR(w.find("Hero").position().y, 0.515f, 0.01f);
  w.find(c.switchedOff).getComponent<eng::BoxCollider>()->setEnabled(false);
  w.frames(25);
  // Free fall from rest: the body kept its mass and weight.
  EXPECT_NEAR(w.rb("Hero").velocity().y, -kG * 25 * kStep, 0.05f);
  EXPECT_LT(w.find("Hero").position().y, -0.5f);
  // The first 25 frames measured the fall; these give the hero time to reach the pit, whose top is
  // at -3.
  w.frames(25);
  std::vector<std::string> heard = w.heard("trigger");
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, c.triggers);
}

// With just the feet sensor left, the sensor's object and the body's owner both hear each contact,
// while the floor and the pit hear only Feet, the object holding the collider.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsSwitchOff,
                         ::testing::Values(SwitchOffCase{"HeroBoxOffNothingLeft", false, "Hero", {}},
                                           SwitchOffCase{"HeroBoxOffOnlyFeetSensorLeft", true, "Hero",
                                                         {"Feet<-Floor", "Feet<-Pit", "Floor<-Feet", "Hero<-Floor",
                                                          "Hero<-Pit", "Pit<-Feet"}},
                                           SwitchOffCase{"FloorOff", false, "Floor", {"Hero<-Pit", "Pit<-Hero"}}),
                         [](const ::testing::TestParamInfo<SwitchOffCase>& info) { return info.param.label; });

TEST(PhysicsColliders, HiddenObjectsCollidersAreOffUntilShown) {
  World w;
  w.build([](World& world) {
    World::box(world.object("Floor", {0, -0.5f}), {10, 1});
    World::box(world.object("Zone", {0, 2}), {2, 2}, true);
    eng::GameObject& hero = world.object("Hero", {0, 5});
    World::body(hero, BodyType::Dynamic);
    World::box(hero, {1, 1});
  });
  w.find("Zone").setActive(false);
  // On its way from 5 to the floor the hero passes through the zone's place, y 1 to 3, so a
  // collider still active there would be heard.
  w.frames(100);
  EXPECT_EQ(w.count("Hero", "Zone", "trigger"), 0);
  EXPECT_NEAR(w.find("Hero").position().y, 0.515f, 0.01f);

  w.find("Floor").setActive(false);
  w.frames(10);
  EXPECT_LT(w.find("Hero").position().y, 0.3f);

  // The hero is put inside the zone while that is still hidden. Showing the zone around a body
  // already there must count as an entry.
  w.find("Hero").setPosition({0, 2, 0});
  w.find("Zone").setActive(true);
  w.frames(2);
  EXPECT_EQ(w.count("Hero", "Zone", "trigger"), 1);
  EXPECT_TRUE(w.allSound());
}

TEST(PhysicsBodies, HiddenBodyStaysPutAndMovesOnOnceShown) {
  World w;
  w.build([](World& world) {
    eng::GameObject& o = world.object("Drifter", {0, 0});
    World::body(o, BodyType::Kinematic, 1, {5, 0});
    World::box(o, {1, 1});
  });
  w.frames(10);
  const float x = w.find("Drifter").position().x;
  w.find("Drifter").setActive(false);
  w.frames(10);
  EXPECT_FLOAT_EQ(w.find("Drifter").position().x, x);
  w.find("Drifter").setActive(true);
  w.frames(10);
  // Only the ten frames after showing add distance. The velocity survived being hidden, and the
  // hidden frames aren't caught up.
  EXPECT_NEAR(w.find("Drifter").position().x, x + 5 * 10 * kStep, 1e-3f);
}

TEST(PhysicsBodies, SettingAPositionMovesTheBodyAndKeepsItsVelocity) {
  World w;
  w.build([](World& world) {
    eng::GameObject& o = world.object("Drifter", {0, 0});
    // A gravity factor of 0 leaves sideways motion as the only change, so y must stay where it is
    // put.
    World::body(o, BodyType::Dynamic, 0, {3, 0});
    World::box(o, {1, 1});
  });
  w.frames(5);
  w.find("Drifter").setPosition({10, 5, 2});
  EXPECT_NEAR(w.rb("Drifter").velocity().x, 3.0f, 1e-5f);
  w.frames(1);
  const eng::Vec3 p = w.find("Drifter").position();
  EXPECT_NEAR(p.x, 10 + 3 * kStep, 1e-4f);
  EXPECT_NEAR(p.y, 5, 1e-4f);
  // The simulation is flat, so z has to survive the step on the object itself.
  EXPECT_EQ(p.z, 2);
}

TEST(PhysicsBodies, ColliderWithoutBodyFollowsItsObjectAndItsParent) {
  World w;
  w.build([](World& world) {
    eng::GameObject& camera = world.object("Camera", {0, 0});
    // A child with a box but no body; it gets moved through its parent.
    World::box(world.object("Sweeper", {0, -6}, &camera), {10, 1}, true);
    eng::GameObject& shelf = world.object("Shelf", {0, 0});
    World::box(shelf, {2, 0.2f});
    eng::GameObject& platform = world.object("Platform", {20, 0});
    World::body(platform, BodyType::Kinematic);
    World::box(platform, {2, 0.2f});
    eng::GameObject& hero = world.object("Hero", {0, 20});
    World::body(hero, BodyType::Dynamic);
    World::box(hero, {1, 1});
  });
  // A static shelf moved under a falling hero catches it there.
  w.find("Shelf").setPosition({0, 10, 0});
  w.frames(100);
  // The shelf's centre is at 10 and it is 0.2 high, so its top is at 10.1. The hero's centre rests
  // 0.515 above that.
  EXPECT_NEAR(w.find("Hero").position().y, 10.1f + 0.515f, 0.01f);
  EXPECT_EQ(w.count("Hero", "Shelf", "collision"), 1);

  // The camera's child sweeps over the static shelf, then a kinematic platform.
  w.find("Camera").setPosition({0, 16, 0});
  // The sweeper is now at 16 - 6 = 10 and covers y 9.5 to 10.5, which takes in both the shelf and
  // the hero on it. Neither sweeper nor shelf has a Rigidbody, yet the pair must be reported.
  w.frames(2);
  EXPECT_EQ(w.count("Sweeper", "Shelf", "trigger"), 1);
  EXPECT_EQ(w.count("Sweeper", "Hero", "trigger"), 1);
  w.find("Camera").setPosition({20, 6, 0});
  w.frames(2);
  EXPECT_EQ(w.count("Sweeper", "Platform", "trigger"), 1);
  EXPECT_EQ(w.count("Platform", "Sweeper", "trigger"), 1);
  // Moving away from the shelf is no new entry, so its count stays at 1.
  EXPECT_EQ(w.count("Sweeper", "Shelf", "trigger"), 1);
}

TEST(PhysicsBodies, ColliderMovesOntoABodyAddedLaterOrAParentWithABody) {
  World w;
  w.build([](World& world) {
    World::box(world.object("Floor", {0, -0.5f}), {30, 1});
    World::box(world.object("Crate", {10, 5}), {1, 1});
    World::box(world.object("Hat", {-5, 5}), {0.5f, 0.5f}, true);
    World::box(world.object("Probe", {10, 2}), {1, 1}, true);
  });
  // A box without a Rigidbody still needs a body in the simulation, so four boxes make four.
  EXPECT_EQ(w.e.physics().bodyCount(), 4);
  w.frames(10);
  EXPECT_EQ(w.find("Crate").position().y, 5.0f);

  w.find("Crate").addComponent<eng::Rigidbody>();
  // The crate's box moves onto the new body and the one that held it goes, so the total is
  // unchanged. Parenting the hat then merges its box into the crate's body, leaving three.
  EXPECT_EQ(w.e.physics().bodyCount(), 4);
  w.find("Hat").setParent(&w.find("Crate"));
  w.find("Hat").setLocalPosition({0, 1, 0});
  EXPECT_EQ(w.e.physics().bodyCount(), 3);
  w.frames(100);
  EXPECT_NEAR(w.find("Crate").position().y, 0.515f, 0.01f);
  EXPECT_EQ(w.count("Crate", "Floor", "collision"), 1);
  // At rest the hat is at 1.515 and reaches up to 1.765, still inside the probe, which starts at
  // 1.5. It entered once and never left.
  EXPECT_EQ(w.count("Hat", "Probe", "trigger"), 1);
  EXPECT_EQ(w.count("Crate", "Probe", "trigger"), 2);  // its own box falling past, and the hat
  EXPECT_EQ(w.count("Probe", "Hat", "trigger"), 1);

  // Detached, the hat gets a body of its own again and keeps its place in the world. The crate is
  // then moved away, so a hat still tied to it would follow.
  w.find("Hat").setParent(nullptr);
  EXPECT_EQ(w.e.physics().bodyCount(), 4);
  w.find("Crate").setPosition({10, 5, 0});
  w.frames(30);
  EXPECT_NEAR(w.find("Hat").position().y, 1.515f, 0.01f);
}

TEST(PhysicsBodies, ChangedSettingsTakeEffectFromTheNextStep) {
  World w;
  w.build([](World& world) {
    eng::GameObject& o = world.object("Thing", {0, 0});
    World::body(o, BodyType::Dynamic, 0);
    World::box(o, {1, 1});
  });
  eng::Rigidbody& rb = w.rb("Thing");
  w.frames(5);
  EXPECT_EQ(rb.velocity().y, 0.0f);
  rb.gravityScale = 2;
  w.frames(5);
  EXPECT_NEAR(rb.velocity().y, -2 * kG * 5 * kStep, 1e-3f);
  rb.type = BodyType::Kinematic;
  rb.setVelocity({0, 1});
  w.frames(5);
  EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-5f);
  rb.type = BodyType::Dynamic;
  rb.mass = 4;
  // Changed settings reach the simulation with a step, so this frame has to come before the
  // impulse. After it, 8 / 4 adds 2 to the velocity, which has also lost one step of gravity at
  // twice the usual pull.
  w.frames(1);
  rb.addImpulse({0, 8});
  EXPECT_NEAR(rb.velocity().y, 1.0f - 2 * kG * kStep + 2.0f, 1e-3f);
}

TEST(PhysicsInterpolation, DrawPositionLiesBetweenTheLastTwoSteps) {
  World w;
  w.build([](World& world) {
    eng::GameObject& lift = world.object("Lift", {1, 2});
    World::body(lift, BodyType::Kinematic, 1, {0, 5});
    World::box(lift, {2, 0.2f});
    world.object("Rider", {1.5f, 3}, &lift);
    world.object("Loose", {7, 7});
  });
  eng::Physics& physics = w.e.physics();
  w.frames(3);
  const eng::GameObject& lift = w.find("Lift");
  const float y = lift.position().y;
  EXPECT_NEAR(y, 2 + 3 * 5 * kStep, 1e-4f);
  for (float alpha : {0.0f, 0.25f, 0.5f, 1.0f}) {
    SCOPED_TRACE(alpha);
    // Alpha 1 draws the newest step and alpha 0 the one before. At 5 units a second, alpha 0.25
    // lies three quarters of a step behind.
    const float lag = (1 - alpha) * 5 * kStep;
    EXPECT_NEAR(physics.drawPosition(lift, alpha).y, y - lag, 1e-4f);
    EXPECT_NEAR(physics.drawPosition(lift, alpha).x, 1, 1e-5f);
    // A child without a body trails by the same amount as its parent, so the two stay together on
    // screen. An object with no body in its line is drawn where it stands.
    EXPECT_NEAR(physics.drawPosition(w.find("Rider"), alpha).y, w.find("Rider").position().y - lag, 1e-4f);
    EXPECT_EQ(physics.drawPosition(w.find("Loose"), alpha), (eng::Vec3{7, 7, 0}));
  }

  // A teleport is drawn where it lands, not as a slide.
  w.find("Lift").setPosition({-4, 50, 0});
  // A teleport has to replace both remembered positions; otherwise alpha 0.5 would draw the lift
  // halfway between its old and new place.
  for (float alpha : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(physics.drawPosition(lift, alpha), (eng::Vec3{-4, 50, 0}));
  w.frames(1);
  // After one more step, alpha 0 means the position before that step, which is the landing place.
  EXPECT_NEAR(physics.drawPosition(lift, 0).y, 50, 1e-4f);
}

}  // namespace
