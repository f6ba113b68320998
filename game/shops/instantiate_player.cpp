#include "game/shops/instantiate_player.h"

#include <string>

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace game {

void InstantiatePlayer::onCreate() {
  if (personagens.empty()) {
    eng::debugLog("InstantiatePlayer: no character templates; the run has no character");
    return;
  }
  int chosen = engine().prefs().getInt(prefs::kPersonagem);
  // A number no button writes (an edited or damaged store) would leave the run without
  // a character; the first one plays instead.
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= personagens.size() ||
      !personagens[static_cast<std::size_t>(chosen)]) {
    eng::debugLog("InstantiatePlayer: no character " + std::to_string(chosen) + "; character 0 plays");
    chosen = 0;
  }
  engine().spawn(personagens[static_cast<std::size_t>(chosen)], gameObject().position());
}

}  // namespace game
