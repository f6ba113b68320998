#include <gtest/gtest.h>

#include "physics_world.h"

namespace {

using eng::BodyType;
using physicstest::World;

// A small circle trigger at the origin, on a kinematic body or a static one of its own.
eng::GameObject& target(World& w, bool kinematic) {
  eng::GameObject& o = w.object("Target", {0, 0});
  if (kinematic) World::body(o, BodyType::Kinematic, 0);
  auto& c = o.addComponent<eng::CircleCollider>();
  c.radius = 0.3f;
  c.isTrigger = true;
  return o;
}

// A thin trigger moving 1.2 m per step: its ends never overlap the target, its path may.
eng::GameObject& dart(World& w, float x, float fromY) {
  eng::GameObject& o = w.object("Dart", {x, fromY});
  World::body(o, BodyType::Kinematic, 0, {0, 60});
  World::box(o, {0.1f, 0.2f}, true);
  return o;
}

// Kinematic and static bodies are paired by our own test, along the path of the step.
TEST(SweptTriggers, AFastTriggerCrossingAnOutlineBetweenStepsIsHeardOnce) {
  struct Case {
    float x;    // the dart's path from the target's middle
    bool meets;
  };
  for (bool kinematic : {false, true})
    for (const Case c : {Case{0, true}, Case{0.2f, true}, Case{0.33f, true}, Case{0.38f, false}}) {
      World w;
      // Starts 1.8 m below: ends of steps at -0.6 and +0.6, both clear of the 0.3 m circle.
      w.build([&](World& world) {
        target(world, kinematic);
        dart(world, c.x, -1.8f);
      });
      w.frames(6);
      EXPECT_EQ(w.count("Target", "Dart", "trigger"), c.meets ? 1 : 0) << c.x << (kinematic ? " kinematic" : "");
      EXPECT_EQ(w.count("Dart", "Target", "trigger"), c.meets ? 1 : 0) << c.x;
      EXPECT_TRUE(w.allSound());
    }
}

// Placing an object somewhere is no motion: nothing between the old place and the new is met.
TEST(SweptTriggers, APlacementIsNotSwept) {
  World w;
  w.build([&](World& world) {
    target(world, true);
    eng::GameObject& d = dart(world, 0, -3);
    d.getComponent<eng::Rigidbody>()->setVelocity({0, 0});
  });
  w.frames(1);
  w.find("Dart").setPosition({0, 3, 0});
  w.frames(3);
  EXPECT_EQ(w.count("Target", "Dart", "trigger"), 0);
}

}  // namespace
