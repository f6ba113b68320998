#include "game/replay/fantasma.h"

#include <algorithm>

#include "game/art/looks.h"
#include "game/replay/kept_replays.h"
#include "game/replay/race.h"
#include "game/replay/recorder.h"
#include "game/run/tags.h"
#include "game/services/desafio_do_dia.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"

namespace game::replay {
namespace {

// A recorded frame's time to spare before the ghost is taken to be behind the run.
constexpr double kInStep = 1.0 / 240;
// At most this many of its frames a frame: it catches up over a stretch its player paused in.
constexpr int kMostFramesAFrame = 64;
// Where the marker may stand on the canvas (clear of the counters at the top).
constexpr float kMarkLowest = -eng::kCanvasSize.y / 2 + 260, kMarkHighest = eng::kCanvasSize.y / 2 - 300;
// How far below the player's pieces the ghost's are drawn.
constexpr int kBehind = 5;

}  // namespace

std::optional<std::vector<std::uint8_t>> ghostRunFor(eng::Engine& engine) {
  if (engine.prefs().getInt(prefs::kFantasma) != 1) return std::nullopt;
  if (const std::optional<Race>& race = raceInPlay()) return race->bytes;
  const std::optional<DailyClimb>& daily = dailyRunInPlay();
  if (!daily || engine.dataDir().empty()) return std::nullopt;
  auto bytes = readReplay(dailyReplayPath(engine.dataDir()));
  if (!bytes) return std::nullopt;
  const Parsed parsed = decode(*bytes);
  if (!parsed.file || !parsed.file->start.daily || parsed.file->start.seed != daily->seed) return std::nullopt;
  // The same level needs the same theme (a theme's scenery takes part in the climb).
  int theme = 0;
  for (const auto& [key, value] : parsed.file->start.settings)
    if (key == prefs::kCenario) theme = value;
  if (theme != runTheme(engine)) return std::nullopt;
  return bytes;
}

void Fantasma::onCreate() {
  const auto bytes = ghostRunFor(engine());
  if (!bytes) return;
  std::string error;
  run_ = SideRun::open(*bytes, &error);
  if (!run_) {
    eng::debugLog("ghost: no ghost, its replay is refused: " + error);
    return;
  }
  startTime_ = engine().clock().time();
  if (eng::Image* face = marcaCabeca.get())
    for (const auto& [key, value] : run_->file().start.settings)
      if (key == prefs::kPersonagem) face->look = art::character(value);
}

void Fantasma::lateUpdate() {
  if (!run_) return;
  // In step with the run's own clock, which stops while the run is paused; a stretch the
  // ghost's player paused in goes by at up to kMostFramesAFrame frames a frame.
  const double now = static_cast<double>(engine().clock().time() - startTime_);
  for (int n = 0; n < kMostFramesAFrame && !run_->done() && run_->runTime() + kInStep < now; ++n) run_->step();
  // Switched off on the pause panel, it goes on in step out of sight.
  shown_ = engine().prefs().getInt(prefs::kFantasma) == 1;
  follow();
  mark();
}

// The ghost's character and what it carries, drawn faintly where they are in its run.
void Fantasma::follow() {
  eng::GameObject* c = run_->character();
  if (c && !piecesMade_) {
    piecesMade_ = true;
    std::vector<eng::GameObject*> from{c};
    for (std::size_t i = 0; i < c->childCount(); ++i) from.push_back(c->child(i));
    for (eng::GameObject* f : from) {
      if (!f || !f->getComponent<eng::Sprite>()) continue;
      eng::GameObject& shown = engine().createObject("FantasmaParte", &gameObject());
      shown.addComponent<eng::Sprite>().visible = false;
      pieces_.push_back({f->ref(), shown.ref()});
    }
  }
  const bool over = run_->done();
  for (const Piece& p : pieces_) {
    eng::GameObject* shown = p.shown.get();
    if (!shown) continue;
    auto* to = shown->getComponent<eng::Sprite>();
    const eng::GameObject* f = p.from.get();
    const eng::Sprite* s = f ? f->getComponent<eng::Sprite>() : nullptr;
    if (!to) continue;
    to->visible = shown_ && !over && s && s->visible && f->activeInHierarchy() && !f->destroyed();
    if (!to->visible) continue;
    to->look = s->look;
    to->size = s->size;
    to->flipX = s->flipX;
    to->sortingOrder = s->sortingOrder - kBehind;
    to->tint = {205, 225, 255, static_cast<unsigned char>(s->tint.a * kAlpha / 255)};
    shown->setPosition(f->position());
    shown->setRotation(f->rotation());
  }
  if (c && !over) highest_ = std::max(highest_, c->position().y);
}

// The marker at the left edge: level with the ghost while it is in view, at the view's
// edge with an arrow while it is above or below; at the end, where its climb topped out.
void Fantasma::mark() {
  eng::GameObject* m = marca.get();
  if (!m) return;
  if (!shown_) {
    m->setActive(false);
    return;
  }
  const eng::Camera* cam = engine().renderer().mainCamera();
  const eng::GameObject* c = run_->character();
  if (!cam || (!c && highest_ < -1e8f)) {
    m->setActive(false);
    return;
  }
  const float y = run_->done() || !c ? highest_ : c->position().y;
  const float perUnit = eng::kCanvasSize.y / (2 * cam->halfHeight);
  const float at = (y - cam->gameObject().position().y) * perUnit;
  const float shown = std::clamp(at, kMarkLowest, kMarkHighest);
  m->setActive(true);
  if (auto* r = m->getComponent<eng::UiRect>()) r->offset.y = shown;
  if (eng::Label* l = marcaAltura.get()) l->text = std::to_string(run_->height()) + "m";
  if (eng::Label* l = marcaSeta.get()) l->text = at > shown ? "▲" : at < shown ? "▼" : "";
}

}  // namespace game::replay
