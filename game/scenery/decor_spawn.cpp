/*
 * Wraps the engine's tag lookups and spawning so that the generators need no checks: without a
 * character the height is 0, and an unset template places nothing.
 */
#include "game/scenery/decor_spawn.h"

#include "game/run/tags.h"

namespace game::decor {

int count(const eng::Engine& engine) { return engine.countWithTag(tags::kObj); }

float height(const eng::Ref<eng::GameObject>& player) {
  const eng::GameObject* p = player.get();
  return p ? p->position().y : 0.0f;
}

void place(eng::Engine& engine, const eng::Template& t, float x, float y) {
  if (t) engine.spawn(t, {x, y, 0});
}

eng::Ref<eng::GameObject> findPlayer(const eng::Engine& engine) {
  eng::GameObject* p = engine.findWithTag(tags::kPlay);
  return p ? p->ref() : eng::Ref<eng::GameObject>{};
}

}  // namespace game::decor
