/*
 * Contact callbacks that destroy, disable or hide objects while other contacts of the same step
 * may still be waiting, and physics bodies that go away with their objects in different orders.
 * Each test builds a small scene through World::build, runs whole fixed steps with frames(), then
 * checks the contact log and what is left of the scene. Three small components do the damage from
 * inside the callbacks, and allSound() tells whether a logged call reached a dead or hidden
 * receiver or involved a collider that was no longer live.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "physics_world.h"

namespace {

using eng::BodyType;
using physicstest::World;

// On a trigger entry: destroys whatever carries the other collider and switches its own colliders off.
struct Spender : eng::Component {
  int spent = 0;
  void onTriggerEnter(eng::Collider& other) override {
    ++spent;
    // Goes through bodyOwner() because the enemy's collider sits on a child ("Left.part"), while
    // the object that has to disappear is the enemy holding the body.
    engine().destroy(&other.bodyOwner());
    for (std::size_t i = 0; i < gameObject().componentCount(); ++i)
      if (auto* c = dynamic_cast<eng::Collider*>(&gameObject().component(i))) c->setEnabled(false);
  }
};

// On a collision: destroys the other object and switches off the collider that was hit.
struct Crusher : eng::Component {
  int crushed = 0;
  void onCollisionEnter(const eng::Collision& c) override {
    ++crushed;
    engine().destroy(c.other);
    c.collider->setEnabled(false);
  }
};

// On a trigger entry: hides its own object.
struct Shy : eng::Component {
  void onTriggerEnter(eng::Collider&) override { gameObject().setActive(false); }
};

// The bullet is 2 m wide and covers x -1 to 1, so it reaches both enemies (x -0.75 to -0.25 and
// 0.25 to 0.75) in the same step. The first call has to cancel the second.
TEST(PhysicsContactSafety, BulletSpentOnTheFirstOfTwoEnemiesItOverlaps) {
  World w;
  w.build([](World& world) {
    eng::GameObject& bullet = world.object("Bullet", {0, -3});
    World::body(bullet, BodyType::Kinematic, 1, {0, 20});
    World::box(bullet, {2, 0.5f}, true);
    bullet.addComponent<Spender>();
    for (float x : {-0.5f, 0.5f}) {
      eng::GameObject& enemy = world.object(x < 0 ? "Left" : "Right", {x, 0});
      World::body(enemy, BodyType::Kinematic);
      World::box(world.object(x < 0 ? "Left.part" : "Right.part", {x, 0}, &enemy), {0.5f, 0.5f}, true);
    }
  });
  w.frames(30);
  EXPECT_EQ(w.find("Bullet").getComponent<Spender>()->spent, 1);
  // Each comparison adds 1 for a missing enemy, so a sum of 1 means exactly one is gone, whichever
  // of the two was met first.
  EXPECT_EQ((w.e.find("Left") == nullptr) + (w.e.find("Right") == nullptr), 1);
  EXPECT_TRUE(w.allSound());
  EXPECT_EQ(w.count("Bullet", "Left.part", "trigger") + w.count("Bullet", "Right.part", "trigger"), 1);
}

// All three boxes start with their undersides 1.5 m above the floor's top, so they land in the
// same step. The first landing switches the floor off under the other two.
TEST(PhysicsContactSafety, PlatformCrushingOneOfSeveralLandingBodiesLetsTheRestFall) {
  World w;
  w.build([](World& world) {
    eng::GameObject& floor = world.object("Floor", {0, -0.5f});
    World::box(floor, {10, 1});
    floor.addComponent<Crusher>();
    for (int i = 0; i < 3; ++i) {
      eng::GameObject& box = world.object("Box" + std::to_string(i), {-2.0f + 2.0f * i, 2});
      World::body(box, BodyType::Dynamic);
      World::box(box, {1, 1});
    }
  });
  w.frames(100);
  int left = 0;
  for (int i = 0; i < 3; ++i)
    if (eng::GameObject* b = w.e.find("Box" + std::to_string(i))) {
      ++left;
      // A box still held up by the floor would rest at y 0.5.
      EXPECT_LT(b->position().y, -5.0f);
    }
  EXPECT_EQ(left, 2);
  EXPECT_TRUE(w.allSound());
  // Two boxes and the floor: it has no Rigidbody, yet counts as one body even with its collider
  // switched off.
  EXPECT_EQ(w.e.physics().bodyCount(), 3);
}

TEST(PhysicsContactSafety, HidingItselfInsideATriggerCallStopsFurtherCalls) {
  World w;
  w.build([](World& world) {
    eng::GameObject& coin = world.object("Coin", {0, 0});
    coin.addComponent<Shy>();
    World::box(coin, {1, 1}, true);
    for (float x : {-0.3f, 0.3f}) {
      eng::GameObject& hero = world.object(x < 0 ? "A" : "B", {x, 2});
      World::body(hero, BodyType::Dynamic);
      World::box(hero, {0.5f, 0.5f});
    }
  });
  w.frames(60);
  EXPECT_EQ(w.e.find("Coin"), nullptr);
  EXPECT_EQ(w.count("Coin", "A", "trigger") + w.count("Coin", "B", "trigger"), 1);
  // The heroes' side may stay silent, since the coin can be hidden before their turn comes; more
  // than one call would mean the hidden coin was still being met.
  EXPECT_LE(w.count("A", "Coin", "trigger") + w.count("B", "Coin", "trigger"), 1);
  EXPECT_TRUE(w.allSound());
}

struct TeardownCase {
  std::string label;
  bool childMadeFirst;  // the collider's object precedes its body's object
  bool viaSceneLoad;
};

void PrintTo(const TeardownCase& c, std::ostream* os) { *os << c.label; }

class PhysicsTeardown : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(PhysicsTeardown, BodiesAndFixturesGoWithTheirObjectsInAnyOrder) {
  const TeardownCase& c = GetParam();
  World w;
  w.e.scenes().add("Empty", 1, [](eng::Engine&) {});
  w.build([&](World& world) {
    World::box(world.object("Floor", {0, -0.5f}), {10, 1});
    eng::GameObject* part = c.childMadeFirst ? &world.object("Part", {0, 1}) : nullptr;
    eng::GameObject& hero = world.object("Hero", {0, 1});
    World::body(hero, BodyType::Dynamic);
    if (!part) part = &world.object("Part", {0, 1}, &hero);
    // A part made first is still a root object and only joins the hero here, before it gets its
    // collider. In the other cases it already is the hero's child.
    part->setParent(&hero);
    World::box(*part, {1, 1});
    World::box(world.object("Feet", {0, 0.5f}, part), {1, 0.1f}, true);
  });
  w.frames(30);
  // Hero and floor. The colliders on "Part" and "Feet" belong to the hero's body and add none of
  // their own.
  ASSERT_EQ(w.e.physics().bodyCount(), 2);
  ASSERT_EQ(w.count("Hero", "Floor", "collision"), 1);
  if (c.viaSceneLoad) {
    w.e.loadSceneNow("Empty");
  } else {
    w.e.destroy(&w.find("Hero"));
    w.frames(1);
  }
  // Loading the other scene takes the floor away too; destroying the hero leaves the floor's body.
  EXPECT_EQ(w.e.physics().bodyCount(), c.viaSceneLoad ? 0 : 1);
  w.frames(5);
  EXPECT_TRUE(w.allSound());
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTeardown,
                         ::testing::Values(TeardownCase{"BodyObjectFirstDestroyed", false, false},
                                           TeardownCase{"ColliderObjectFirstDestroyed", true, false},
                                           TeardownCase{"BodyObjectFirstSceneLoad", false, true},
                                           TeardownCase{"ColliderObjectFirstSceneLoad", true, true}),
                         [](const ::testing::TestParamInfo<TeardownCase>& info) { return info.param.label; });

}  // namespace
