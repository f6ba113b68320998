#pragma once
#include "game/art/colors.h"
#include "game/art/decor_looks.h"
#include "game/art/sketch.h"

// What the decor painters share. Every decor look is drawn in centimetres of the world
// (a 2 x 1 m cloud is a 200 x 100 box), so sizes read the same across the themes.
namespace game::art::decor_art {

// Fades a colour towards the theme's air, which is what keeps decor behind the play.
struct Soft {
  eng::Color air;
  float amount;
  eng::Color operator()(eng::Color c) const { return eng::mix(c, withAlpha(air, c.a), amount); }
  eng::Color ink() const { return eng::mix(kInk, air, 0.5f); }
};

inline constexpr float kOw = 4.5f;  // outline, in centimetres

// A pseudo-random scatter that is the same every paint.
float hash(int i, int salt);

void paintSky(Decor d, Sketch& k);
void paintForest(Decor d, Sketch& k);
void paintSpace(Decor d, Sketch& k);
void paintSea(Decor d, Sketch& k);
void paintSweet(Decor d, Sketch& k);

// Flat puffs over a shaded belly, in the box (x, y, w, h).
void puffyCloud(Sketch& k, float x, float y, float w, float h, int shape, eng::Color top, eng::Color belly,
                eng::Color ink, float ow);

}  // namespace game::art::decor_art
