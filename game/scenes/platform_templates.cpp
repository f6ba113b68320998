#include "game/level/plataforma.h"
#include "game/run/tags.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/feel.h"
#include "game/scenes/jogo_templates.h"

namespace game::templates {
namespace {

using art::PlatformKind;

// Every platform: a one-way slab that asks for its successor when left behind.
void platformBase(eng::GameObject& o, PlatformKind kind, const char* tag) {
  o.setTag(tag);
  build::sprite(o, art::platform(kind), {feel::kPlatformWidth, feel::kPlatformThickness + 0.05f}, 0);
  auto& solid = build::box(o, {feel::kPlatformWidth, feel::kPlatformThickness}, false);
  solid.oneWay = true;
  o.addComponent<Plataforma>();
}

eng::Template platformTemplate(const char* name, PlatformKind kind, const char* tag) {
  return {name, [kind, tag](eng::GameObject& o) { platformBase(o, kind, tag); }};
}

}  // namespace

eng::Template plataformaAmarela() { return platformTemplate("PlatAmarela", PlatformKind::Yellow, tags::kPlat); }
eng::Template plataformaAzul() { return platformTemplate("PlatAzul", PlatformKind::Blue, tags::kPlat); }
eng::Template plataformaVerde() { return platformTemplate("PlatVerde", PlatformKind::Green, tags::kPlat2); }
eng::Template plataformaAzulEscuro() {
  return platformTemplate("PlatAzulEscuroVariant", PlatformKind::DarkBlue, tags::kPlat);
}
eng::Template plataformaVermelho() { return platformTemplate("PlatVermelho", PlatformKind::Red, tags::kPlat); }

}  // namespace game::templates
