#include "game/run/chamar_game_over.h"

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

void ChamarGameOver::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Bodi = p->ref();
}

void ChamarGameOver::update() {
  const bool wasOver = estaMortao;
  if (eng::GameObject* p = Bodi.get())
    if (auto* control = p->getComponent<ControlPlayer>()) estaMortao = control->GameOver;
  if (!estaMortao) return;
  if (!wasOver) eng::debugLog("ChamarGameOver: the run is over");
  // Asserted every frame, so whatever else touches these objects the end screen wins.
  if (eng::GameObject* shown = Botao.get()) shown->setActive(true);
  if (eng::GameObject* hidden = Botao2.get()) hidden->setActive(false);
}

}  // namespace game
