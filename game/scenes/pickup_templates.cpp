/*
 * Defines the templates for three pickups and for a group of coins. Each pairs a name with a
 * function that fills in the object it is given; the pickups share pickupBase and differ only in
 * name, picture and tag, while the coins are separate children with their own trigger and sound.
 */
#include "game/art/sounds.h"
#include "game/level/plataforma.h"
#include "game/pickups/coin_sound.h"
#include "game/run/tags.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/jogo_templates.h"
#include "platform/audio/sound_source.h"

namespace game::templates {
namespace {

constexpr float kCoinVolume = 0.6f;

// A pickup sits on a platform and, like one, carries the request component (which
// never asks: its copies are excluded by name).
void pickupBase(eng::GameObject& o, art::PickupKind kind, const char* tag) {
  o.setTag(tag);
  build::sprite(o, art::pickup(kind), {0.7f, 0.7f}, 2);
  build::box(o, {0.6f, 0.6f}, true);
  o.addComponent<Plataforma>();
}

}  // namespace

// Picture and tag tell the pickups apart, not the function names: spring has the Booster picture
// and the kTramp tag, trampoline the Shield and propeller the Gun.
eng::Template spring() {
  return {"Spring", [](eng::GameObject& o) { pickupBase(o, art::PickupKind::Booster, tags::kTramp); }};
}
eng::Template trampoline() {
  return {"Trampoline", [](eng::GameObject& o) { pickupBase(o, art::PickupKind::Shield, tags::kEscudao); }};
}
eng::Template propeller() {
  return {"Propeller", [](eng::GameObject& o) { pickupBase(o, art::PickupKind::Gun, tags::kTitoIco); }};
}

eng::Template moedas() {
  return {"Moedas", [](eng::GameObject& o) {
            // Three coins in an arc over the platform.
            const float xs[] = {-0.5f, 0.0f, 0.5f};
            const float ys[] = {0.1f, 0.3f, 0.1f};
            for (int i = 0; i < 3; ++i) {
              eng::GameObject& c = build::child(o, "Moeda", {xs[i], ys[i], 0});
              c.setTag(tags::kCoins);
              build::sprite(c, art::coin(), {0.45f, 0.45f}, 3);
              auto& area = c.addComponent<eng::CircleCollider>();
              // Neighbouring centres are about 0.54 apart (0.5 across, 0.2 up), more than twice
              // this radius, so the coins' areas do not overlap.
              area.radius = 0.2f;
              area.isTrigger = true;
              auto& chime = c.addComponent<eng::SoundSource>();
              chime.clip = art::sounds::coin();
              chime.volume = kCoinVolume;
              c.addComponent<Coin_Sound>();
            }
          }};
}

}  // namespace game::templates
