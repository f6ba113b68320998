#include "game/art/sounds.h"
#include "game/pickups/bullet_item.h"
#include "game/pickups/bullet_script.h"
#include "game/pickups/coins_scripts.h"
#include "game/pickups/escudo.h"
#include "game/pickups/escudo_script.h"
#include "game/pickups/pegar_pulo.h"
#include "game/pickups/pulo_item.h"
#include "game/run/control_player.h"
#include "game/run/corpo_script.h"
#include "game/run/tags.h"
#include "game/shops/skin_numbers.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/feel.h"
#include "game/scenes/jogo_templates.h"
#include "platform/audio/sound_source.h"
#include "platform/render/animation_flags.h"

namespace game::templates {
namespace {

// The carried booster's solid box: as wide as the character's and reaching a little lower,
// so on the way down it meets a platform first and holds the character up by itself. A
// landing is then one contact, which the character's bounce and the booster's kick both
// hear. Only a little lower, so the body still sinks well into a platform's landing area.
constexpr float kBoosterY = -0.55f;  // where the spring boots are drawn
constexpr float kBoosterBoxHeight = 0.3f;
constexpr float kBoosterBelowFeet = 0.05f;
constexpr float kFeet = -feel::kPlayerBoxHeight / 2;
constexpr float kBoosterBoxLift = kFeet - kBoosterBelowFeet + kBoosterBoxHeight / 2 - kBoosterY;
constexpr float kBoosterVolume = 0.8f;

}  // namespace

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
            o.addComponent<PegarPulo>();
            o.addComponent<Bullet_Script>();

            // Children in their fixed order: 0 booster, 1 shield, 2 body, 3 gun.
            eng::GameObject& booster = build::child(o, "Booster", {0, kBoosterY, 0});
            build::sprite(booster, art::carriedBooster(), {1.0f, 0.5f}, 9);
            build::box(booster, {feel::kPlayerBoxWidth, kBoosterBoxHeight}, false, {0, kBoosterBoxLift});
            auto& boing = booster.addComponent<eng::SoundSource>();
            boing.clip = art::sounds::booster();
            boing.volume = kBoosterVolume;
            booster.addComponent<PuloItem>();
            booster.setActive(false);

            eng::GameObject& shield = build::child(o, "Escudo", {0, 0, 0});
            build::sprite(shield, art::shieldBubble(), {1.6f, 1.6f}, 12);
            shield.addComponent<eng::AnimationFlags>();
            shield.addComponent<Escudo>();  // before the hum, which it sets
            auto& hum = shield.addComponent<eng::SoundSource>();
            hum.clip = art::sounds::shield();
            hum.volume = Escudo::kVolume;
            hum.loop = true;
            hum.playOnStart = true;
            shield.setActive(false);

            eng::GameObject& bodyArea = build::child(o, "Body", {0, 0, 0});
            bodyArea.setTag(tags::kBody);
            build::box(bodyArea, {0.7f, 0.85f}, true);
            bodyArea.addComponent<Corpo_Script>();
            bodyArea.addComponent<Coins_Scripts>();

            eng::GameObject& gun = build::child(o, "Arma", {0.45f, 0.05f, 0});
            build::sprite(gun, art::gun(), {0.6f, 0.4f}, 11);
            gun.addComponent<BulletItem>().bulletTemplate = bullet();
            gun.setActive(false);
          }};
}

static_assert(art::kSkinCount == skin_numbers::kCharacters, "every character number needs its own look");

std::vector<eng::Template> personagens() {
  std::vector<eng::Template> all;
  for (int n = 0; n < skin_numbers::kCharacters; ++n) all.push_back(character(n));
  return all;
}

}  // namespace game::templates
