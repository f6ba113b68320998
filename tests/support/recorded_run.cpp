/*
 * Plays the game scene with a bot acting before each frame of 1/60 s, so 600 frames are at most 10
 * seconds of play. The loop stops early when recording ends, and quit() comes before the file is
 * fetched.
 */
#include "support/recorded_run.h"

#include "app/autoplay.h"
#include "game/replay/recorder.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace testsupport {

std::vector<std::uint8_t> recordBotRun(std::uint64_t seed, int frames, int theme) {
  TestEngine t(seed);
  game::registerScenes(t.engine, {});
  t.engine.prefs().setInt(game::prefs::kCenario, theme);
  game::replay::Recorder rec(t.engine, {false, ""});
  t.engine.loadSceneNow("Jogo");
  app::Autoplay bot(t.engine, false);
  for (int f = 0; f < frames && rec.recording(); ++f) {
    bot.beforeFrame();
    t.engine.runFrame(1.0f / 60.0f);
  }
  rec.quit();
  return rec.lastFile();
}

}  // namespace testsupport
