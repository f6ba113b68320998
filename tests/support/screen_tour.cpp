/*
 * Builds a list of named game screens, each paired with a function that loads a scene by name,
 * runs a few frames and taps its way to the wanted panel. prepareForTour has to run on an engine
 * before an entry is opened on it, since it registers the scenes that the entries load. Entries
 * hold no engine of their own, so one list serves engine after engine.
 */
#include "support/screen_tour.h"

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/scenes/initial_records.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "game/state/record_keeping.h"
#include "platform/storage/prefs.h"
#include "support/screens.h"
#include "support/ui_tap.h"

namespace testsupport {
namespace {

constexpr float kFrame = 1.0f / 60;

void frames(eng::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.runFrame(kFrame);
}

void load(eng::Engine& e, const char* scene, int settle = 3) {
  e.loadSceneNow(scene);
  frames(e, settle);
}

void tap(eng::Engine& e, const char* button, int settle = 2) {
  tapButton(e, button);
  frames(e, settle);
}

// The lambda copies the vector but only the pointers inside it, so the scene and button names must
// outlive the tour, as literals and constants do. Settings plus two page turns takes 3 + 3 * 2 = 9
// frames.
std::function<void(eng::Engine&)> pageOf(const char* scene, std::vector<const char*> taps) {
  return [scene, taps](eng::Engine& e) {
    load(e, scene);
    for (const char* b : taps) tap(e, b);
  };
}

// Ends the run by raising the flag on the player component instead of playing until it is lost,
// then gives the game 30 frames, half a second, to react.
void runEnded(eng::Engine& e) {
  load(e, "Jogo");
  if (eng::GameObject* hero = e.findWithTag(game::tags::kPlay))
    if (auto* c = hero->getComponent<game::ControlPlayer>()) c->GameOver = true;
  frames(e, 30);
}

std::vector<ScreenState> makeTour() {
  using game::menu::kSettingsButton;
  std::vector<ScreenState> t;
  t.push_back({"Abertura", [](eng::Engine& e) { load(e, "Abertura", 20); }});
  t.push_back({"Menu", pageOf("Menu", {})});
  t.push_back({"Menu settings 1", pageOf("Menu", {kSettingsButton})});
  t.push_back({"Menu settings 2", pageOf("Menu", {kSettingsButton, "PaginaSeguinte"})});
  t.push_back({"Menu settings 3", pageOf("Menu", {kSettingsButton, "PaginaSeguinte", "PaginaSeguinte"})});
  t.push_back({"Menu social", pageOf("Menu", {game::menu::kSocialButton})});
  t.push_back({"Menu leaderboard", pageOf("Menu", {game::menu::kLeaderboardButton})});
  t.push_back({"Menu replay viewer", replayViewerOverMenu});
  // Buttons count from 0 and titles from 1: page 0 taps IrPagina0 and is listed as "Loja page 1".
  // The bound must match the length of kPages.
  for (int page = 0; page < 4; ++page) {
    static const char* const kPages[] = {"IrPagina0", "IrPagina1", "IrPagina2", "IrPagina3"};
    t.push_back({"Loja page " + std::to_string(page + 1), pageOf("Loja", {kPages[page]})});
  }
  t.push_back({"LojaRubis", pageOf("LojaRubis", {})});
  for (int tab = 0; tab < 5; ++tab) {
    static const char* const kTabs[] = {"Aba0", "Aba1", "Aba2", "Aba3", "Aba4"};
    t.push_back({"Cenario tab " + std::to_string(tab + 1), pageOf("Cenario", {kTabs[tab]})});
  }
  t.push_back({"Missoes", pageOf("Missoes", {})});
  t.push_back({"Jogo", [](eng::Engine& e) { load(e, "Jogo", 30); }});
  t.push_back({"Jogo pause 1", pageOf("Jogo", {game::runui::kPauseButton})});
  t.push_back({"Jogo pause 2", pageOf("Jogo", {game::runui::kPauseButton, "PaginaSeguinte"})});
  t.push_back({"Jogo pause 3", pageOf("Jogo", {game::runui::kPauseButton, "PaginaSeguinte", "PaginaSeguinte"})});
  t.push_back({"Jogo over", runEnded});
  return t;
}

}  // namespace

const std::vector<ScreenState>& screenTour() {
  static const std::vector<ScreenState> tour = makeTour();
  return tour;
}

void prepareForTour(eng::Engine& e, int idioma, bool largeText, int coins) {
  e.prefs().setInt(game::prefs::kIdioma, idioma);
  e.prefs().setInt(game::prefs::kTextoGrande, largeText ? 1 : 0);
  // Starts from the initial record, so whatever else it holds keeps its initial value and only
  // Coins differs.
  game::MoedasData wallet = game::initialRecords().coins;
  wallet.Coins = coins;
  game::saveRecord(e, wallet);
  game::registerScenes(e, {});
}

}  // namespace testsupport
