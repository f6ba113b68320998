#pragma once
#include "platform/core/engine.h"

namespace game {

// Names of the run's scenery objects that other code and tests look up.
namespace scenery {
inline constexpr const char* kThemes = "Cenarios";  // carries Cena_Inicio and Active
inline constexpr const char* kPlainSky = "CeuLiso";
// The theme entries in the order of the scenario shop's buttons.
inline constexpr const char* kEntries[] = {"CenaCeuAzul", "CenaFloresta", "CenaEspaco", "CenaFundoDoMar", "CenaDoce"};
// The far light of the first four themes, shown by Active.
inline constexpr const char* kLights[] = {"LuzCeuAzul", "LuzFloresta", "LuzEspaco", "LuzFundoDoMar"};
inline constexpr const char* kBackdrop = "Fundo";      // in each entry: the scrolling backdrop
inline constexpr const char* kScroll = "Rolagem";      // in each entry: its Cena02_Move
}  // namespace scenery

// The themes of the run, on the camera: the plain sky behind everything, one hidden entry
// per theme with its scrolling backdrop and its decor generator, and the far lights.
void buildScenery(eng::Engine& engine, eng::GameObject& camera);

}  // namespace game
