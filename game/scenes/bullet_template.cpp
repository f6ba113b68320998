#include "game/art/sounds.h"
#include "game/pickups/bullet.h"
#include "game/run/tags.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/jogo_templates.h"
#include "platform/audio/sound_source.h"

namespace game::templates {

eng::Template bullet() {
  return {"Bullet", [](eng::GameObject& o) {
            o.setTag(tags::kBtiro);
            o.addComponent<Bullet>();  // before the shot's sound, which it sets
            // Kinematic: no gravity, and nothing it meets can push it back.
            build::body(o, eng::BodyType::Kinematic);
            // Tall enough that at 1 m per physics step it cannot skip over an enemy.
            build::box(o, {0.25f, 0.6f}, true);
            build::sprite(o, art::bullet(), {0.2f, 0.4f}, 8);
            auto& shot = o.addComponent<eng::SoundSource>();
            shot.clip = art::sounds::shot();
            shot.volume = Bullet::kVolume;
            shot.playOnStart = true;
          }};
}

}  // namespace game::templates
