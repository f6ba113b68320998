#include <string>

#include "game/run/tags.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/jogo_templates.h"
#include "platform/render/animation_flags.h"

namespace game::templates {
namespace {

const char* familyName(art::EnemyFamily f) {
  switch (f) {
    case art::EnemyFamily::Meleca: return "Meleca";
    case art::EnemyFamily::Conjuntivite: return "Conjuntivite";
    case art::EnemyFamily::RosaPink: return "RosaPink";
  }
  return "Enemy";
}

}  // namespace

eng::Template enemy(art::EnemyFamily family, int level) {
  const std::string name = std::string(familyName(family)) + "0" + std::to_string(level);
  return {name, [family, level](eng::GameObject& o) {
            o.setTag(tags::kEnemy);
            const float s = level == 3 ? 1.3f : (level == 2 ? 1.15f : 1.0f);
            build::body(o, eng::BodyType::Kinematic);
            build::sprite(o, art::enemy(family, level), {s, s * 0.9f}, 4);
            build::box(o, {s * 0.8f, s * 0.7f}, true);
            o.addComponent<eng::AnimationFlags>();
          }};
}

}  // namespace game::templates
