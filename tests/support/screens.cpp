/*
 * Drives an engine to each screen a player can meet by loading scenes, steering, tapping buttons
 * and running fixed numbers of 1/60 s frames. A setup that needs a preference, an ad failure or a
 * leaderboard failure sets it before the scene loads, so the scene runs under it from its first
 * frame. The replay screen plays a run recorded once on a separate engine and shared by later
 * callers.
 */
#include "support/screens.h"

#include <gtest/gtest.h>

#include <string>

#include "game/replay/recorder.h"
#include "game/replay/viewer.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/services/leaderboard.h"
#include "platform/services/local_ads.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace testsupport {

namespace {

using Failure = eng::LocalAdsSettings::Failure;

// Taps the shown button named `name`.
void tap(eng::Engine& e, const char* name) {
  // Returns right after the tap, so the list is not walked further once the press may have changed
  // the screen. A missing button records a test failure without stopping the setup.
  for (const auto& b : e.renderer().reachableButtons())
    if (b.button->gameObject().name() == name) return tapAt(e, b.center);
  ADD_FAILURE() << "no button " << name;
}

void scene(eng::Engine& e, const char* name, int settle = 90) {
  e.loadSceneNow(name);
  runFrames(e, settle);  // long enough for the banner to load
}

// Into the run, then past its end: steering hard one way misses every platform.
void runOver(eng::Engine& e) {
  // The tilt is set before the load so it steers from the first of the 340 frames, about 5.7 s.
  // Clearing it afterwards keeps the override from leaking into what the caller does next.
  e.input().setTiltX(1);
  scene(e, "Jogo", 340);
  e.input().clearOverrides();
  runFrames(e, 1);
}

}  // namespace

// Records on the first call only; later calls return the same bytes. Seed 3, a constant tilt of
// 0.3 and 300 frames (5 s) fix the input. The recorder exists before the scene loads, and quit()
// comes before lastFile() is read. The lambda returns a copy, so the bytes outlive the recorder
// and its engine.
const std::vector<std::uint8_t>& aRecordedRun() {
  static const std::vector<std::uint8_t> bytes = [] {
    TestEngine t(3);
    game::registerScenes(t.engine, {});
    game::replay::Recorder rec(t.engine, {false, ""});
    t.engine.loadSceneNow("Jogo");
    t.engine.input().setTiltX(0.3f);
    runFrames(t.engine, 300);
    rec.quit();
    return rec.lastFile();
  }();
  return bytes;
}

void replayViewerOverMenu(eng::Engine& e) {
  scene(e, "Menu");
  EXPECT_TRUE(game::replay::watchReplay(e, aRecordedRun()));
  runFrames(e, 90);
}

void runFrames(eng::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.runFrame(1.0f / 60);
}

void tapAt(eng::Engine& e, eng::Vec2 at) {
  e.renderer().pointerDown(0, at);
  e.renderer().pointerUp(0, at);
}

const std::vector<Screen>& playerScreens() {
  static const std::vector<Screen> screens = {
      {"start menu", [](eng::Engine& e) { scene(e, "Menu"); }},
      {"settings panel", [](eng::Engine& e) { scene(e, "Menu"), tap(e, "BotaoConfig"), runFrames(e, 5); }},
      {"social panel", [](eng::Engine& e) { scene(e, "Menu"), tap(e, "BotaoSocial"), runFrames(e, 5); }},
      {"start menu, leaderboard out of reach",
       [](eng::Engine& e) {
         e.services().localLeaderboard()->setFailEveryCall(true);
         scene(e, "Menu");
       }},
      {"skin shop", [](eng::Engine& e) { scene(e, "Loja"); }},
      {"ruby shop", [](eng::Engine& e) { scene(e, "LojaRubis"); }},
      {"scenario shop", [](eng::Engine& e) { scene(e, "Cenario"); }},
      {"missions", [](eng::Engine& e) { scene(e, "Missoes"); }},
      {"replay viewer", replayViewerOverMenu},
      {"run", [](eng::Engine& e) { scene(e, "Jogo", 30); }},
      {"run, arrows", [](eng::Engine& e) { e.prefs().setInt(game::prefs::kCont, 1), scene(e, "Jogo", 30); }},
      {"pause panel", [](eng::Engine& e) { scene(e, "Jogo", 30), tap(e, "BotaoPausa"), runFrames(e, 5); }},
      {"game over", [](eng::Engine& e) { runOver(e); }},
      {"video offer", [](eng::Engine& e) { e.prefs().setInt(game::prefs::kMortes1, 2), runOver(e); }},
      {"video offer, no video",
       [](eng::Engine& e) {
         e.services().localAds()->settings().failure = Failure::Load;
         e.prefs().setInt(game::prefs::kMortes1, 2);
         runOver(e);
       }},
      {"interstitial",
       [](eng::Engine& e) {
         e.prefs().setInt(game::prefs::kMortes, 4);
         runOver(e);
         runFrames(e, 200);
       }},
      {"video watched",
       [](eng::Engine& e) {
         // The preference has to be in place before the run that ends in the offer. The 6 * 60
         // frames after the tap give the video six seconds.
         e.prefs().setInt(game::prefs::kMortes1, 2);
         runOver(e);
         tap(e, "BotaoAssistir");
         runFrames(e, 6 * 60);
       }},
  };
  return screens;
}

}  // namespace testsupport
