/*
 * Rebuilds a recorded run in a separate engine and advances it one recorded frame per step() call.
 * begin() puts that engine in the state the run started from, for the constructor and restart()
 * alike. standingOf() and runOver() read the outcome from the live scene of the engine they are
 * given, so a recording and its playback are measured the same way.
 */
#include "game/replay/playback.h"

#include "game/pickups/coins_scripts.h"
#include "game/replay/run_start.h"
#include "game/replay/state_hash.h"
#include "game/run/control_player.h"
#include "game/scenes/scene_list.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"

namespace game::replay {

Standing standingOf(const eng::Engine& engine) {
  Standing s;
  const eng::Scene& scene = *engine.activeScene();
  bool control = false, body = false;
  // The first live component of each kind counts, and the scan ends once both are found; a missing
  // one leaves its fields at zero or false.
  for (std::size_t i = 0; i < scene.objectCount() && !(control && body); ++i) {
    const eng::GameObject& o = scene.object(i);
    if (o.destroyed()) continue;
    if (const auto* c = o.getComponent<ControlPlayer>(); c && !control) {
      s.over = c->GameOver;
      s.height = c->topScore;
      control = true;
    }
    if (const auto* b = o.getComponent<Coins_Scripts>(); b && !body) {
      s.coins = b->moedasAtual;
      body = true;
    }
  }
  s.stateHash = stateHash(engine);
  return s;
}

bool runOver(const eng::Engine& engine) {
  // The tag lookup spares the full scan and the hash; standingOf() is the fallback when it finds
  // no ControlPlayer.
  if (const eng::GameObject* play = engine.findWithTag("Play"))
    if (const auto* c = play->getComponent<ControlPlayer>()) return c->GameOver;
  return standingOf(engine).over;
}

Playback::Playback(const RunStart& start, std::vector<eng::InputFrame> frames, const eng::Backends* backends)
    : start_(start), frames_(std::move(frames)), backends_(backends) {
  begin();
}

Playback::~Playback() = default;

void Playback::begin() {
  engine_.reset();
  eng::EngineOptions options;
  options.inMemory = true;
  options.backends = backends_;
  options.seed = start_.seed;
  engine_ = std::make_unique<eng::Engine>(options);
  registerScenes(*engine_, {});
  engine_->setQuantisedFrames(true);
  // The start goes in before "Jogo" loads, because the run being built reads its settings, such as
  // the theme in runTheme().
  applyStart(*engine_, start_);
  engine_->loadSceneNow("Jogo");
  next_ = 0;
}

void Playback::restart() { begin(); }

bool Playback::step() {
  if (next_ >= frames_.size()) return false;
  const eng::InputFrame& f = frames_[next_++];
  eng::Renderer& r = engine_->renderer();
  // Pointer events reach the renderer before the frame runs, in their recorded order.
  for (const eng::PointerEvent& p : f.pointers) {
    const eng::Vec2 at{eng::InputFrame::canvasOf(p.x), eng::InputFrame::canvasOf(p.y)};
    switch (p.kind) {
      case eng::PointerEvent::Kind::Down: r.pointerDown(p.id, at); break;
      case eng::PointerEvent::Kind::Move: r.pointerMove(p.id, at); break;
      case eng::PointerEvent::Kind::Up: r.pointerUp(p.id, at); break;
    }
  }
  engine_->input().feed(f);
  engine_->runFrame(eng::InputFrame::seconds(f.ticks));
  return true;
}

}  // namespace game::replay
