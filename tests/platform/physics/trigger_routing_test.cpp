/*
 * Who hears a trigger entry, for pairs of dynamic, kinematic and static bodies with the collider
 * on the body's object or on a child. Each case describes two parties; place() turns them into
 * objects, the world runs long enough for them to meet, and the logged trigger calls are compared
 * with the expected list. Objects made through World::object log what they hear, so a missing,
 * extra or repeated call shows up as a difference.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <optional>

#include "physics_world.h"

namespace {

using eng::BodyType;
using physicstest::World;

// One party of a contact: an object "<name>" with an optional body, and its collider on
// itself or on a child "<name>.part".
struct Party {
  std::string name;
  std::optional<BodyType> body;  // none: the collider's own static body
  bool onChild = false;
  bool trigger = false;
  eng::Vec2 at{};
  eng::Vec2 velocity{};
  float gravityScale = 1;
};

struct RoutingCase {
  std::string label;
  Party a, b;
  // A collider on a child gives its party two receivers, the child and the body's owner. The name
  // after the arrow is the object holding the other collider, as in "Floor<-Hero.part", not its
  // body's owner.
  std::vector<std::string> expected;  // "receiver<-other", each exactly once
};

void PrintTo(const RoutingCase& c, std::ostream* os) { *os << c.label; }

void place(World& w, const Party& p) {
  eng::GameObject& owner = w.object(p.name, p.at);
  // The body comes before the collider, so the collider finds it already there, on its own object
  // or on the parent.
  if (p.body) World::body(owner, *p.body, p.gravityScale, p.velocity);
  eng::GameObject& holder = p.onChild ? w.object(p.name + ".part", p.at, &owner) : owner;
  World::box(holder, {1, 1}, p.trigger);
}

class PhysicsTriggers : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(PhysicsTriggers, BothPartiesAndTheirBodyOwnersHearTheEntryOnce) {
  const RoutingCase& c = GetParam();
  World w;
  w.build([&](World& world) {
    place(world, c.a);
    place(world, c.b);
  });
  // 2.4 s at 0.02 s a step. The 1 m boxes touch once their centres are 1 m apart: the platform
  // coming from x -3 at 4 m/s covers those 2 m in 0.5 s, then passes through and out again without
  // a second entry.
  w.frames(120);
  std::vector<std::string> heard = w.heard("trigger");
  std::vector<std::string> expected = c.expected;
  // The order of the calls is left open, so both lists are sorted. Duplicates stay in, and a call
  // heard twice fails the comparison.
  std::sort(heard.begin(), heard.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(heard, expected);
  // Every case has at least one trigger, so no pair may be reported as a solid hit.
  EXPECT_TRUE(w.heard("collision").empty());
  EXPECT_TRUE(w.allSound());
}

// The moving targets stay in reach until they are met: the enemy drifts only about 0.17 m before
// the bullet gets to it, and the platform under the falling hero needs 2 s to drift a box's width.
// The drifter has no gravity and so waits at y 0 for the sweeper.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTriggers,
    ::testing::Values(
        RoutingCase{"DynamicBodyFallsThroughStaticTrigger",
                    {"Faller", BodyType::Dynamic, false, false, {0, 3}},
                    {"Zone", std::nullopt, false, true, {0, 0}},
                    {"Faller<-Zone", "Zone<-Faller"}},
        RoutingCase{"ChildTriggerReportsToItsObjectAndToTheBodyOwner",
                    {"Hero", BodyType::Dynamic, true, true, {0, 3}},
                    {"Floor", std::nullopt, false, false, {0, 0}},
                    {"Hero.part<-Floor", "Hero<-Floor", "Floor<-Hero.part"}},
        RoutingCase{"TriggerMeetsTriggerOnAStaticBodysChild",
                    {"Faller", BodyType::Dynamic, false, true, {0, 3}},
                    {"Post", BodyType::Static, true, true, {0, 0}},
                    {"Faller<-Post.part", "Post.part<-Faller", "Post<-Faller"}},
        RoutingCase{"KinematicTriggerSweepsAGravityFreeDynamicBody",
                    {"Sweeper", BodyType::Kinematic, false, true, {-3, 0}, {6, 0}},
                    {"Drifter", BodyType::Dynamic, false, false, {0, 0}, {}, 0},
                    {"Sweeper<-Drifter", "Drifter<-Sweeper"}},
        RoutingCase{"KinematicBulletHitsKinematicEnemyTrigger",
                    {"Bullet", BodyType::Kinematic, false, true, {0, -3}, {0, 12}},
                    {"Enemy", BodyType::Kinematic, true, true, {0, 0}, {1, 0}},
                    {"Bullet<-Enemy.part", "Enemy.part<-Bullet", "Enemy<-Bullet"}},
        RoutingCase{"KinematicPlatformReachesStaticEdgeMarker",
                    {"Platform", BodyType::Kinematic, false, false, {-3, 0}, {4, 0}},
                    {"Edge", std::nullopt, false, true, {0, 0}},
                    {"Platform<-Edge", "Edge<-Platform"}},
        RoutingCase{"KinematicEnemyReachesKinematicEdgeMarker",
                    {"Enemy", BodyType::Kinematic, true, false, {3, 0}, {-4, 0}},
                    {"Edge", BodyType::Kinematic, false, true, {0, 0}},
                    {"Enemy.part<-Edge", "Enemy<-Edge", "Edge<-Enemy.part"}},
        RoutingCase{"StaticTriggerOnAStaticBodyMeetsKinematicMover",
                    {"Mover", BodyType::Kinematic, false, false, {0, 3}, {0, -5}},
                    {"Marker", BodyType::Static, false, true, {0, 0}},
                    {"Mover<-Marker", "Marker<-Mover"}},
        RoutingCase{"CharacterFallsOntoPickupRidingAKinematicPlatform",
                    {"Hero", BodyType::Dynamic, false, false, {0, 4}},
                    {"Platform", BodyType::Kinematic, true, true, {0, 0}, {0.5f, 0}},
                    {"Hero<-Platform.part", "Platform.part<-Hero", "Platform<-Hero"}}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return info.param.label; });

}  // namespace
