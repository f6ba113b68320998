#include "game/art/sounds.h"
#include "game/level/plat_som.h"
#include "game/level/plataforma.h"
#include "game/level/plataforma_azul.h"
#include "game/level/tnt_plat.h"
#include "game/run/tags.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/feel.h"
#include "game/scenes/jogo_templates.h"
#include "platform/audio/sound_source.h"
#include "platform/render/animation_flags.h"

namespace game::templates {
namespace {

using art::PlatformKind;

// How far above the slab a falling body counts as landing. Contacts are found at the start
// of a physics step, so a body that first touches the area in the step it lands in has
// already been stopped and kicked back up: it must be seen a step earlier, and the area
// must be taller than two steps of the fall. 0.7 holds up to about 17 m/s, a drop of 5 m,
// beyond the 4 m of a plain bounce. It is no taller because a jump that tops out inside the
// area never enters it again, and that landing then only counts on the next bounce.
constexpr float kLandingZoneHeight = 0.7f;

// Every platform: a one-way slab that asks for its successor when left behind.
void platformBase(eng::GameObject& o, PlatformKind kind, const char* tag) {
  o.setTag(tag);
  build::sprite(o, art::platform(kind), {feel::kPlatformWidth, feel::kPlatformThickness + 0.05f}, 0);
  auto& solid = build::box(o, {feel::kPlatformWidth, feel::kPlatformThickness}, false);
  solid.oneWay = true;
  o.addComponent<Plataforma>();
}

void landingZone(eng::GameObject& o) {
  build::box(o, {feel::kPlatformWidth, kLandingZoneHeight}, true,
             {0, feel::kPlatformThickness / 2 + kLandingZoneHeight / 2});
}

eng::SoundSource& sound(eng::GameObject& o, eng::ClipPtr clip) {
  auto& s = o.addComponent<eng::SoundSource>();
  s.clip = std::move(clip);
  return s;
}

eng::Template platformTemplate(const char* name, PlatformKind kind, const char* tag) {
  return {name, [kind, tag](eng::GameObject& o) { platformBase(o, kind, tag); }};
}

}  // namespace

eng::Template plataformaAmarela() { return platformTemplate("PlatAmarela", PlatformKind::Yellow, tags::kPlat); }

// The moving one wears the arrowed look, not the icy blue, so it reads as moving at a glance.
eng::Template plataformaAzul() {
  return {"PlatAzul", [](eng::GameObject& o) {
            platformBase(o, PlatformKind::Moving, tags::kPlat);
            build::body(o, eng::BodyType::Kinematic);
            o.addComponent<PlataformaAzul>();
          }};
}

eng::Template plataformaVerde() {
  return {"PlatVerde", [](eng::GameObject& o) {
            platformBase(o, PlatformKind::Green, tags::kPlat2);
            landingZone(o);
            sound(o, art::sounds::platformSound());
            o.addComponent<Plat_Som>();
          }};
}

eng::Template plataformaAzulEscuro() {
  return platformTemplate("PlatAzulEscuroVariant", PlatformKind::DarkBlue, tags::kPlat);
}

eng::Template plataformaVermelho() {
  return {"PlatVermelho", [](eng::GameObject& o) {
            platformBase(o, PlatformKind::Exploding, tags::kPlat);
            landingZone(o);
            o.addComponent<eng::AnimationFlags>();
            sound(o, art::sounds::explosion());
            o.addComponent<Tnt_Plat>();
          }};
}

}  // namespace game::templates
