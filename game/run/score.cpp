/*
 * Copies the run's height and the stored best in update, then writes them to the labels in
 * fixedUpdate. Labels that are not set are skipped.
 */
#include "game/run/score.h"

#include <string>

#include "game/run/control_player.h"
#include "game/run/game_controller.h"
#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace game {

void Score::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Player = p->ref();
  if (eng::GameObject* g = engine().find("Game_Controller")) gm = g->ref();
  // Read once, so a language changed later does not reach these labels until start runs again.
  IdiomaSelecionado = engine().prefs().getInt(prefs::kIdioma);
}

void Score::update() {
  if (GameController::instance) topScoreS = GameController::instance->activeSave.TopScoreS;
  if (eng::GameObject* p = Player.get())
    if (auto* control = p->getComponent<ControlPlayer>()) topSc = control->topScore;
}

void Score::fixedUpdate() {
  const bool pt = IdiomaSelecionado == 0;
  const std::string height = std::to_string(topSc) + "m";
  if (auto* l = Score0.get()) l->text = height;
  if (auto* l = topScoreGameOver_text.get()) l->text = (pt ? "Altura :" : "Climb :") + height;
  if (auto* l = topScoreSalvoGO_text.get())
    l->text = (pt ? "Maior Altura :" : "Biggest Climb :") + std::to_string(topScoreS) + "m";
  // Equalling the record is not enough: 120 against 120 writes nothing. The text is not reset
  // here, so it stays even after the record catches up with topSc.
  if (topSc > topScoreS)
    if (auto* l = Novo.get()) l->text = pt ? "Nova" : "New";
}

}  // namespace game
