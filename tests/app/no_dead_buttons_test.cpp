// Every button a player can reach answers: pressing it changes what the screen shows (a
// panel, a scene, a setting, a message, the hero's path) or opens a page. The screens are
// played from a fresh start on each press and compared with the same frames unpressed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/ui.h"
#include "platform/services/leaderboard.h"
#include "platform/services/local_ads.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"
#include "support/screens.h"
#include "support/test_engine.h"

namespace {

using testsupport::runFrames;
using testsupport::Screen;
using testsupport::tapAt;

// What the player can see and what the game keeps: the scene, every piece of interface with
// its words, look and tint, where everything in the world is, the settings, pages opened.
std::string seen(eng::Engine& e, int pagesOpened) {
  std::ostringstream out;
  out << "scene " << e.scenes().active().id << ' ' << e.scenes().active().name << '\n';
  for (const eng::Renderer::UiNode& n : e.renderer().layout()) {
    const eng::GameObject& o = n.rect->gameObject();
    out << o.name() << ' ' << std::lround(n.center.x) << ' ' << std::lround(n.center.y);
    if (const auto* l = o.getComponent<eng::Label>()) out << " \"" << l->text << '"';
    if (const auto* i = o.getComponent<eng::Image>())
      out << ' ' << i->look.get() << ' ' << int(i->tint.r) << int(i->tint.g) << int(i->tint.b) << int(i->tint.a);
    if (n.button) out << (n.button->interactable ? " live" : " off");
    out << '\n';
  }
  for (const eng::Sprite* s : e.renderer().sprites()) {
    const eng::Vec3 p = s->gameObject().position();
    out << s->gameObject().name() << ' ' << std::lround(p.x * 100) << ' ' << std::lround(p.y * 100) << '\n';
  }
  for (const char* key : game::prefs::kAll) out << key << '=' << e.prefs().getInt(key) << '\n';
  out << "pages " << pagesOpened << '\n';
  return out.str();
}

// The screen after `after` frames, with the button at `press` (if any) pressed first.
struct Outcome {
  std::vector<std::string> buttons;  // name and action of each reachable one
  std::string seen;
};
Outcome play(const Screen& s, int press) {
  testsupport::TestEngine t(11);
  eng::Engine& e = t.engine;
  game::registerScenes(e, {});
  int pages = 0;
  e.services().setBrowser([&pages](const std::string&) { return ++pages, true; });
  s.setUp(e);
  Outcome o;
  const auto buttons = e.renderer().reachableButtons();
  for (const auto& b : buttons) o.buttons.push_back(b.button->gameObject().name() + " " + b.button->action);
  if (press >= 0) {
    const auto& b = buttons.at(static_cast<std::size_t>(press));
    if (b.button->onSwipe) {  // a surface a finger slides across
      e.renderer().pointerDown(0, b.center);
      e.renderer().pointerMove(0, b.center - eng::Vec2{300, 0});
      e.renderer().pointerUp(0, b.center - eng::Vec2{300, 0});
    } else if (b.button->action.starts_with("Horizontal.Hold")) {  // held, not tapped
      e.renderer().pointerDown(0, b.center);
      runFrames(e, 10);
      e.renderer().pointerUp(0, b.center);
    } else {
      tapAt(e, b.center);
    }
  }
  runFrames(e, 20);
  o.seen = seen(e, pages);
  return o;
}

// Choosing what is already chosen keeps it so, and shows it chosen: the steering option in
// force, the flag of the language in force, the dot of the page and the tab of the theme on show.
bool alreadyChosen(const std::string& button) {
  for (const char* name : {"OpcaoInclinarEscolhida ", "OpcaoSetasEscolhida ", "BandeiraBrasil ", "BandeiraEUA ",
                           "IrPagina0 ", "Aba0 "})
    if (button.starts_with(name)) return true;
  return false;
}

TEST(NoDeadButtons, EveryReachableButtonAnswers) {
  for (const Screen& s : testsupport::playerScreens()) {
    SCOPED_TRACE(s.name);
    const Outcome untouched = play(s, -1);
    ASSERT_FALSE(untouched.buttons.empty());
    for (std::size_t i = 0; i < untouched.buttons.size(); ++i) {
      if (alreadyChosen(untouched.buttons[i])) continue;
      // The developer's "+10000" (debug builds and --debug only) answers in the saved wallet,
      // which the start menu's card shows the next time it opens; players never see it.
      if (untouched.buttons[i].starts_with("AddMoedaTeste ")) continue;
      const Outcome pressed = play(s, static_cast<int>(i));
      ASSERT_EQ(pressed.buttons, untouched.buttons) << "the screen must come out the same every time";
      EXPECT_NE(pressed.seen, untouched.seen) << untouched.buttons[i] << " does nothing";
    }
  }
}

}  // namespace
