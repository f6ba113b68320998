#include "game/scenes/decor_templates.h"

#include <algorithm>

#include "game/run/tags.h"
#include "game/scenery/flappy_move.h"
#include "game/scenery/rotate.h"
#include "game/scenes/build_helpers.h"

namespace game::templates {
namespace {

using art::Decor;

struct Recipe {
  const char* name;
  float glide;         // Flappy_Move speed, 0 for none; negative glides left, facing left
  eng::Vec2 drift;     // a steady velocity set once, for what rises or stands still
  bool spin = false;   // Rotate on the object itself
  bool twirl = false;  // Rotate on the look only, for things that glide and turn
};

constexpr Recipe kRecipes[art::kDecorCount] = {
    {"nuvem01", 0.35f, {}}, {"nuvem02", -0.45f, {}}, {"nuvem03", 0.25f, {}},
    {"Flappy00", 1.6f, {}}, {"Flappy01", -1.6f, {}},
    {"Balao01", 0, {0, 0.9f}}, {"Balao02", 0, {0, 0.7f}},
    {"CasaBalao", 0, {0.3f, 0.5f}}, {"Nvoadora", 1.3f, {}}, {"Cachorro", 0.8f, {}}, {"Aviao", 1.4f, {}},
    {"Cipo01", 0, {}}, {"Galho01", 0, {}}, {"ArvoreE", 0, {}}, {"ArvoreD", 0, {}}, {"GalhoEster", 0, {}},
    {"Planetas00", 0, {}, true}, {"Planetas01", 0, {}, true}, {"Planetas02", 0, {}, true},
    {"Planetas03", 0, {}, true}, {"Planetas04", 0, {}, true}, {"Planetas05", 0, {}, true},
    {"Planetas06", 0, {}, true},
    {"Foguete", 0, {0, 2.2f}}, {"NaveFight", -2.6f, {}}, {"Naves", -1.6f, {}}, {"NaveMae", -0.7f, {}},
    {"peixe01", -1.2f, {}}, {"peixe02", -1.8f, {}}, {"peixe03", 1.4f, {}}, {"peixe04", 1.0f, {}},
    {"AguaViva", 0, {0, 0.6f}}, {"baleia01", 0.6f, {}}, {"Tubarao01", 1.3f, {}},
    {"Obj0", -0.8f, {}}, {"Obj1", 1.0f, {}, false, true}, {"Obj2", 0.8f, {}, false, true},
    {"Obj3", 0.5f, {}}, {"Obj4", 1.2f, {}, false, true}, {"Obj5", 0.7f, {}},
};

void build(eng::GameObject& o, Decor which, const Recipe& r) {
  o.setTag(tags::kObj);
  const eng::Vec2 size = art::decorSize(which);
  eng::GameObject* look = &o;
  if (r.twirl) {
    look = &build::child(o, "Aparencia", {0, 0, 0});
    look->addComponent<Rotate>();
  }
  auto& sprite = build::sprite(*look, art::decor(which), size, kDecorOrder);
  sprite.flipX = r.glide < 0;
  // The clean-up takes an object when its sensor reaches the area below the view, so the
  // sensor sits near the top of tall things: they are out of sight before they go.
  build::box(o, {0.3f, 0.3f}, true, {0, std::max(0.0f, size.y / 2 - 1.5f)});
  auto& body = build::body(o, eng::BodyType::Kinematic);
  body.setVelocity(r.drift);
  if (r.glide != 0) o.addComponent<Flappy_Move>().moveSpeed = r.glide;
  if (r.spin) o.addComponent<Rotate>();
}

}  // namespace

eng::Template decorObject(Decor which) {
  const Recipe& r = kRecipes[static_cast<int>(which)];
  return {r.name, [which, &r](eng::GameObject& o) { build(o, which, r); }};
}

}  // namespace game::templates
