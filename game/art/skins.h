#pragma once
#include "platform/core/vec.h"

namespace game::art {

// What sits on a skin's head.
enum class Topper {
  None, Sprout, Cap, BunnyEars, Bow, WizardHat, Crown, Headphones, BearEars, CatEars, Headband,
  Horns, Halo, Propeller, Mohawk, Beanie, Flower, Viking, Antenna, Bandana, TopHat
};
// Marks on the face that change who the character is at a glance.
enum class Face {
  Plain, Panda, EyePatch, Shades, Visor, Lashes, Frog, Muzzle, Whiskers, Fangs, Goggles, Buck, Mask, Helmet
};
// The outline of the body: the first thing that tells two characters apart.
enum class Shape { Egg, Tall, Wide, Square, Ghost, Drop };
// What the character wears or carries beyond its head: tails, wings, capes, tools.
enum class Extra {
  None, Backpack, Beard, Cape, CottonTail, CatTail, Sword, DevilTail, Wings, Scarf, Tutu, Shield, Bamboo, Hook,
  Wand, FoxTail, Jetpack
};

struct Skin {
  eng::Color body, belly, feet;
  Topper topper = Topper::None;
  eng::Color accent{};  // the topper's main colour
  Face face = Face::Plain;
  bool speckled = false;  // a sprinkle of little stars over the body
  Shape shape = Shape::Egg;
  Extra extra = Extra::None;
  eng::Color extraColor{};
};

// Skins 0..kSkinCount-1; any other number wraps around.
const Skin& skin(int index);

}  // namespace game::art
