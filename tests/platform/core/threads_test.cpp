/*
 * Checks work done in slices: a job moved along by repeated advance() calls, and a tune rendered
 * one note per step.
 */
#include "platform/core/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/audio/sequence.h"

namespace {

TEST(SideWork, RunsEverySliceOnceAndSaysWhenDone) {
  std::atomic<int> slices{0};
  // Only the fiftieth call returns true; one call too many would leave the count at 51.
  eng::SideWork work([&] { return ++slices == 50; });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!work.advance(std::chrono::milliseconds(1)) && std::chrono::steady_clock::now() < giveUp) {
  }
  EXPECT_TRUE(work.advance(std::chrono::microseconds(0)));
  EXPECT_EQ(slices, 50);
}

TEST(MusicRender, NoteByNoteMakesTheWholeTuneAndThenStops) {
  const std::vector<eng::Track> tracks{
      {{{"C5", 1}, {"-", 1}, {"E5", 2}}, eng::Wave::Square, 0.5f},
      {{{"C3", 1}}, eng::Wave::Triangle, 0.5f},  // repeats four times under the first
      {{}, eng::Wave::Noise, 0.5f},               // empty: skipped
  };
  eng::MusicRender render("t", 120, tracks);
  int steps = 0;
  while (render.step()) ++steps;
  // A rest counts as a step: three in the first track, four repeats in the second.
  EXPECT_EQ(steps, 3 + 4);
  EXPECT_FALSE(render.step());
  // At 120 beats a minute, four beats last 2 s.
  EXPECT_EQ(render.take()->samples.size(), 44100u * 2);

  eng::MusicRender none("n", 0, tracks);
  EXPECT_FALSE(none.step());
  EXPECT_TRUE(none.take()->samples.empty());
}

}  // namespace
