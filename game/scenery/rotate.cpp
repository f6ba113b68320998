#include "game/scenery/rotate.h"

#include "game/state/ajustes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {

// With reduced motion on, a quarter as fast.
void Rotate::update() {
  gameObject().rotate(ajustes::movimentoReduzido(engine().prefs()) ? kDegreesPerFrame / 4 : kDegreesPerFrame);
}

}  // namespace game
