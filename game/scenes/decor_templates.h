#pragma once
#include "game/art/decor_looks.h"
#include "platform/core/template.h"

// The decor objects of the scenery themes, one recipe per look: tagged "Obj", drawn
// behind the platforms, each with its motion (a glide, a rise, a spin, or none).
namespace game::templates {

// The template is named after the generator field it fills ("nuvem01", "Obj3", ...).
eng::Template decorObject(art::Decor which);

// Drawn behind platforms (0) and in front of the backdrops.
inline constexpr int kDecorOrder = -50;

}  // namespace game::templates
