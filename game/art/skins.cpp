#include "game/art/skins.h"

#include "game/art/colors.h"
#include "game/art/looks.h"

namespace game::art {

namespace {

// Every character differs from every other in its outline (body shape, head, tail,
// wings, what it carries) and in its face, never by hue alone: a shop thumbnail has to
// read at the size of a fingertip.
const Skin kSkins[kSkinCount] = {
    // 0 the sprout, the first hero
    {rgb(0xFF8F2B), rgb(0xFFE9C7), rgb(0xC9541A), Topper::Sprout, rgb(0x54C94B)},
    // 1 the schoolkid: tall, cap and backpack
    {rgb(0x3FA7FF), rgb(0xDDF2FF), rgb(0x1F5FB8), Topper::Cap, rgb(0xEF4438), Face::Plain, false, Shape::Tall,
     Extra::Backpack, rgb(0xFFC82E)},
    // 2 the bunny: long ears, buck teeth, cotton tail
    {rgb(0xF4EEFF), rgb(0xFFD9EA), rgb(0xB7A1E6), Topper::BunnyEars, rgb(0xFF9CC7), Face::Buck, false, Shape::Egg,
     Extra::CottonTail, rgb(0xFFFFFF)},
    // 3 the sweetheart: wide, bow and lashes
    {rgb(0xFF6FB1), rgb(0xFFE2F0), rgb(0xC23A7E), Topper::Bow, rgb(0xFFD23F), Face::Lashes, false, Shape::Wide},
    // 4 the wizard: pointed hat and a long white beard
    {rgb(0x8E5CF0), rgb(0xE6DBFF), rgb(0x5431A8), Topper::WizardHat, rgb(0x2F3C9A), Face::Plain, false, Shape::Egg,
     Extra::Beard, rgb(0xF4F1FF)},
    // 5 the king: crown and an ermine cape
    {rgb(0xF0483E), rgb(0xFFE2D6), rgb(0xA52A22), Topper::Crown, rgb(0xFFC82E), Face::Plain, false, Shape::Egg,
     Extra::Cape, rgb(0x7A2BC9)},
    // 6 the DJ frog: wide, eyes on top, headphones
    {rgb(0x4CCB5A), rgb(0xE2FBD9), rgb(0x2E8A3B), Topper::Headphones, rgb(0xFF7A2E), Face::Frog, false, Shape::Wide},
    // 7 the bear: chunky, round ears, a muzzle
    {rgb(0xB9794A), rgb(0xF6DEC2), rgb(0x7A4A2A), Topper::BearEars, rgb(0xB9794A), Face::Muzzle, false, Shape::Wide},
    // 8 the cat: pointed ears, whiskers, a curling tail
    {rgb(0xA3AFC2), rgb(0xFFFFFF), rgb(0x5F6B7C), Topper::CatEars, rgb(0xA3AFC2), Face::Whiskers, false, Shape::Egg,
     Extra::CatTail, rgb(0xA3AFC2)},
    // 9 the ninja: tall, headband, a sword across the back
    {rgb(0x3C4266), rgb(0xC8CCE8), rgb(0x23263F), Topper::Headband, rgb(0xEF3B3B), Face::Plain, false, Shape::Tall,
     Extra::Sword, rgb(0xC9D3E0)},
    // 10 the imp: horns, fangs, a pointed tail
    {rgb(0xE23E6B), rgb(0xFFD6E0), rgb(0x8F1E3E), Topper::Horns, rgb(0xFFF1C9), Face::Fangs, false, Shape::Egg,
     Extra::DevilTail, rgb(0x8F1E3E)},
    // 11 the angel: halo and wings
    {rgb(0xFFCF3A), rgb(0xFFF6CF), rgb(0xC98A12), Topper::Halo, rgb(0xFFF07A), Face::Plain, false, Shape::Egg,
     Extra::Wings, rgb(0xFFFFFF)},
    // 12 the pilot: tall, propeller cap, goggles
    {rgb(0x1FC6B5), rgb(0xD4FBF5), rgb(0x128A7E), Topper::Propeller, rgb(0xFFD23F), Face::Goggles, false, Shape::Tall},
    // 13 the punk: a square block with a mohawk and shades
    {rgb(0xA6E03A), rgb(0xEFFBD2), rgb(0x5E8E17), Topper::Mohawk, rgb(0xB43CE0), Face::Shades, false, Shape::Square},
    // 14 the snow kid: wide, beanie and a flying scarf
    {rgb(0x9FE6FF), rgb(0xFFFFFF), rgb(0x4AA5D8), Topper::Beanie, rgb(0xE8413C), Face::Plain, false, Shape::Wide,
     Extra::Scarf, rgb(0xE8413C)},
    // 15 the dancer: tall, a flower and a petal tutu
    {rgb(0xFFB38A), rgb(0xFFEDE2), rgb(0xD26D45), Topper::Flower, rgb(0xFF5FA2), Face::Lashes, false, Shape::Tall,
     Extra::Tutu, rgb(0xFF8CC0)},
    // 16 the viking: horned helmet and a round shield
    {rgb(0x2D6BE0), rgb(0xD8E6FF), rgb(0x1A3E8F), Topper::Viking, rgb(0xB9C4D6), Face::Plain, false, Shape::Wide,
     Extra::Shield, rgb(0xC9541A)},
    // 17 the panda: eye patches and a stick of bamboo
    {rgb(0xFAFAFF), rgb(0xFFFFFF), rgb(0x2B2B3A), Topper::BearEars, rgb(0x2B2B3A), Face::Panda, false, Shape::Egg,
     Extra::Bamboo, rgb(0x6CC24A)},
    // 18 the robot: a square can with an antenna and a visor
    {rgb(0xC9D3E0), rgb(0xEEF3F8), rgb(0x6C7A8E), Topper::Antenna, rgb(0xEF3B3B), Face::Visor, false, Shape::Square},
    // 19 the pirate: bandana, eye patch, a hook for a hand
    {rgb(0xE0A86A), rgb(0xFBE6CC), rgb(0x8A5A2E), Topper::Bandana, rgb(0xD92E3A), Face::EyePatch, false, Shape::Egg,
     Extra::Hook, rgb(0xC9D3E0)},
    // 20 the phantom magician: a ghost with a top hat and a wand
    {rgb(0x5B3FD1), rgb(0xB9A8FF), rgb(0x2F1F7A), Topper::TopHat, rgb(0x26213F), Face::Plain, true, Shape::Ghost,
     Extra::Wand, rgb(0xFFD23F)},
    // 21 free: the droplet
    {rgb(0x5CC8FF), rgb(0xE6F8FF), rgb(0x2F8CC4), Topper::None, rgb(0x5CC8FF), Face::Plain, false, Shape::Drop},
    // 22 free: the fox, masked face and a bushy tail
    {rgb(0xFF8A2A), rgb(0xFFF3E6), rgb(0x4A2E22), Topper::CatEars, rgb(0xFF8A2A), Face::Mask, false, Shape::Tall,
     Extra::FoxTail, rgb(0xFF8A2A)},
    // 23 special: the astronaut, helmet and jetpack
    {rgb(0xF4F6FB), rgb(0xFFFFFF), rgb(0x8A97AB), Topper::None, rgb(0xFFC82E), Face::Helmet, false, Shape::Egg,
     Extra::Jetpack, rgb(0xFF7A2E)},
};

}  // namespace

const Skin& skin(int index) {
  const int n = kSkinCount;
  return kSkins[((index % n) + n) % n];
}

}  // namespace game::art
