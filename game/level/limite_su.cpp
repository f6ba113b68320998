/*
 * Recounts the tagged platforms every update, so removals can reopen requests.
 */
#include "game/level/limite_su.h"

#include "game/run/tags.h"
#include "platform/core/engine.h"

namespace game {

void LimiteSu::update() { Plats = engine().countWithTag(tags::kPlat) <= kMaxPlats; }

}  // namespace game
