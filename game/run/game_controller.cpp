/*
 * Keeps the best height across runs and captures the starting view. onCreate loads the record and
 * copies it to TopScoreS, the threshold that update compares with the character's score once the
 * run is over. Beating it raises the threshold, saves, then reports to the leaderboard. Score
 * reads the record through the static instance.
 */
#include "game/run/game_controller.h"

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/services/leaderboard_ids.h"
#include "game/state/record_keeping.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/services/services.h"

namespace game {

thread_local GameController* GameController::instance = nullptr;

GameController::~GameController() {
  // A controller destroyed after its successor was created must not clear the successor's pointer.
  if (instance == this) instance = nullptr;
}

void GameController::onCreate() {
  instance = this;
  // The load has to precede the copy into TopScoreS, or update would compare against the
  // configured record.
  LoadS();
  if (eng::Camera* cam = engine().renderer().mainCamera()) {
    Camera_Pos = cam->gameObject().position();
    Top_Left = cam->screenToWorld({0, 0, 0});
  }
  TopScoreS = activeSave.TopScoreS;
}

void GameController::LoadS() {
  if (!loadRecord(engine(), activeSave)) return;
  eng::debugLog("best height loaded: " + std::to_string(activeSave.TopScoreS));
  hasLoaded = true;
}

void GameController::SaveS() {
  activeSave.Start(engine());
  if (saveRecord(engine(), activeSave)) eng::debugLog("best height saved: " + std::to_string(activeSave.TopScoreS));
}

void GameController::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Player = p->ref();
  Atual = engine().scenes().active();
  Jogo = engine().scenes().byName("Jogo");
}

void GameController::update() {
  if (!(Atual == Jogo)) return;
  eng::GameObject* p = Player.get();
  auto* control = p ? p->getComponent<ControlPlayer>() : nullptr;
  if (!control) return;
  ts = control->topScore;
  GO = control->GameOver;
  if (GO && ts > TopScoreS) {
    eng::debugLog("new best height: " + std::to_string(ts));
    // This also ends the condition: with a best of 100 and ts at 120, the next frame tests 120 >
    // 120, so nothing is saved or reported again while GO stays true.
    TopScoreS = ts;
    SaveS();
    engine().services().leaderboard().reportScore(ts, QuillanServices::leaderboard_ranking(), [](bool ok) {
      if (ok) eng::debugLog("best height reported to the leaderboard");
    });
  }
}

}  // namespace game
