#include "game/art/skins.h"

#include "game/art/colors.h"
#include "game/art/looks.h"

namespace game::art {

namespace {

// Each skin changes the body colour and the head together, so two skins never differ by
// hue alone: a shop thumbnail has to read at the size of a fingertip.
const Skin kSkins[kSkinCount] = {
    {rgb(0xFF8F2B), rgb(0xFFE9C7), rgb(0xC9541A), Topper::Sprout, rgb(0x54C94B)},
    {rgb(0x3FA7FF), rgb(0xDDF2FF), rgb(0x1F5FB8), Topper::Cap, rgb(0xEF4438)},
    {rgb(0xF4EEFF), rgb(0xFFD9EA), rgb(0xB7A1E6), Topper::BunnyEars, rgb(0xFF9CC7)},
    {rgb(0xFF6FB1), rgb(0xFFE2F0), rgb(0xC23A7E), Topper::Bow, rgb(0xFFD23F)},
    {rgb(0x8E5CF0), rgb(0xE6DBFF), rgb(0x5431A8), Topper::WizardHat, rgb(0x2F3C9A)},
    {rgb(0xF0483E), rgb(0xFFE2D6), rgb(0xA52A22), Topper::Crown, rgb(0xFFC82E)},
    {rgb(0x4CCB5A), rgb(0xE2FBD9), rgb(0x2E8A3B), Topper::Headphones, rgb(0xFF7A2E)},
    {rgb(0xB9794A), rgb(0xF6DEC2), rgb(0x7A4A2A), Topper::BearEars, rgb(0xB9794A)},
    {rgb(0xA3AFC2), rgb(0xFFFFFF), rgb(0x5F6B7C), Topper::CatEars, rgb(0xA3AFC2)},
    {rgb(0x3C4266), rgb(0xC8CCE8), rgb(0x23263F), Topper::Headband, rgb(0xEF3B3B)},
    {rgb(0xE23E6B), rgb(0xFFD6E0), rgb(0x8F1E3E), Topper::Horns, rgb(0xFFF1C9)},
    {rgb(0xFFCF3A), rgb(0xFFF6CF), rgb(0xC98A12), Topper::Halo, rgb(0xFFF07A)},
    {rgb(0x1FC6B5), rgb(0xD4FBF5), rgb(0x128A7E), Topper::Propeller, rgb(0xFFD23F)},
    {rgb(0xA6E03A), rgb(0xEFFBD2), rgb(0x5E8E17), Topper::Mohawk, rgb(0xB43CE0), Face::Shades},
    {rgb(0x9FE6FF), rgb(0xFFFFFF), rgb(0x4AA5D8), Topper::Beanie, rgb(0xE8413C)},
    {rgb(0xFFB38A), rgb(0xFFEDE2), rgb(0xD26D45), Topper::Flower, rgb(0xFF5FA2)},
    {rgb(0x2D6BE0), rgb(0xD8E6FF), rgb(0x1A3E8F), Topper::Viking, rgb(0xB9C4D6)},
    {rgb(0xFAFAFF), rgb(0xFFFFFF), rgb(0x2B2B3A), Topper::BearEars, rgb(0x2B2B3A), Face::Panda},
    {rgb(0xC9D3E0), rgb(0xEEF3F8), rgb(0x6C7A8E), Topper::Antenna, rgb(0xEF3B3B), Face::Visor},
    {rgb(0xE0A86A), rgb(0xFBE6CC), rgb(0x8A5A2E), Topper::Bandana, rgb(0xD92E3A), Face::EyePatch},
    {rgb(0x5B3FD1), rgb(0xB9A8FF), rgb(0x2F1F7A), Topper::TopHat, rgb(0x26213F), Face::Plain, true},
    {rgb(0x7FD8FF), rgb(0xE6F8FF), rgb(0x2F8CC4), Topper::Sprout, rgb(0x54C94B)},
    {rgb(0xFF9F45), rgb(0xFFE9C7), rgb(0xB35A1A), Topper::CatEars, rgb(0xFF9F45)},
    {rgb(0xFFD23F), rgb(0xFFF6CF), rgb(0xC98A12), Topper::Crown, rgb(0xFF5FA2), Face::Plain, true},
};

}  // namespace

const Skin& skin(int index) {
  const int n = kSkinCount;
  return kSkins[((index % n) + n) % n];
}

}  // namespace game::art
