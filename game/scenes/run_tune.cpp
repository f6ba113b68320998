/*
 * Supplies the run's music in one of three ways. When nothing can hear it, a silent clip is
 * shared; without threads or an open device, the tune is made on the spot; otherwise one
 * background job, held in a function-local static, makes it. Until that job is done runTuneIfReady
 * returns null, and a polling component fills the sound source later.
 */
#include "game/scenes/run_tune.h"

#include <chrono>
#include <memory>

#include "game/art/sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_source.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/threads.h"

namespace game {

namespace {

eng::SideWork& runTune() {
  static eng::SideWork work([] {
    art::sounds::runMusic();
    return true;
  });
  return work;
}

bool made() { return runTune().advance(std::chrono::microseconds(0)); }

class RunTuneWhenReady : public eng::Component {
 public:
  void update() override {
    // joined_ is set before the source is looked up, so there is a single attempt: an object
    // without a source, or with a clip already set, is left as it is.
    if (joined_ || !made()) return;
    joined_ = true;
    auto* source = gameObject().getComponent<eng::SoundSource>();
    if (!source || source->clip) return;
    source->clip = art::sounds::runMusic();
    if (source->playOnStart) source->play();
  }

 private:
  bool joined_ = false;
};

}  // namespace

void startMakingRunTune() {
  if constexpr (eng::kThreadsAvailable) runTune();
}

bool tunesUnheard(eng::Engine& e) { return !e.audio().deviceOpen() && !e.audio().recordingMix(); }

eng::ClipPtr unheardTune(const char* name) {
  auto clip = std::make_shared<eng::Clip>();
  clip->name = name;
  clip->samples.assign(static_cast<std::size_t>(clip->sampleRate / 10), 0.0f);
  return clip;
}

eng::ClipPtr runTuneIfReady(eng::Engine& e) {
  if (tunesUnheard(e)) {
    static const eng::ClipPtr standIn = unheardTune("runMusic");
    return standIn;
  }
  // A closed device gets this far only while the mix is being recorded.
  if (!eng::kThreadsAvailable || !e.audio().deviceOpen()) return art::sounds::runMusic();
  startMakingRunTune();
  return made() ? art::sounds::runMusic() : nullptr;
}

void joinRunTuneWhenReady(eng::GameObject& o) { o.addComponent<RunTuneWhenReady>(); }

}  // namespace game
