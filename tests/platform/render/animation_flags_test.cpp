/*
 * Animation flags: what a flag reads as, and how hiding its object resets it. A value that was set
 * wins over the default, and a flag with neither reads false. Hiding the object or its parent
 * drops the set values but keeps the defaults.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/render/animation_flags.h"
#include "support/test_engine.h"

namespace {

TEST(RenderAnimationFlags, HidingPutsEveryFlagBackToItsDefault) {
  struct Case {
    const char* what;
    std::function<void(eng::AnimationFlags&)> before;
    bool hideParent;  // else the object itself
    bool expected;    // "Dazed" after hiding and showing again
  };
  const Case cases[] = {
      {"a set flag without default reads false again", [](auto& f) { f.set("Dazed", true); }, false, false},
      {"a set flag returns to its default",
       [](auto& f) {
         // Default and set value differ, so the flag reads false before hiding and true after. A
         // reset that simply cleared everything to false would fail here.
         f.setDefault("Dazed", true);
         f.set("Dazed", false);
       },
       false, true},
      {"hiding an ancestor resets too", [](auto& f) { f.set("Dazed", true); }, true, false},
  };
  for (const Case& c : cases) {
    testsupport::TestEngine t;
    eng::GameObject& parent = t.engine.createObject("Parent");
    eng::GameObject& o = t.engine.createObject("Enemy", &parent);
    auto& flags = o.addComponent<eng::AnimationFlags>();
    c.before(flags);
    // The flag must start out different from the expected result, or the check after hiding would
    // pass without any reset.
    EXPECT_NE(flags.get("Dazed"), c.expected) << c.what << " (before hiding)";
    eng::GameObject& hidden = c.hideParent ? parent : o;
    hidden.setActive(false);
    hidden.setActive(true);
    EXPECT_EQ(flags.get("Dazed"), c.expected) << c.what;
  }
}

TEST(RenderAnimationFlags, FlagsReadWhatWasSetElseTheDefaultElseFalse) {
  testsupport::TestEngine t;
  auto& flags = t.engine.createObject("Player").addComponent<eng::AnimationFlags>();
  flags.setDefault("Blink", true);
  flags.set("Jump", true);
  EXPECT_TRUE(flags.get("Blink"));
  EXPECT_TRUE(flags.get("Jump"));
  EXPECT_FALSE(flags.get("Unknown"));
  // A flag set to false is not the same as one never set: it still overrides the default of true.
  flags.set("Blink", false);
  EXPECT_FALSE(flags.get("Blink"));
}

}  // namespace
