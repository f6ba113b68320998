#pragma once
#include "platform/core/vec.h"

namespace game::art {

// What sits on a skin's head.
enum class Topper {
  None, Sprout, Cap, BunnyEars, Bow, WizardHat, Crown, Headphones, BearEars, CatEars, Headband,
  Horns, Halo, Propeller, Mohawk, Beanie, Flower, Viking, Antenna, Bandana, TopHat
};
// Marks on the face that change who the character is at a glance.
enum class Face { Plain, Panda, EyePatch, Shades, Visor };

struct Skin {
  eng::Color body, belly, feet;
  Topper topper = Topper::None;
  eng::Color accent{};  // the topper's main colour
  Face face = Face::Plain;
  bool speckled = false;  // a sprinkle of little stars over the body
};

// Skins 0..kSkinCount-1; any other number wraps around.
const Skin& skin(int index);

}  // namespace game::art
