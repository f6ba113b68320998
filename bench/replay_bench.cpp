// Replays: what recording costs a frame, what checking a five-minute run costs, and what
// the ghost of a race costs a frame of the run.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/autoplay.h"
#include "game/replay/fantasma.h"
#include "game/replay/race.h"
#include "game/replay/recorder.h"
#include "game/replay/side_run.h"
#include "game/replay/replay_file.h"
#include "game/replay/verify.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

// The encoder's share of a recorded frame, with a tilt that changes every frame the way a
// phone's sensor does (the worst case for the stream) and a frame time that jitters.
void BM_RecordFrame_Tilt(benchmark::State& state) {
  game::replay::FrameEncoder enc;
  eng::InputFrame f;
  std::uint32_t i = 0;
  for (auto _ : state) {
    f.ticks = 32 + (i % 7 == 0 ? 1 : 0);
    f.tilt = static_cast<std::int16_t>((i * 37) % 41 - 20);
    enc.add(f);
    ++i;
    if (enc.frames() >= game::replay::kMaxFrames) enc = {};
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordFrame_Tilt);

// The whole of a recorded frame besides the game's own work: the input latched and
// quantised, the recorder's frame watch, the encoder. Measured as the difference of a
// headless frame with and without a recorder.
void BM_FrameHeadless_Recording(benchmark::State& state) {
  testsupport::TestEngine t(7);
  game::registerScenes(t.engine, {});
  std::unique_ptr<game::replay::Recorder> rec;
  if (state.range(0)) rec = std::make_unique<game::replay::Recorder>(t.engine, game::replay::Recorder::Settings{false, ""});
  t.engine.loadSceneNow("Jogo");
  app::Autoplay bot(t.engine);
  for (auto _ : state) {
    bot.beforeFrame();
    t.engine.runFrame(1.0f / 60.0f);
    if (rec && !rec->recording()) {
      state.PauseTiming();
      t.engine.loadSceneNow("Jogo");
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameHeadless_Recording)->Arg(0)->Arg(1)->Iterations(20000);

// The recorder's own share of a frame alone (a whole frame's noise hides it): its two
// frame watches on a run in play, the frame taken down and the end looked for.
void BM_RecorderHooks(benchmark::State& state) {
  testsupport::TestEngine t(7);
  game::registerScenes(t.engine, {});
  game::replay::Recorder rec(t.engine, {false, ""});
  t.engine.loadSceneNow("Jogo");
  app::Autoplay bot(t.engine);
  for (int f = 0; f < 600; ++f) {
    bot.beforeFrame();
    t.engine.runFrame(1.0f / 60.0f);
  }
  eng::InputFrame f;
  std::uint32_t i = 0;
  for (auto _ : state) {
    f.ticks = 32 + (i % 7 == 0 ? 1 : 0);
    f.tilt = static_cast<std::int16_t>((i++ * 37) % 41 - 20);
    rec.frameInput(f);
    rec.frameDone();
    if (!rec.recording()) {
      state.PauseTiming();
      t.engine.loadSceneNow("Jogo");
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RecorderHooks)->Iterations(200000);

std::vector<std::uint8_t> fiveMinuteRun() {
  testsupport::TestEngine t(1);
  game::registerScenes(t.engine, {});
  game::replay::Recorder rec(t.engine, {false, ""});
  t.engine.loadSceneNow("Jogo");
  app::Autoplay bot(t.engine);
  for (int f = 0; f < 5 * 60 * 60 && rec.recording(); ++f) {
    bot.beforeFrame();
    t.engine.runFrame(1.0f / 60.0f);
  }
  rec.quit();
  return rec.lastFile();
}

// `altura --replay` of a five-minute bot run, headless: parse, play, compare.
void BM_VerifyFiveMinuteRun(benchmark::State& state) {
  const auto bytes = fiveMinuteRun();
  const auto info = game::replay::readInfo(bytes);
  for (auto _ : state) {
    const auto v = game::replay::verify(bytes);
    if (!v.ok) state.SkipWithError(v.error.c_str());
  }
  state.counters["frames"] = info ? info->frames : 0;
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_VerifyFiveMinuteRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// A frame of a race against a five-minute run, headless, without the ghost (0) and with
// it (1): the difference is the ghost's cost a frame (its own engine's frame, the copy of
// its character, the marker).
void BM_FrameHeadless_Ghost(benchmark::State& state) {
  static const std::vector<std::uint8_t> raced = fiveMinuteRun();
  testsupport::TestEngine t(7);
  game::registerScenes(t.engine, {});
  t.engine.prefs().setInt(game::prefs::kFantasma, static_cast<int>(state.range(0)));
  const auto race = [&] {
    game::replay::nextRunRaces() = game::replay::Race{raced, game::replay::readInfo(raced)->seed, 0, 0};
    t.engine.loadSceneNow("Jogo");
  };
  race();
  app::Autoplay bot(t.engine);
  for (auto _ : state) {
    bot.beforeFrame();
    t.engine.runFrame(1.0f / 60.0f);
    if (game::replay::runOver(t.engine)) {
      state.PauseTiming();
      race();
      state.ResumeTiming();
    }
  }
  game::replay::raceInPlay().reset();
}
BENCHMARK(BM_FrameHeadless_Ghost)->Arg(0)->Arg(1)->Iterations(20000);

// What the ghost costs as its run starts: the raced run read and its engine made, at the
// first frame.
void BM_GhostOpen(benchmark::State& state) {
  static const std::vector<std::uint8_t> raced = fiveMinuteRun();
  for (auto _ : state) benchmark::DoNotOptimize(game::replay::SideRun::open(raced));
}
BENCHMARK(BM_GhostOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
