/*
 * Checks which scenes and objects exist at each point of the engine's life. Scene loads asked for
 * during a frame and destroys both wait for the frame's end, so the tests look before and after
 * running frames. Lookups by name or tag, scene handles and weak refs are the means of seeing what
 * is left. Template spawning, parenting and the random draws are tested here too.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "support/test_engine.h"

namespace {

// Asks for a scene load during its update and notes whether its late update still ran.
struct Loader : eng::Component {
  std::string target;
  bool* lateRan = nullptr;
  void update() override { engine().scenes().load(target); }
  void lateUpdate() override { *lateRan = true; }
};

struct Scenes : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  bool lateRan = false;
  // Registers the two scenes without loading either; each test chooses which one to start in.
  void SetUp() override {
    e.scenes().add("Menu", 0, [&](eng::Engine& en) {
      auto& l = en.createObject("menuThing").addComponent<Loader>();
      l.target = "Jogo";
      l.lateRan = &lateRan;
    });
    e.scenes().add("Jogo", 1, [](eng::Engine& en) { en.createObject("runThing"); });
  }
};

TEST_F(Scenes, LoadRequestedDuringAFrameTakesEffectAfterItsWork) {
  e.loadSceneNow("Menu");
  const eng::SceneHandle menu = e.scenes().active();
  e.runFrame(0.016f);
  EXPECT_TRUE(lateRan);
  EXPECT_EQ(e.scenes().active().name, "Jogo");
  EXPECT_EQ(e.scenes().active().buildIndex, 1);
  EXPECT_FALSE(e.scenes().active() == menu);
  EXPECT_NE(e.find("runThing"), nullptr);
  EXPECT_EQ(e.find("menuThing"), nullptr);
}

TEST_F(Scenes, HandlesLookUpOnlyLoadedScenes) {
  e.loadSceneNow("Jogo");
  EXPECT_TRUE(e.scenes().byName("Jogo") == e.scenes().active());
  EXPECT_FALSE(e.scenes().byName("Menu").valid());
  // load() tells whether the scene is registered. The unknown name and index 7 are refused and
  // change nothing; index 0 is Menu, which the next frame brings in.
  EXPECT_FALSE(e.scenes().load("Nowhere"));
  EXPECT_FALSE(e.scenes().load(7));
  EXPECT_TRUE(e.scenes().load(0));
  e.runFrame(0);
  EXPECT_EQ(e.scenes().active().name, "Menu");
  // A reload is a new scene: an old handle no longer matches.
  const eng::SceneHandle first = e.scenes().active();
  e.loadSceneNow("Menu");
  EXPECT_FALSE(first == e.scenes().active());
}

TEST_F(Scenes, KeptObjectSurvivesLoadsAndTimeScaleIsKept) {
  e.loadSceneNow("Jogo");
  eng::GameObject& keeper = e.createObject("Music");
  keeper.setTag("Keep");
  e.keepAcrossLoads(&keeper);
  e.clock().setTimeScale(0);
  // Reloads the scene the keeper was made in. The same address afterwards shows that the object
  // itself stayed, not that a new one was built.
  e.loadSceneNow("Jogo");
  EXPECT_EQ(e.find("Music"), &keeper);
  EXPECT_EQ(e.findWithTag("Keep"), &keeper);
  EXPECT_EQ(e.clock().timeScale(), 0.0f);
}

TEST(Objects, DelayedDestroyTakesChildrenAndEmptiesWeakRefs) {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  eng::GameObject& parent = e.createObject("P");
  eng::GameObject& child = e.createObject("C", &parent);
  // Once the objects go, the plain references dangle; the weak refs turn false instead, so only
  // they are read after the frames.
  eng::Ref<eng::GameObject> p = parent.ref(), c = child.ref();
  e.destroy(&parent, 0.5f);
  t.frames(20, 0.02f);  // 0.4 s of game time
  EXPECT_TRUE(p && c);
  t.frames(6, 0.02f);   // past 0.5 s
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_EQ(e.liveObjectCount(), 0u);
}

TEST(Objects, DestroyNowLeavesTheObjectUntilTheFrameEnds) {
  testsupport::TestEngine t;
  eng::GameObject& o = t.engine.createObject("O");
  o.setTag("Plat");
  eng::Ref<eng::GameObject> r = o.ref();
  // With no delay given, the object leaves the tag counts at once, but its memory lasts until a
  // frame ends, even one of zero length.
  t.engine.destroy(&o);
  EXPECT_TRUE(r);                                  // still there this frame
  EXPECT_EQ(t.engine.countWithTag("Plat"), 0);     // but no longer counted
  t.engine.runFrame(0);
  EXPECT_FALSE(r);
}

TEST(Objects, CountsOnlyActiveTaggedObjects) {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  eng::GameObject& holder = e.createObject("holder");
  // p0 and p1 go under the holder and the other three are roots, so hiding the holder takes the
  // count from 5 to 3.
  for (int i = 0; i < 5; ++i) e.createObject("p" + std::to_string(i), i < 2 ? &holder : nullptr).setTag("Plat");
  // Tags match whole: "Plat2" must not count as "Plat".
  e.createObject("q").setTag("Plat2");
  EXPECT_EQ(e.countWithTag("Plat"), 5);
  holder.setActive(false);
  EXPECT_EQ(e.countWithTag("Plat"), 3);
  EXPECT_EQ(e.findAllWithTag("Plat").size(), 3u);
  e.findAllWithTag("Plat")[0]->setTag("Obj");
  EXPECT_EQ(e.countWithTag("Plat"), 2);
}

TEST(Objects, SpawnNamesCopiesAndReparentingKeepsTheWorldPosition) {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  eng::Template plat{"Spring", [](eng::GameObject& o) { o.setRotation(30); }};
  eng::GameObject* a = e.spawn(plat, {2, 3, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "Spring(Clone)");
  // The copy takes its placement from the spawn call, so the 30 degrees set by the template's
  // builder do not last.
  EXPECT_EQ(a->rotation(), 0.0f);
  eng::GameObject& base = e.createObject("base");
  base.setPosition({1, 1, 0});
  // The world position is kept by working out a new local offset: (2,3,0) less (1,1,0) is (1,2,0).
  // With the base at (1,5,0) that gives (2,7,0).
  a->setParent(&base);
  EXPECT_EQ(a->position(), (eng::Vec3{2, 3, 0}));
  base.setPosition({1, 5, 0});
  EXPECT_EQ(a->position(), (eng::Vec3{2, 7, 0}));
  EXPECT_EQ(base.child(0), a);
}

TEST(Random, DrawsStayInTheirBounds) {
  eng::Random r;
  r.seed(3);
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 7000; ++i) {
    // For whole numbers the upper bound is left out, so this draws 1 to 7 and n - 1 fits the seven
    // counters.
    const int n = r.range(1, 8);
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 8);
    ++seen[n - 1];
  }
  for (int c : seen) EXPECT_GT(c, 800);  // each of the seven comes about 1000 times
  for (int i = 0; i < 5000; ++i) {
    const float f = r.range(2.0f, -3.0f);  // reversed bounds draw between them
    ASSERT_GE(f, -3.0f);
    ASSERT_LE(f, 2.0f);
  }
  // An empty range gives its bound back.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
}

}  // namespace
