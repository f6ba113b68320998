/*
 * Builds the enemy template: a name made from family and level, plus a builder that runs for each
 * spawned object. The builder sets up what the families share (tag, kinematic body, look,
 * animation flags, death sound), then hands over to the patrol step for the collider and the
 * script that differ by family. One size factor, taken from the level, scales both the look and
 * the collider, so the two grow together.
 */
#include <string>

#include "game/art/sounds.h"
#include "game/pickups/alien_lv00.h"
#include "game/pickups/meleca_lv00.h"
#include "game/pickups/olho_lv00.h"
#include "game/run/tags.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/jogo_templates.h"
#include "platform/audio/sound_source.h"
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

// The patrol component and collider of each family: the round eye gets a circle.
void patrol(eng::GameObject& o, art::EnemyFamily family, float s) {
  switch (family) {
    case art::EnemyFamily::Conjuntivite: {
      auto& circle = o.addComponent<eng::CircleCollider>();
      // Level 3 gives 1.3 × 0.38 = 0.494, a circle just under 1 m across inside a look 1.3 m wide.
      circle.radius = s * 0.38f;
      circle.isTrigger = true;
      o.addComponent<OlhoLv00>();
      return;
    }
    case art::EnemyFamily::Meleca:
      build::box(o, {s * 0.8f, s * 0.7f}, true);
      o.addComponent<MelecaLv00>();
      return;
    case art::EnemyFamily::RosaPink:
      build::box(o, {s * 0.8f, s * 0.7f}, true);
      o.addComponent<AlienLv00>();
      return;
  }
}

}  // namespace

eng::Template enemy(art::EnemyFamily family, int level) {
  const std::string name = std::string(familyName(family)) + "0" + std::to_string(level);
  // Family and level are captured by value, because the builder runs after this call has returned.
  return {name, [family, level](eng::GameObject& o) {
            o.setTag(tags::kEnemy);
            const float s = level == 3 ? 1.3f : (level == 2 ? 1.15f : 1.0f);
            build::body(o, eng::BodyType::Kinematic);
            build::sprite(o, art::enemy(family, level), {s, s * 0.9f}, 4);
            o.addComponent<eng::AnimationFlags>();
            o.addComponent<eng::SoundSource>().clip = art::sounds::enemyDeath();
            patrol(o, family, s);
          }};
}

}  // namespace game::templates
