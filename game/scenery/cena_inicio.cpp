#include "game/scenery/cena_inicio.h"

#include <string>

#include "game/replay/race.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

void Cena_Inicio::onCreate() {
  const int n = replay::runTheme(engine());
  if (n < 0 || n >= static_cast<int>(Cenario.size()))
    eng::debugLog("Cena_Inicio: no theme " + std::to_string(n) + "; the run shows the plain sky");
  // The theme is the run's for good: the others go, so that their skies are never painted
  // (ahead of need, as hidden objects are) nor kept.
  for (std::size_t i = 0; i < Cenario.size(); ++i)
    if (eng::GameObject* theme = Cenario[i].get()) {
      if (static_cast<int>(i) == n)
        theme->setActive(true);
      else
        engine().destroy(theme);
    }
}

}  // namespace game
