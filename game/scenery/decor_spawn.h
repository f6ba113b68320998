#pragma once
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"

// What the five decor generators share: the count their caps test, the character's
// height their placements start from, and the placing itself.
namespace game::decor {

// Decor objects alive and shown, the ones above the view included.
int count(const eng::Engine& engine);
// The character's current height; 0 once it is gone.
float height(const eng::Ref<eng::GameObject>& player);
// A copy of `t` at (x, y); a template that is not set places nothing.
void place(eng::Engine& engine, const eng::Template& t, float x, float y);
// The character, found by its tag.
eng::Ref<eng::GameObject> findPlayer(const eng::Engine& engine);

}  // namespace game::decor
