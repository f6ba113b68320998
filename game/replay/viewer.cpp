/*
 * Shows a side run in the game's window and sets its pace. watchReplay turns the bytes into a
 * SideRun and hands it to the scene builder. From then on each update handles the back and pause
 * input, converts elapsed real time into recorded frames to step, and refreshes the labels and the
 * progress bar. Pausing, resuming, changing speed and restarting alter the state first and then
 * call show, which derives the buttons from it.
 */
#include "game/replay/viewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/menus/aviso_breve.h"
#include "game/replay/kept_replays.h"
#include "game/replay/race.h"
#include "game/state/pref_keys.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"
#include "game/scenes/replay_viewer.h"
#include "platform/core/engine.h"
#include "platform/core/frame_clock.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"

namespace game::replay {
namespace {

// A slow frame of the game is made up for by playing several recorded ones, up to this many.
constexpr int kMostFramesAFrame = 32;

// Rounds down, so a second shows once it has fully passed: 75.9 gives "1:15". Negative times show
// as "0:00".
std::string clockText(double seconds) {
  const long s = std::max(0L, std::lround(std::floor(seconds)));
  char out[24];
  std::snprintf(out, sizeof out, "%ld:%02ld", s / 60, s % 60);
  return out;
}

}  // namespace

bool watchReplay(eng::Engine& engine, std::span<const std::uint8_t> bytes, std::string* error) {
  // Tested before the bytes are decoded, so a second request leaves the open viewer alone.
  if (viewerOpen(engine)) {
    if (error) *error = "a replay is already showing";
    return false;
  }
  std::unique_ptr<SideRun> run = SideRun::open(bytes, error);
  if (!run) return false;
  buildReplayViewer(engine, std::move(run), {bytes.begin(), bytes.end()});
  return true;
}

void AssistirArquivo::Assistir() {
  const bool pt = engine().prefs().getInt(prefs::kIdioma) == 0;
  std::string error;
  const auto bytes = readReplay(arquivo);
  // watchReplay runs only if the file was read, and it fills in the error itself; the unread case
  // gets its text below.
  if (!bytes || !watchReplay(engine(), *bytes, &error)) {
    if (!bytes) error = "cannot be read";
    eng::debugLog("replay " + arquivo + ": " + error);
    avisoBreve(engine(), pt ? "Não foi possível abrir esta repetição." : "This replay could not be opened.");
  }
}

bool viewerOpen(const eng::Engine& engine) { return engine.find(kReplayViewer) != nullptr; }

void AssistirCorrida::start() { show(); }

void AssistirCorrida::Pausar() {
  paused_ = true;
  show();
}

void AssistirCorrida::Continuar() {
  paused_ = false;
  show();
}

void AssistirCorrida::Velocidade() {
  speed_ = speed_ == 1 ? 2 : speed_ == 2 ? 4 : 1;
  show();
}

void AssistirCorrida::Reiniciar() {
  if (!run_) return;
  run_->restart();
  // Time owed to the old playing must not push the new one ahead.
  owed_ = 0;
  paused_ = false;
  show();
}

void AssistirCorrida::Desafiar() {
  // Copied first, because Fechar asks the engine to destroy the object that holds these bytes.
  const std::vector<std::uint8_t> kept = bytes;
  Fechar();
  raceReplay(engine(), kept);
}

void AssistirCorrida::Fechar() {
  engine().renderer().showPictureOf(nullptr, nullptr);
  engine().destroy(&gameObject());
}

// Clears the picture only while it is still this run's, so one set by someone else stays.
void AssistirCorrida::onDestroy() {
  // The picture goes with the run: the screen under the viewer shows its own again.
  if (engine().renderer().shownPicture() == (run_ ? &run_->engine().renderer() : nullptr))
    engine().renderer().showPictureOf(nullptr, nullptr);
}

void AssistirCorrida::update() {
  eng::Input& input = engine().input();
  if (input.consumeBack()) {
    Fechar();
    return;
  }
  if (input.pausePressed()) paused_ ? Continuar() : Pausar();
  if (!run_) return;
  if (!paused_ && !run_->done()) {
    // The recorded frames at their recorded lengths, `speed` times as fast: a frame plays
    // once the time owed reaches half of it, so equal frame rates play one for one.
    owed_ = std::min(owed_ + static_cast<double>(engine().clock().unscaledDeltaTime()) * speed_, 0.25 * speed_);
    // The cap above limits the time owed to a quarter of a real second times the speed, so a long
    // stall is not replayed in a burst. At x2 with 1/60 s frames on both sides, 2/60 is owed: two
    // frames play, 0 is left, and the third fails the half-frame test. The balance can fall below
    // zero by half a frame and carries into the next update. The count also bounds frames of zero
    // length.
    for (int n = 0; n < kMostFramesAFrame && !run_->done() && owed_ >= run_->nextFrameSeconds() / 2; ++n) {
      owed_ -= run_->nextFrameSeconds();
      run_->step();
    }
    // Reached once per playing, as the block is skipped when the run is done; it swaps in the
    // play-again button.
    if (run_->done()) show();
  }
  if (eng::Label* l = altura.get()) l->text = std::to_string(run_->height()) + "m";
  if (eng::Label* l = moedas.get()) l->text = std::to_string(run_->coins());
  if (eng::Label* l = tempo.get()) l->text = clockText(run_->playedSeconds()) + " / " + clockText(run_->totalSeconds());
  if (eng::GameObject* bar = progresso.get())
    if (eng::UiRect* r = bar->getComponent<eng::UiRect>()) {
      const double total = run_->totalSeconds();
      const float w = total > 0 ? static_cast<float>(progressoLargura * std::min(1.0, run_->playedSeconds() / total)) : 0;
      r->size.x = w;
      // Shifts the centre so that the left edge stays put. With a full width of 200 and half
      // played, w is 100 and the offset -50, so the fill spans -100 to 0.
      r->offset.x = -progressoLargura / 2 + w / 2;
    }
}

// Of the three buttons one is meant to show at a time: play-again at the end, otherwise resume or
// pause. References that are empty are skipped.
void AssistirCorrida::show() {
  const bool over = run_ && run_->done();
  if (eng::GameObject* o = pausar.get()) o->setActive(!over && !paused_);
  if (eng::GameObject* o = continuar.get()) o->setActive(!over && paused_);
  if (eng::GameObject* o = denovo.get()) o->setActive(over);
  if (eng::Label* l = velocidade.get()) l->text = "×" + std::to_string(speed_);
}

}  // namespace game::replay
