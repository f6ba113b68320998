/*
 * Recipes for what the run scene spawns: platforms, pickups, coin groups, enemies and the
 * character. Each function returns a template, a name with a builder, and nothing exists until a
 * spawn runs that builder on an object. Platforms and pickups go through shared base builders, so
 * their variants differ just in name, look and tag. The character is the one composite here: its
 * root carries the solid body and control, while its children hold the carried items and the touch
 * area.
 */
#include "game/scenes/jogo_templates.h"

#include <string>

#include "game/level/plataforma.h"
#include "game/pickups/coins_scripts.h"
#include "game/pickups/escudo_script.h"
#include "game/run/control_player.h"
#include "game/run/corpo_script.h"
#include "game/run/tags.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/feel.h"
#include "platform/render/animation_flags.h"

namespace game::templates {
namespace {

using art::PlatformKind;

// Every platform: a one-way slab that asks for its successor when left behind.
void platformBase(eng::GameObject& o, PlatformKind kind, const char* tag) {
  o.setTag(tag);
  // The look is 0.05 m taller than the slab that carries the character: 0.35 against 0.3.
  build::sprite(o, art::platform(kind), {feel::kPlatformWidth, feel::kPlatformThickness + 0.05f}, 0);
  auto& solid = build::box(o, {feel::kPlatformWidth, feel::kPlatformThickness}, false);
  solid.oneWay = true;
  o.addComponent<Plataforma>();
}

// The tag is captured as a bare pointer, not as a copy of its text, so it has to outlive the
// template; the callers here pass constants from tags.
eng::Template platformTemplate(const char* name, PlatformKind kind, const char* tag) {
  return {name, [kind, tag](eng::GameObject& o) { platformBase(o, kind, tag); }};
}

void pickupBase(eng::GameObject& o, art::PickupKind kind, const char* tag) {
  o.setTag(tag);
  build::sprite(o, art::pickup(kind), {0.7f, 0.7f}, 2);
  build::box(o, {0.6f, 0.6f}, true);
  o.addComponent<Plataforma>();
}

const char* familyName(art::EnemyFamily f) {
  switch (f) {
    case art::EnemyFamily::Meleca: return "Meleca";
    case art::EnemyFamily::Conjuntivite: return "Conjuntivite";
    case art::EnemyFamily::RosaPink: return "RosaPink";
  }
  return "Enemy";
}

}  // namespace

eng::Template plataformaAmarela() { return platformTemplate("PlatAmarela", PlatformKind::Yellow, tags::kPlat); }
eng::Template plataformaAzul() { return platformTemplate("PlatAzul", PlatformKind::Blue, tags::kPlat); }
// Green is the one platform tagged kPlat2; the other four share kPlat, so code that compares tags
// can tell it apart.
eng::Template plataformaVerde() { return platformTemplate("PlatVerde", PlatformKind::Green, tags::kPlat2); }
eng::Template plataformaAzulEscuro() {
  return platformTemplate("PlatAzulEscuroVariant", PlatformKind::DarkBlue, tags::kPlat);
}
eng::Template plataformaVermelho() { return platformTemplate("PlatVermelho", PlatformKind::Red, tags::kPlat); }

// The names of these three pickups don't match what they show: "Spring" is the booster,
// "Trampoline" the shield and "Propeller" the gun. Go by the pickup kind and the tag when changing
// one.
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
            // Centres 0.5 m apart leave 0.1 m between the 0.4 m boxes, so each coin has its own
            // trigger. The looks span 0.5 + 0.5 + 0.45 = 1.45 m, within a platform's 1.6 m.
            for (int i = 0; i < 3; ++i) {
              eng::GameObject& c = build::child(o, "Moeda", {xs[i], ys[i], 0});
              c.setTag(tags::kCoins);
              build::sprite(c, art::coin(), {0.45f, 0.45f}, 3);
              build::box(c, {0.4f, 0.4f}, true);
            }
          }};
}

eng::Template enemy(art::EnemyFamily family, int level) {
  const std::string name = std::string(familyName(family)) + "0" + std::to_string(level);
  return {name, [family, level](eng::GameObject& o) {
            o.setTag(tags::kEnemy);
            // Level 2 gives a box of 0.92 × 0.805 m, level 3 one of 1.04 × 0.91 m; a level other
            // than 2 or 3 keeps size 1.
            const float s = level == 3 ? 1.3f : (level == 2 ? 1.15f : 1.0f);
            build::body(o, eng::BodyType::Kinematic);
            build::sprite(o, art::enemy(family, level), {s, s * 0.9f}, 4);
            build::box(o, {s * 0.8f, s * 0.7f}, true);
            o.addComponent<eng::AnimationFlags>();
          }};
}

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
            // The control gets a reference to the body made above, so the body has to be added
            // first.
            control.Rigid = o.refTo(&rb);

            // Children in their fixed order: 0 booster, 1 shield, 2 body, 3 gun.
            eng::GameObject& booster = build::child(o, "Booster", {0, -0.55f, 0});
            build::sprite(booster, art::carriedBooster(), {1.0f, 0.5f}, 9);
            booster.setActive(false);

            eng::GameObject& shield = build::child(o, "Escudo", {0, 0, 0});
            // Drawing orders stack the parts: booster 9 behind the character's 10, gun 11 over it,
            // and the shield bubble 12 over them all.
            build::sprite(shield, art::shieldBubble(), {1.6f, 1.6f}, 12);
            shield.addComponent<eng::AnimationFlags>();
            shield.setActive(false);

            eng::GameObject& bodyArea = build::child(o, "Body", {0, 0, 0});
            bodyArea.setTag(tags::kBody);
            // A trigger slightly smaller than the solid box (0.7 × 0.85 against 0.8 × 0.9), so a
            // touch needs a small overlap with the character's outline.
            build::box(bodyArea, {0.7f, 0.85f}, true);
            bodyArea.addComponent<Corpo_Script>();
            bodyArea.addComponent<Coins_Scripts>();

            eng::GameObject& gun = build::child(o, "Arma", {0.45f, 0.05f, 0});
            build::sprite(gun, art::gun(), {0.6f, 0.4f}, 11);
            // Like the booster and the shield, the gun starts inactive: it is built with the
            // character and stays hidden until something activates it.
            gun.setActive(false);
          }};
}

}  // namespace game::templates
