#pragma once
#include "platform/core/vec.h"
#include "platform/render/look.h"

// The scenery themes' looks: the repeating backdrops, the far light fixed to the view,
// and one look per decor object. Decor is painted soft (pastel fills, a faded outline) so
// it reads as scenery behind the platforms, never as something to land on.
namespace game::art {

// Theme numbers, in the order of the scenario shop's buttons.
inline constexpr int kSceneryThemes = 5;  // blue sky, forest, space, deep sea, sweet sky

enum class Decor {
  // Blue sky
  Nuvem01, Nuvem02, Nuvem03, Flappy00, Flappy01, Balao01, Balao02, CasaBalao, Nvoadora, Cachorro, Aviao,
  // Forest
  Cipo01, Galho01, ArvoreE, ArvoreD, GalhoEster,
  // Space
  Planetas00, Planetas01, Planetas02, Planetas03, Planetas04, Planetas05, Planetas06,
  Foguete, NaveFight, Naves, NaveMae,
  // Deep sea
  Peixe01, Peixe02, Peixe03, Peixe04, AguaViva, Baleia01, Tubarao01,
  // Sweet sky
  Doce0, Doce1, Doce2, Doce3, Doce4, Doce5,
};
inline constexpr int kDecorCount = static_cast<int>(Decor::Doce5) + 1;

// The world size a decor object is drawn at; its look faces right.
eng::Vec2 decorSize(Decor d);
eng::LookPtr decor(Decor d);

// A backdrop tile 9 x 18 world units whose top and bottom rows match, to repeat while
// scrolling; theme 0 is the day sky of the start menu. Other numbers wrap around.
eng::LookPtr themeBackdrop(int theme);
// The far light of each theme, fixed to the view (world size themeLightSize).
eng::LookPtr themeLight(int theme);
eng::Vec2 themeLightSize(int theme);
// The sky behind everything, for a run whose stored theme does not exist.
eng::LookPtr plainSky();

}  // namespace game::art
