#include "game/scenery/rotate.h"

#include "platform/core/game_object.h"

namespace game {

void Rotate::update() { gameObject().rotate(kDegreesPerFrame); }

}  // namespace game
