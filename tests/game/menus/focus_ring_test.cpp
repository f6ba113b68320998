#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/scenes/menu_scene.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scene_list.h"
#include "platform/input/input.h"
#include "platform/render/focus_walk.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/sdl/sdl_input.h"
#include "support/test_engine.h"

namespace {

using Move = eng::Input::FocusMove;

struct FocusRing : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  void SetUp() override { game::registerScenes(e, {}); }

  void key(SDL_Scancode code, bool down = true, bool up = true) {
    SDL_Event k{};
    k.key.keysym.scancode = code;
    if (down) {
      k.type = SDL_KEYDOWN;
      eng::handleSdlEvent(e.input(), k);
    }
    if (up) {
      k.type = SDL_KEYUP;
      eng::handleSdlEvent(e.input(), k);
    }
    e.runFrame(1.0f / 60);
  }
  // The buttons the ring may rest on now.
  std::set<const eng::Button*> focusable() {
    std::set<const eng::Button*> out;
    for (const auto& b : e.renderer().reachableButtons())
      if (b.button->focusable && b.button->onClick) out.insert(b.button);
    return out;
  }
  std::string name(const eng::Button* b) { return b ? b->gameObject().name() : "(none)"; }

  // Tab visits every focusable button once before coming back, and from where the ring
  // starts the arrows alone reach every one of them too.
  void expectEveryButtonReached(const std::string& where) {
    const std::set<const eng::Button*> all = focusable();
    ASSERT_FALSE(all.empty()) << where;
    key(SDL_SCANCODE_TAB);
    const eng::Button* first = e.renderer().focusedButton();
    ASSERT_NE(first, nullptr) << where;
    std::set<const eng::Button*> seen{first};
    for (std::size_t i = 0; i < all.size(); ++i) {
      key(SDL_SCANCODE_TAB);
      seen.insert(e.renderer().focusedButton());
    }
    EXPECT_EQ(seen, all) << where << ": Tab walks them all";
    EXPECT_EQ(e.renderer().focusedButton(), first) << where << ": and comes round";

    // The arrows, followed from the first button over the same rectangles the ring uses.
    std::vector<const eng::Button*> buttons;
    std::vector<eng::focus_walk::Target> targets;
    for (const auto& b : e.renderer().reachableButtons())
      if (all.count(b.button)) {
        buttons.push_back(b.button);
        targets.push_back({b.center, b.size});
      }
    std::set<int> reachedAt{static_cast<int>(std::find(buttons.begin(), buttons.end(), first) - buttons.begin())};
    std::vector<int> todo(reachedAt.begin(), reachedAt.end());
    while (!todo.empty()) {
      const int from = todo.back();
      todo.pop_back();
      for (auto move : {Move::Up, Move::Down, Move::Left, Move::Right})
        if (int to = eng::focus_walk::step(targets, from, move); reachedAt.insert(to).second) todo.push_back(to);
    }
    std::set<const eng::Button*> reached;
    for (int i : reachedAt) reached.insert(buttons[static_cast<std::size_t>(i)]);
    for (const eng::Button* b : all) EXPECT_TRUE(reached.count(b)) << where << ": arrows never reach " << name(b);
  }
};

TEST_F(FocusRing, EveryButtonOfEveryScreenBetweenRunsIsReachedByKeys) {
  for (const auto& entry : game::scenes::kBuildOrder) {
    if (!e.scenes().has(entry.name) || std::string(entry.name) == game::scenes::kJogo ||
        std::string(entry.name) == game::scenes::kAbertura)
      continue;
    ASSERT_TRUE(e.loadSceneNow(entry.name));
    t.frames(3);
    expectEveryButtonReached(entry.name);
  }
}

TEST_F(FocusRing, TheRunsPanelsAreWalkedAndTheRunItselfIsLeftToTheArrows) {
  ASSERT_TRUE(e.loadSceneNow(game::scenes::kJogo));
  t.frames(3);
  EXPECT_TRUE(focusable().empty()) << "while playing, the arrows steer and the ring stays away";
  key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(e.renderer().focusedButton(), nullptr);
  key(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(e.clock().timeScale(), 0.0f) << "Escape pauses";
  expectEveryButtonReached("pause panel");
}

TEST_F(FocusRing, EnterPressesTheFocusedButtonAndATapHidesTheRing) {
  ASSERT_TRUE(e.loadSceneNow(game::scenes::kMenu));
  t.frames(3);
  key(SDL_SCANCODE_DOWN);
  const eng::Button* focused = e.renderer().focusedButton();
  ASSERT_NE(focused, nullptr);
  e.renderer().pointerDown(0, {-100, -100});
  e.renderer().pointerUp(0, {-100, -100});
  e.runFrame(1.0f / 60);
  EXPECT_EQ(e.renderer().focusedButton(), nullptr) << "a tap hides the ring";

  // Back to the play button, the start menu's largest, and in.
  key(SDL_SCANCODE_RETURN, true, false);
  const eng::Button* play = e.renderer().focusedButton();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(name(play), game::menu::kPlayButton);
  EXPECT_TRUE(play->pressed()) << "held while Enter is down";
  key(SDL_SCANCODE_RETURN, false, true);
  t.frames(2);
  EXPECT_EQ(e.scenes().active().name, game::scenes::kJogo);
}

// Pressing one of an on/off pair swaps it for its partner in the same place: the ring
// stays there, so a second Enter toggles back instead of reaching another button; and when
// the panel closes the ring goes back to the button that opened it.
TEST_F(FocusRing, TheRingStaysOnAToggledPairAndReturnsToThePanelsOpener) {
  ASSERT_TRUE(e.loadSceneNow(game::scenes::kMenu));
  t.frames(3);
  key(SDL_SCANCODE_TAB);
  for (int i = 0; i < 12 && name(e.renderer().focusedButton()) != "BotaoConfig"; ++i) key(SDL_SCANCODE_TAB);
  ASSERT_EQ(name(e.renderer().focusedButton()), "BotaoConfig");
  key(SDL_SCANCODE_RETURN);
  t.frames(1);
  for (int i = 0; i < 12 && name(e.renderer().focusedButton()) != "MusicaLigada"; ++i) key(SDL_SCANCODE_TAB);
  ASSERT_EQ(name(e.renderer().focusedButton()), "MusicaLigada");
  key(SDL_SCANCODE_RETURN);
  t.frames(1);
  EXPECT_EQ(name(e.renderer().focusedButton()), "MusicaDesligada") << "the partner in the same place";
  key(SDL_SCANCODE_RETURN);
  t.frames(1);
  EXPECT_EQ(name(e.renderer().focusedButton()), "MusicaLigada");
  key(SDL_SCANCODE_ESCAPE);
  t.frames(1);
  EXPECT_EQ(name(e.renderer().focusedButton()), "BotaoConfig") << "back on the opener";
}

// Tab walks the skin shop's buttons in reading order, top to bottom and left to right
// within a row, and the swipe area under the cards is never one of them.
TEST_F(FocusRing, TheSkinShopIsWalkedInReadingOrderOverButtonsOnly) {
  ASSERT_TRUE(e.loadSceneNow(game::scenes::kLoja));
  t.frames(3);
  const std::set<const eng::Button*> all = focusable();
  for (const auto& b : e.renderer().reachableButtons())
    if (all.count(b.button)) EXPECT_LT(b.size.x * b.size.y, 1080.0f * 1920 / 4) << name(b.button) << " is the page";
  key(SDL_SCANCODE_TAB);
  std::vector<eng::Vec2> centres;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const eng::Button* f = e.renderer().focusedButton();
    ASSERT_NE(f, nullptr);
    centres.push_back(f->gameObject().getComponent<eng::UiRect>()->canvasCenter());
    key(SDL_SCANCODE_TAB);
  }
  // Canvas y grows upwards: reading order climbs back up only once, where it comes round
  // from the last button to the first.
  int upward = 0;
  for (std::size_t i = 1; i < centres.size(); ++i)
    if (centres[i].y > centres[i - 1].y + 60) ++upward;
  EXPECT_LE(upward, 1) << "Tab wanders up and down the shop";
}

}  // namespace
