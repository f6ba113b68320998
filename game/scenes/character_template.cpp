#include "game/pickups/coins_scripts.h"
#include "game/pickups/escudo_script.h"
#include "game/run/control_player.h"
#include "game/run/corpo_script.h"
#include "game/run/tags.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/feel.h"
#include "game/scenes/jogo_templates.h"
#include "platform/render/animation_flags.h"

namespace game::templates {

eng::Template character(int skin) {
  return {"Personagem", [skin](eng::GameObject& o) {
            o.setTag(tags::kPlay);
            auto& rb = build::body(o, eng::BodyType::Dynamic, feel::kPlayerGravityScale);
            rb.mass = feel::kPlayerMass;
            build::box(o, {feel::kPlayerBoxWidth, feel::kPlayerBoxHeight}, false);
            build::sprite(o, art::character(skin), {1.0f, 1.1f}, 10);
            o.addComponent<eng::AnimationFlags>();
            o.addComponent<Escudo_Script>();
            auto& control = o.addComponent<ControlPlayer>();
            control.Rigid = o.refTo(&rb);

            // Children in their fixed order: 0 booster, 1 shield, 2 body, 3 gun.
            eng::GameObject& booster = build::child(o, "Booster", {0, -0.55f, 0});
            build::sprite(booster, art::carriedBooster(), {1.0f, 0.5f}, 9);
            booster.setActive(false);

            eng::GameObject& shield = build::child(o, "Escudo", {0, 0, 0});
            build::sprite(shield, art::shieldBubble(), {1.6f, 1.6f}, 12);
            shield.addComponent<eng::AnimationFlags>();
            shield.setActive(false);

            eng::GameObject& bodyArea = build::child(o, "Body", {0, 0, 0});
            bodyArea.setTag(tags::kBody);
            build::box(bodyArea, {0.7f, 0.85f}, true);
            bodyArea.addComponent<Corpo_Script>();
            bodyArea.addComponent<Coins_Scripts>();

            eng::GameObject& gun = build::child(o, "Arma", {0.45f, 0.05f, 0});
            build::sprite(gun, art::gun(), {0.6f, 0.4f}, 11);
            gun.setActive(false);
          }};
}

}  // namespace game::templates
