#include <gtest/gtest.h>

#include <ostream>

#include "game/scenes/jogo_templates.h"
#include "pickup_fixture.h"

namespace {

using pickuptest::Floating;

struct Kind {
  const char* name;
  eng::Template (*pickup)();
  int child;  // the character's child the pickup shows
};
void PrintTo(const Kind& c, std::ostream* os) { *os << c.name; }

class TakingPickups : public ::testing::TestWithParam<Kind> {};

// While an effect is up its pickups stay in the level; once it is over a fresh touch takes one.
TEST_P(TakingPickups, IgnoredWhileTheEffectIsUpAndTakenAfter) {
  const Kind k = GetParam();
  Floating s;
  ASSERT_FALSE(s.shown(k.child));

  eng::Ref<eng::GameObject> first = s.e.spawn(k.pickup(), {0, 0, 0})->ref();
  s.steps(1);
  EXPECT_FALSE(first) << "a touched pickup is taken";
  EXPECT_TRUE(s.shown(k.child));

  eng::Ref<eng::GameObject> second = s.e.spawn(k.pickup(), {0, 0, 0})->ref();
  s.steps(3);
  EXPECT_TRUE(second) << "touched while the effect is up";

  int frames = 0;
  while (s.shown(k.child) && frames < 200) {
    s.t.frames(1, 0.1f);
    ++frames;
  }
  ASSERT_FALSE(s.shown(k.child)) << "the effect never ended";
  EXPECT_TRUE(second) << "an overlap that began during the effect is no new touch";

  s.visit({3, 0, 0});
  EXPECT_FALSE(second);
  EXPECT_TRUE(s.shown(k.child));
}

// Two pickups of one kind touched in the same step: one is used, the other stays for later.
TEST_P(TakingPickups, TwoTouchedAtOnceUseOnlyOne) {
  const Kind k = GetParam();
  Floating s;
  eng::Ref<eng::GameObject> a = s.e.spawn(k.pickup(), {-0.2f, 0, 0})->ref();
  eng::Ref<eng::GameObject> b = s.e.spawn(k.pickup(), {0.2f, 0, 0})->ref();
  s.steps(1);
  EXPECT_TRUE(s.shown(k.child));
  EXPECT_NE(static_cast<bool>(a), static_cast<bool>(b));
}

// Each pickup gives its own effect and no other.
TEST_P(TakingPickups, ShowsOnlyItsOwnEffect) {
  const Kind k = GetParam();
  Floating s;
  s.e.spawn(k.pickup(), {0, 0, 0});
  s.steps(1);
  for (int child : {0, 1, 3}) EXPECT_EQ(s.shown(child), child == k.child) << "child " << child;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TakingPickups,
                         ::testing::Values(Kind{"Booster", &game::templates::spring, 0},
                                           Kind{"Shield", &game::templates::trampoline, 1},
                                           Kind{"Gun", &game::templates::propeller, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
