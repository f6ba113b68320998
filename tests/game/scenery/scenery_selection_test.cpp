/*
 * Checks which backdrop a stored theme brings into the run scene, when a backdrop scrolls, and how
 * turning and gliding objects move. The theme cases write a preference, load the scene and look
 * objects up by name, while the motion cases build small scenes by hand and step them. ScrollScene
 * joins a mover at a chosen height, a hero with a set velocity and a tiled sprite, whose texture
 * offset is the measured result. Preferences are written before the frames that depend on them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/scenery/active.h"
#include "game/scenery/cena02_move.h"
#include "game/scenery/flappy_move.h"
#include "game/scenery/rotate.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/scene_list.h"
#include "game/scenes/scenery_setup.h"
#include "game/state/pref_keys.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

using testsupport::TestEngine;

// A missing object counts as not shown, so a false result alone does not tell an absent object
// from an inactive one.
bool shown(eng::Engine& e, const char* name) {
  eng::GameObject* o = e.find(name);
  return o && o->activeInHierarchy();
}

struct Stored {
  std::optional<int> theme;  // none: the key was never written
  int entry;                 // the theme entry on show, -1 none
};

class ThemeOnShow : public ::testing::TestWithParam<Stored> {};

// The run scene shows the stored theme's entry alone, the far light of the first four, and
// always the plain sky under them; the other entries and lights are gone, never to be painted.
TEST_P(ThemeOnShow, TheStoredThemeAloneWithItsLight) {
  TestEngine t;
  // Written before the scene loads, so the load finds it. With no theme the key stays unwritten,
  // which is a different case from storing 0 even though both expect entry 0.
  if (GetParam().theme) t.engine.prefs().setInt(game::prefs::kCenario, *GetParam().theme);
  game::registerScenes(t.engine, {});
  ASSERT_TRUE(t.engine.loadSceneNow("Jogo"));
  t.frames(2);
  const int want = GetParam().entry;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shown(t.engine, game::scenery::kEntries[i]), i == want) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(t.engine, game::scenery::kLights[i]), i == want) << i;
  // The checks above also pass for objects that exist but are switched off, so existence is tested
  // separately. With want at -1 no index matches and every entry and light must be absent; with
  // want at 4 only the lights must all be absent, since their indices stop at 3.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t.engine.find(game::scenery::kEntries[i]) != nullptr, i == want) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.engine.find(game::scenery::kLights[i]) != nullptr, i == want) << i;
  EXPECT_TRUE(shown(t.engine, game::scenery::kPlainSky));
}

// Values outside 0 to 4 are not clamped to a neighbouring theme: 5, -1 and 1000 all give no entry,
// leaving the plain sky.
INSTANTIATE_TEST_SUITE_P(Prefs, ThemeOnShow,
                         ::testing::Values(Stored{std::nullopt, 0}, Stored{0, 0}, Stored{1, 1}, Stored{2, 2},
                                           Stored{3, 3}, Stored{4, 4}, Stored{5, -1}, Stored{-1, -1},
                                           Stored{1000, -1}));

TEST(Active, AThemeShownPastTheFourthEntryGetsNoBackdrop) {
  TestEngine t;
  eng::Engine& e = t.engine;
  auto& pairs = e.createObject("Pares").addComponent<game::Active>();
  std::vector<eng::GameObject*> themes, backs;
  for (int i = 0; i < 5; ++i) {
    themes.push_back(&e.createObject("Tema"));
    backs.push_back(&e.createObject("Fundo"));
    // Only the fifth theme is active and every backdrop starts off, so a backdrop found on after
    // the frame was switched on by the component.
    themes.back()->setActive(i == 4);
    backs.back()->setActive(false);
    pairs.CenA.push_back(themes.back()->ref());
    pairs.BackB.push_back(backs.back()->ref());
  }
  t.frames(1);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(backs[static_cast<std::size_t>(i)]->activeSelf()) << i;
}

// A stand-in character whose vertical speed the test sets, and a backdrop scrolled by a
// Cena02_Move sitting at a chosen height.
struct ScrollScene {
  // Members are initialised in the order they are declared: the engine first, then the objects
  // made from it, then the components on those objects. Reordering them would use references
  // before they are bound.
  TestEngine t;
  eng::Engine& e = t.engine;
  eng::GameObject& hero = e.createObject("Heroi");
  eng::Rigidbody& body = game::build::body(hero, eng::BodyType::Kinematic);
  eng::GameObject& back = e.createObject("Fundo");
  eng::Sprite& tile = back.addComponent<eng::Sprite>();
  game::Cena02_Move* move = nullptr;

  ScrollScene(float moverY, float heroY, float ts2) {
    hero.setTag("Play");
    hero.setPosition({0, heroY, 0});
    tile.tiled = true;
    eng::GameObject& marker = e.createObject("Rolagem");
    marker.setPosition({0, moverY, 0});
    // The mover sits on its own object and reaches the sprite through a reference, so the marker's
    // height can differ from the backdrop's.
    move = &marker.addComponent<game::Cena02_Move>();
    move->mr = back.refTo(&tile);
    move->Ts2 = ts2;
  }
  // Frames of exactly one fixed step each.
  void steps(int n) { t.frames(n, 0.02f); }
};

struct ScrollCase {
  const char* what;
  float moverY, heroY, ts2, vy;
  bool scrolls;
};

class BackdropScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(BackdropScroll, MovesOnlyInQualifyingSteps) {
  const ScrollCase& c = GetParam();
  ScrollScene s(c.moverY, c.heroY, c.ts2);
  // One step runs before the measurement, then speed and height are set again, so the 50 measured
  // steps start from the case's own values and the first step's effect stays out of the
  // difference.
  s.body.setVelocity({0, c.vy});
  s.steps(1);
  s.body.setVelocity({0, c.vy});
  s.hero.setPosition({0, c.heroY, 0});
  const float before = s.tile.textureOffset.y;
  s.steps(50);
  const float moved = s.tile.textureOffset.y - before;
  if (c.scrolls) {
    // 50 steps of 0.02 s make one second, so the offset must grow by kScrollSpeed itself. At 3 m/s
    // the hero could climb 3 m at most in that time, from 5 to 8, which is still under the mover
    // at 10.
    EXPECT_NEAR(moved, 50 * 0.02f * game::Cena02_Move::kScrollSpeed, 1e-5f) << c.what;
    EXPECT_FLOAT_EQ(s.move->speed, game::Cena02_Move::kScrollSpeed) << c.what;
  } else {
    EXPECT_EQ(moved, 0) << c.what;
    EXPECT_EQ(s.move->speed, 0) << c.what;
  }
}

// The character is held at its height (a kinematic body at 0 m/s upward would not rise), so
// only the speed sign and the heights decide.
INSTANTIATE_TEST_SUITE_P(Cases, BackdropScroll,
                         ::testing::Values(ScrollCase{"rising below the backdrop", 10, 5, 0, 3, true},
                                           ScrollCase{"falling", 10, 5, 0, -3, false},
                                           ScrollCase{"standing still", 10, 5, 0, 0, false},
                                           ScrollCase{"rising above the backdrop", 2, 5, 0, 3, false}));

TEST(BackdropScroll, TheOffsetStandsStillWhileFallingAndGrowsAgainOnTheWayUp) {
  // The mover at 100 stays far above the hero, who can rise only 2.5 m in half a second, and Ts2
  // starts below the hero's height of 0. That leaves the sign of the speed to decide.
  ScrollScene s(100, 0, -10);
  s.body.setVelocity({0, 5});
  s.steps(25);
  const float risen = s.tile.textureOffset.y;
  EXPECT_NEAR(risen, 25 * 0.02f * 0.005f, 1e-5f);
  s.body.setVelocity({0, -5});
  s.steps(25);
  // Compared exactly, not within a tolerance: a falling step must add nothing at all.
  EXPECT_EQ(s.tile.textureOffset.y, risen);
  // The height of the last advance follows the character.
  EXPECT_GT(s.move->Ts2, -10);
}

// The hero rises below the mover, a setup that scrolls with the preference unset, so the zero
// offset comes from reduced motion. The planet turns a quarter of a degree a frame: 40 frames give
// 10 degrees.
TEST(ReducedMotion, TheBackdropStaysPutAndPlanetsTurnAQuarterAsFast) {
  ScrollScene s(10, 5, 0);
  s.e.prefs().setInt(game::prefs::kMovimentoReduzido, 1);
  eng::GameObject& planet = s.e.createObject("Planeta");
  planet.addComponent<game::Rotate>();
  s.body.setVelocity({0, 3});
  s.steps(40);
  EXPECT_EQ(s.tile.textureOffset.y, 0);
  EXPECT_NEAR(planet.rotation(), 10, 1e-3f);
}

TEST(FlappyMove, KeepsGlidingAtItsSpeedAfterAKnock) {
  TestEngine t;
  eng::Engine& e = t.engine;
  // World gravity is on, so the zero vertical speed expected after each frame has to be kept up by
  // the component.
  e.physics().setGravity({0, -10});
  eng::GameObject& bird = e.createObject("Passaro");
  auto& body = game::build::body(bird, eng::BodyType::Dynamic, 1);
  game::build::box(bird, {0.5f, 0.5f}, false);
  bird.addComponent<game::Flappy_Move>().moveSpeed = 2;
  // A heavy ball thrown at it from the right.
  eng::GameObject& ball = e.createObject("Bola");
  ball.setPosition({1.2f, 0, 0});
  auto& ballBody = game::build::body(ball, eng::BodyType::Dynamic, 0);
  ballBody.mass = 50;
  game::build::box(ball, {0.5f, 0.5f}, false);
  ballBody.setVelocity({-8, 0});
  for (int i = 0; i < 30; ++i) {
    t.frames(1);
    EXPECT_FLOAT_EQ(body.velocity().x, 2) << i;
    EXPECT_FLOAT_EQ(body.velocity().y, 0) << i;
  }
  // The speed checks would also pass if the ball had missed. At 2 m/s the bird needs only a
  // quarter of a second to cover 0.5 m, so ending short of that shows the hit took place.
  EXPECT_LT(bird.position().x, 0.5f);  // the ball did knock it back
}

// The same 90 frames last 3 s, 1.5 s and 0.625 s, yet each must give 90 degrees. A turn scaled by
// elapsed time would give three different angles.
TEST(Rotate, TurnsOneDegreeAFrameWhateverTheFrameLength) {
  for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
    TestEngine t;
    eng::GameObject& planet = t.engine.createObject("Planeta");
    planet.addComponent<game::Rotate>();
    t.frames(90, dt);
    EXPECT_NEAR(planet.rotation(), 90, 1e-3f) << dt;
  }
}

}  // namespace
