#include <gtest/gtest.h>

#include <vector>

#include "game/level/gerar_plat.h"
#include "game/level/plataforma.h"
#include "game/run/tags.h"
#include "support/run_fixture.h"

namespace {

using testsupport::GeneratorScene;

// A platform template with the request component, placed by hand.
eng::Template requester(const char* name, const char* tag) {
  return {name, [tag](eng::GameObject& o) {
            o.setTag(tag);
            o.addComponent<game::Plataforma>();
          }};
}

struct Requests : ::testing::Test {
  GeneratorScene s{21, true};
  void SetUp() override {
    s.e.runFrame(0);  // the generator places its ten; they start next frame
    s.e.runFrame(0);
  }
  // The threshold is the bottom of the view: the camera's y plus its lower-left y (-8).
  eng::GameObject* place(const char* name, const char* tag, float y) {
    eng::GameObject* o = s.e.spawn(requester(name, tag), {0, y, 0});
    s.e.runFrame(0);  // its first frame: the threshold is fixed
    return o;
  }
  float currentY() const { return s.gen->Current_Y; }
};

TEST_F(Requests, ExactlyAtTheThresholdDoesNotRequestAHairBelowDoesOnce) {
  place("Amarela", game::tags::kPlat, -8.0f);
  const float y = currentY();
  s.e.runFrame(0);
  EXPECT_EQ(currentY(), y);

  place("Amarela", game::tags::kPlat, -8.001f);
  EXPECT_GT(currentY(), y);
  const float after = currentY();
  for (int i = 0; i < 5; ++i) s.e.runFrame(0);
  EXPECT_EQ(currentY(), after);  // once only
}

TEST_F(Requests, ExtraPlatformsAndPickupsNeverRequest) {
  const float y = currentY();
  for (const char* name : {"PlatAzulEscuroVariant", "Spring", "Trampoline", "Propeller"}) place(name, "Plat", -20);
  s.e.runFrame(0);
  EXPECT_EQ(currentY(), y);
  place("Verde", game::tags::kPlat2, -20);  // a strong platform asks like any other
  EXPECT_GT(currentY(), y);
}

TEST_F(Requests, TheCapStopsRequestsAndIsReadOncePerFrame) {
  // Fill up to 21 ordinary platforms far above so they never request.
  while (s.e.countWithTag(game::tags::kPlat) < 21)
    s.e.spawn(requester("Amarela", game::tags::kPlat), {0, 500, 0});
  s.e.runFrame(0);
  const float y = currentY();
  s.e.spawn(requester("Amarela", game::tags::kPlat2), {0, -20, 0});
  s.e.spawn(requester("Amarela", game::tags::kPlat2), {0, -21, 0});
  s.e.runFrame(0);
  s.e.runFrame(0);
  EXPECT_EQ(currentY(), y);

  // Down to 20: both waiting platforms ask in the same frame, though the first
  // request pushes the count back over 20.
  s.e.destroy(s.e.findAllWithTag(game::tags::kPlat).back());
  s.e.runFrame(0);  // the removal lands at the end of this frame
  s.e.runFrame(0);
  EXPECT_GT(currentY(), y + 2 * 1.5f - 1e-3f);
}

// However it goes (an exploding platform blown up in view, one cleared within a long
// frame), a platform that had not asked asks as it is removed, once; one that had asked,
// and the copies that never ask, add nothing.
TEST_F(Requests, APlatformRemovedBeforeItAskedAsksAsItGoesOnce) {
  struct Case {
    const char* name;
    const char* tag;
    float y;  // above the threshold: not yet asked; below: already asked
    bool asks;
  };
  const Case cases[] = {
      {"Amarela", game::tags::kPlat, 2, true},   {"Verde", game::tags::kPlat2, 2, true},
      {"Amarela", game::tags::kPlat, -20, false}, {"PlatAzulEscuroVariant", game::tags::kPlat, 2, false},
      {"Spring", game::tags::kTramp, 2, false},
  };
  for (const Case& c : cases) {
    eng::GameObject* o = place(c.name, c.tag, c.y);
    const float y = currentY();
    s.e.destroy(o);
    EXPECT_EQ(currentY() > y, c.asks) << c.name << " at " << c.y;
    if (c.asks) EXPECT_LE(currentY(), y + 1.8f + 1e-3f) << c.name;  // one placement
    const float after = currentY();
    for (int i = 0; i < 3; ++i) s.e.runFrame(0);
    EXPECT_EQ(currentY(), after) << c.name << " at " << c.y;
  }
}

// The cap still holds for a platform removed while it forbids requests: the generator keeps
// the request and makes it once the cap allows.
TEST_F(Requests, ARemovalUnderTheCapIsMadeOnceTheCapAllows) {
  std::vector<eng::GameObject*> filler;
  while (s.e.countWithTag(game::tags::kPlat) < 21)
    filler.push_back(s.e.spawn(requester("Amarela", game::tags::kPlat), {0, 500, 0}));
  eng::GameObject* strong = place("Verde", game::tags::kPlat2, 2);  // not counted by the cap
  const float y = currentY();
  s.e.destroy(strong);
  s.e.runFrame(0);
  s.e.runFrame(0);
  EXPECT_EQ(currentY(), y);

  s.e.destroy(filler.back());  // itself removed before it asked: its request waits too
  s.e.runFrame(0);
  s.e.runFrame(0);
  EXPECT_GE(currentY(), y + 2 * 1.5f - 1e-3f);
  EXPECT_LE(currentY(), y + 2 * 1.8f + 1e-3f);
}

}  // namespace
