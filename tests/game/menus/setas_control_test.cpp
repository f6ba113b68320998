/*
 * Checks that the on-screen arrows show in a run only while the steering preference is 1, and that
 * holding one moves the horizontal axis until it is released.
 */
#include <gtest/gtest.h>

#include "game/menus/setas_control.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

struct Arrows : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  void SetUp() override {
    game::registerScenes(e, {});
    e.loadSceneNow("Jogo");
  }
  // A frame of zero length lets the game read the preference just written without moving the run
  // on.
  eng::GameObject* arrows() {
    e.runFrame(0);
    return e.find("Setas");
  }
};

TEST_F(Arrows, ShowOnlyWhileSteeringIsByArrows) {
  for (int cont : {0, 2, -1}) {
    e.prefs().setInt(game::prefs::kCont, cont);
    EXPECT_EQ(arrows(), nullptr) << cont;
  }
  e.prefs().setInt(game::prefs::kCont, 1);
  EXPECT_NE(arrows(), nullptr);
  e.prefs().setInt(game::prefs::kCont, 0);  // changed on the pause panel: gone next frame
  EXPECT_EQ(arrows(), nullptr);
}

TEST_F(Arrows, HoldingAnArrowSteersUntilLetGo) {
  e.prefs().setInt(game::prefs::kCont, 1);
  // Calling arrows() first runs the frame that brings them up, before the right one is looked for.
  eng::GameObject* right = arrows() ? e.find("SetaDireita") : nullptr;
  ASSERT_NE(right, nullptr);
  const eng::Vec2 at = right->getComponent<eng::UiRect>()->canvasCenter();
  e.renderer().pointerDown(1, at);
  // Read with no frame between, so the axis must follow the pointer at once.
  EXPECT_EQ(e.input().axis("Horizontal"), 1.0f);
  e.renderer().pointerUp(1, at);
  EXPECT_EQ(e.input().axis("Horizontal"), 0.0f);
}

}  // namespace
