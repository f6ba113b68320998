#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/autoplay.h"
#include "app/run_series.h"
#include "game/level/gerar_plat.h"
#include "game/run/tags.h"
#include "game/scenes/initial_records.h"
#include "game/scenes/scene_list.h"
#include "game/state/record_keeping.h"
#include "platform/core/frame_clock.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/xml_record.h"
#include "support/test_engine.h"

namespace {

// Resident memory of this process in kB.
long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

template <class R>
bool parsesIfPresent(const eng::Engine& e, R record) {
  const auto bytes = eng::readWholeFile(game::recordPath(e, record));
  return !bytes || eng::readRecordXml(*bytes, R::kRoot, eng::visitorOf(record)) == eng::RecordRead::Loaded;
}

// Platforms within a step of the top of the view or above it. They ask for successors as the
// view passes them, seeing the camera where the last frame left it, so the step is widened
// by how far the camera rose in the last two frames. Fewer than one: the climb runs dry.
constexpr int kWaitingFloor = 1;
int platformsWaitingAbove(eng::Engine& e, float cameraRise) {
  constexpr float kStep = 1.8f;  // the generator's largest step between main platforms
  const eng::Camera* cam = e.renderer().mainCamera();
  // A scene loaded at the end of this frame places its platforms in the next.
  eng::GameObject* gc = e.find("Game_Controller");
  auto* gen = gc ? gc->getComponent<game::GerarPlat>() : nullptr;
  if (!cam || !gen || !gen->started()) return kWaitingFloor;
  const float from = cam->gameObject().position().y + cam->halfHeight - kStep - std::max(0.0f, cameraRise);
  int n = 0;
  for (const char* tag : {game::tags::kPlat, game::tags::kPlat2})
    for (const eng::GameObject* o : e.findAllWithTag(tag)) n += o->position().y >= from;
  return n;
}

// A busy machine: stretches at 60, 30 and 20 frames a second, and now and then a stall of
// the slowest frame the clock takes.
float soakFrameTime(std::uint64_t frame) {
  if (frame % 250 == 249) return eng::FrameClock::kMaxStepsPerFrame * eng::FrameClock::kFixedStep;
  const std::uint64_t at = frame % 600;
  return at < 300 ? 1.0f / 60 : (at < 500 ? 1.0f / 30 : 1.0f / 20);
}

int soakRuns() {
  const char* v = std::getenv("ALTURA_SOAK_RUNS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 12;  // the short form CI runs; `make soak` asks for 200
}

// Many bot runs back to back through the game's own restart: nothing may pile up.
TEST(Soak, RunsBackToBackLeaveNoGrowthAndSoundFiles) {
  const int runs = soakRuns();
  const int baselineRun = std::max(2, runs / 10);
  testsupport::TestEngine t(42);
  eng::Engine& e = t.engine;
  game::registerScenes(e, {});
  e.loadSceneNow("Jogo");
  app::Autoplay bot(e, /*heedEnemies=*/false);  // short runs: the cycle is what is soaked
  app::RunSeries series(e, runs, nullptr);

  std::size_t baselineObjects = 0, lastObjects = 0;
  long baselineKb = 0, lastKb = 0;
  std::size_t seen = 0;
  float camLast = 0, camBefore = 0;  // the camera one and two frames ago
  bool more = true;
  bool startOfRun = true;
  while (more) {
    bot.beforeFrame();
    e.runFrame(soakFrameTime(e.frameCount()));
    const float camY = e.renderer().mainCamera()->gameObject().position().y;
    ASSERT_GE(platformsWaitingAbove(e, camY - camBefore), kWaitingFloor) << "in run " << seen + 1;
    camBefore = camLast;
    camLast = camY;
    if (startOfRun) {
      // Measured on the same frame of every run, right after its scene came up.
      lastObjects = e.liveObjectCount();
      lastKb = residentKb();
      if (static_cast<int>(seen) + 1 == baselineRun) baselineObjects = lastObjects, baselineKb = lastKb;
      startOfRun = false;
    }
    more = series.afterFrame();
    if (series.results().size() == seen) continue;
    seen = series.results().size();
    startOfRun = true;
    const auto& r = series.results().back();
    ASSERT_FALSE(r.byLimit) << "run " << seen << " had to be stopped by the tool";
    const auto& init = game::initialRecords();
    ASSERT_TRUE(parsesIfPresent(e, init.save)) << "after run " << seen;
    ASSERT_TRUE(parsesIfPresent(e, init.coins)) << "after run " << seen;
  }
  ASSERT_EQ(static_cast<int>(series.results().size()), runs);
  EXPECT_LE(lastObjects, baselineObjects + 5) << "objects at the start of run " << baselineRun << " vs the last";
#if !defined(__SANITIZE_ADDRESS__)
  // Steady play allocates nothing that stays: a log that kept every sound grew 0.8 MB
  // over runs 20 to 200 here, a bounded one not at all. The margin leaves room for the
  // allocator's own rounding only. The short form measures from run 2, before every kind of
  // advertisement has been shown once, so only the long form gets the tight margin.
  const long kResidentMarginKb = baselineRun >= 20 ? 256 : 4096;
  EXPECT_LE(lastKb, baselineKb + kResidentMarginKb)
      << "resident kB at the start of run " << baselineRun << " (" << baselineKb << ") vs the last (" << lastKb << ")";
#endif
}

}  // namespace
