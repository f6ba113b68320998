#include "app/run_series.h"

#include "game/pickups/coins_scripts.h"
#include "game/run/control_player.h"
#include "game/run/corpo_script.h"
#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/services/local_ad_screens.h"

namespace app {
namespace {

// The end of a run is settled a little after the flag: the wallet takes the coins one
// frame later and the panel comes up.
constexpr long kSettleFrames = 30;

}  // namespace

RunSeries::RunSeries(eng::Engine& engine, int runs, std::FILE* out, long maxFrames)
    : engine_(engine), runs_(runs), out_(out), maxFrames_(maxFrames) {}

bool RunSeries::afterFrame() {
  if (static_cast<int>(results_.size()) >= runs_) return false;
  if (restartDue_) {
    if (!dismissAd()) restart();
    return true;
  }
  ++frames_;
  eng::GameObject* hero = engine_.findWithTag(game::tags::kPlay);
  auto* control = hero ? hero->getComponent<game::ControlPlayer>() : nullptr;
  if (!control) return true;
  if (endedAt_ < 0 && !control->GameOver && frames_ >= maxFrames_) {
    // A run still going at the limit is ended as a fall (the character dropped into the
    // boundary under the view), so the game pays it like any run that ends; the player did
    // not end it, so it is recorded as left at the limit.
    if (eng::GameObject* boundary = engine_.find("Destroyer")) {
      if (!stoppedAt_) {
        stoppedAt_ = frames_;
        if (cutOff_) cutOff_();
      }
      hero->setPosition({hero->position().x, boundary->position().y, hero->position().z});
    }
    if (frames_ - stoppedAt_.value_or(frames_) < kSettleFrames) return true;
  }
  if (endedAt_ < 0 && (control->GameOver || frames_ >= maxFrames_)) endedAt_ = stoppedAt_.value_or(frames_);
  if (endedAt_ < 0 || frames_ - endedAt_ < kSettleFrames) return true;

  Result r;
  r.height = control->topScore;
  r.frames = endedAt_;
  r.byLimit = stoppedAt_.has_value() || !control->GameOver;
  if (eng::GameObject* body = engine_.findWithTag(game::tags::kBody)) {
    if (auto* coins = body->getComponent<game::Coins_Scripts>()) r.coins = coins->moedasAtual;
    if (auto* corpo = body->getComponent<game::Corpo_Script>()) r.byEnemy = corpo->GaO;
  }
  results_.push_back(r);
  report(r);
  if (static_cast<int>(results_.size()) >= runs_) return false;
  if (dismissAd())
    restartDue_ = true;
  else
    restart();
  return true;
}

bool RunSeries::dismissAd() {
  for (const char* name : {eng::adscreens::kInterstitial, eng::adscreens::kVideo}) {
    eng::GameObject* ad = engine_.find(name);
    if (!ad || ad->destroyed() || !ad->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < ad->childCount(); ++i) {
      eng::GameObject* c = ad->child(i);
      if (!c || c->name() != eng::adscreens::kClose || !c->activeInHierarchy()) continue;
      const eng::Vec2 at = c->getComponent<eng::UiRect>()->canvasCenter();
      engine_.renderer().pointerDown(0, at);
      engine_.renderer().pointerUp(0, at);
    }
    return true;
  }
  return false;
}

void RunSeries::report(const Result& r) {
  if (!out_) return;
  const char* end = r.byLimit ? "frame limit" : (r.byEnemy ? "enemy" : "fall");
  std::fprintf(out_, "run %zu: height %d m, coins %d, ended by %s, frames %ld\n", results_.size(), r.height, r.coins,
               end, r.frames);
  std::fflush(out_);
}

// The same reload the game-over panel's restart button asks for.
void RunSeries::restart() {
  restartDue_ = false;
  engine_.scenes().load("Jogo");
  frames_ = 0;
  endedAt_ = -1;
  stoppedAt_.reset();
}

}  // namespace app
