// What the tunes cost to make: streamed (as they play, a piece at a time) against made whole
// in one go (as they were before they streamed), per second of music; and what a start costs
// before its first sample (the filters settling on the tune's end, the first time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "game/art/sounds.h"
#include "platform/audio/mixer.h"
#include "platform/audio/stream.h"
#include "platform/audio/tune.h"

namespace {

namespace sounds = game::art::sounds;

const eng::Tune& tuneOf(int which) { return which == 0 ? sounds::menuTune() : sounds::runTune(); }
eng::ClipPtr clipOf(int which) { return which == 0 ? sounds::menuMusic() : sounds::runMusic(); }

// Fills `piece` from the start of a cursor, however few samples each call gives.
template <class Cursor>
void fill(Cursor& cursor, std::vector<float>& piece) {
  for (std::size_t made = 0; made < piece.size();) made += cursor->render(piece.data() + made, piece.size() - made);
}

// Manual time = milliseconds of making per second of music, in pieces of 1024 samples (what
// a sound card asks for at a time), going round and round the tune.
void BM_TuneStreamedPerSecond(benchmark::State& state) {
  const eng::ClipPtr clip = clipOf(static_cast<int>(state.range(0)));
  const auto cursor = clip->stream->start(0);
  std::vector<float> piece(1024);
  for (std::size_t made = 0; made < 44100;) made += cursor->render(piece.data(), piece.size());  // settled
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    for (std::size_t made = 0; made < 44100;) made += cursor->render(piece.data(), piece.size());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    benchmark::DoNotOptimize(piece.data());
  }
  state.SetLabel(state.range(0) == 0 ? "menu" : "run");
}
BENCHMARK(BM_TuneStreamedPerSecond)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same made whole, every note into one buffer and shaped after (the tune's whole length
// in memory, and more while made); manual time per second of music again.
void BM_TuneWholePerSecond(benchmark::State& state) {
  const eng::Tune& tune = tuneOf(static_cast<int>(state.range(0)));
  const double seconds = static_cast<double>(clipOf(static_cast<int>(state.range(0)))->frames()) / 44100;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    const std::vector<float> whole = eng::wholeTune(tune);
    benchmark::DoNotOptimize(whole.data());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / seconds);
  }
  state.SetLabel(state.range(0) == 0 ? "menu" : "run");
}
BENCHMARK(BM_TuneWholePerSecond)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// From play to the first 1024 samples out. A tune's first start settles the filters on its
// last 0.3 s (a fresh tune each time, so its notes' places are worked out too); a restart
// from the top begins with what the first one settled.
void BM_TuneFirstStart(benchmark::State& state) {
  const eng::Tune& tune = tuneOf(static_cast<int>(state.range(0)));
  std::vector<float> piece(1024);
  for (auto _ : state) {
    const eng::ClipPtr clip = eng::streamedTune(tune);
    const auto cursor = clip->stream->start(0);
    fill(cursor, piece);
    benchmark::DoNotOptimize(piece.data());
  }
  state.SetLabel(state.range(0) == 0 ? "menu" : "run");
}
BENCHMARK(BM_TuneFirstStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TuneRestart(benchmark::State& state) {
  const eng::ClipPtr clip = clipOf(static_cast<int>(state.range(0)));
  std::vector<float> piece(1024);
  {
    const auto first = clip->stream->start(0);  // settles, once for every later start
    fill(first, piece);
  }
  for (auto _ : state) {
    const auto cursor = clip->stream->start(0);
    fill(cursor, piece);
    benchmark::DoNotOptimize(piece.data());
  }
  state.SetLabel(state.range(0) == 0 ? "menu" : "run");
}
BENCHMARK(BM_TuneRestart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The sound card's side: the mixer's work per second of sound, 1024 stereo frames at a time
// as the callback asks, with the menu tune read from a ring a maker fills beside it (made
// untimed between pieces) and `range(0)` effects looping over it.
void BM_MixerPerSecond(benchmark::State& state) {
  const eng::ClipPtr tune = clipOf(0);
  const eng::ClipPtr effect = sounds::shield();
  eng::Mixer mixer(32);
  auto ring = std::make_shared<eng::StreamRing>(tune->stream, 32768, eng::StreamRing::Making::Beside);
  mixer.play(tune, 0.8f, true, ring);
  for (int i = 0; i < state.range(0); ++i) mixer.play(effect, 0.5f, true);
  std::vector<float> piece(2 * 1024);
  for (auto _ : state) {
    double spent = 0;
    for (int p = 0; p < 43; ++p) {
      ring->make(1 << 20);
      const auto began = std::chrono::steady_clock::now();
      mixer.render(piece.data(), 1024, 2);
      spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      benchmark::DoNotOptimize(piece.data());
    }
    state.SetIterationTime(spent);
  }
}
BENCHMARK(BM_MixerPerSecond)->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
