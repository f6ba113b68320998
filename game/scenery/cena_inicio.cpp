#include "game/scenery/cena_inicio.h"

#include <string>

#include "game/replay/race.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

void Cena_Inicio::onCreate() {
  const int n = replay::runTheme(engine());
  if (n < 0 || n >= static_cast<int>(Cenario.size())) {
    eng::debugLog("Cena_Inicio: no theme " + std::to_string(n) + "; the run shows the plain sky");
    return;
  }
  if (eng::GameObject* theme = Cenario[static_cast<std::size_t>(n)].get()) theme->setActive(true);
}

}  // namespace game
