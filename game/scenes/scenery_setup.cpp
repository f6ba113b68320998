/*
 * Builds the run's backdrops as children of the camera, so they stay in view as it moves. Each
 * theme gets an inactive entry holding a tiled backdrop, a scroll object that refers to that
 * backdrop's sprite, and the generator with its decor templates. The far lights of the first four
 * themes hang on the camera beside the entries. Last, the themes object receives references to
 * entries and lights, in theme order, so an index means the same theme in every list.
 */
#include "game/scenes/scenery_setup.h"

#include <vector>

#include "game/art/decor_looks.h"
#include "game/scenery/active.h"
#include "game/scenery/cena01_obj.h"
#include "game/scenery/cena02_move.h"
#include "game/scenery/cena02_obj.h"
#include "game/scenery/cena03_obj.h"
#include "game/scenery/cena04_obj.h"
#include "game/scenery/cena05_obj.h"
#include "game/scenery/cena_inicio.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/decor_templates.h"
#include "game/scenes/feel.h"

namespace game {
namespace {

using art::Decor;
using templates::decorObject;

constexpr float kViewW = 9.0f, kViewH = 2 * feel::kCameraHalfHeight;
constexpr float kTileH = 18.0f;  // a backdrop tile is 9 x 18 world units
// From back to front: plain sky at -120, backdrop at -100, far light at -90. A new layer has to
// fit between these for the backdrop to cover the sky and the light to show over it.
constexpr int kBackdropOrder = -100, kLightOrder = -90, kPlainOrder = -120;
// The camera keeps the climbing character 1 m above its centre; the scroll's reference
// sits there, so the backdrop creeps on while the character rises.
constexpr float kScrollReference = 1.0f;
// Where each far light hangs in the view, from the camera.
constexpr eng::Vec3 kLightAt[art::kSceneryThemes] = {
    {2.7f, 5.9f, 0}, {0, 6.0f, 0}, {-2.4f, 4.9f, 0}, {0, 6.5f, 0}, {-0.6f, 5.2f, 0}};

// Adds the one generator component that belongs to the theme and fills its template fields. The
// generators are separate types with different fields, hence a branch for each instead of a table.
void generatorOf(int theme, eng::GameObject& entry) {
  switch (theme) {
    case 0: {
      auto& g = entry.addComponent<Cena01_Obj>();
      g.nuvem01 = decorObject(Decor::Nuvem01);
      g.nuvem02 = decorObject(Decor::Nuvem02);
      g.nuvem03 = decorObject(Decor::Nuvem03);
      g.Flappy00 = decorObject(Decor::Flappy00);
      g.Flappy01 = decorObject(Decor::Flappy01);
      g.Balao01 = decorObject(Decor::Balao01);
      g.Balao02 = decorObject(Decor::Balao02);
      g.CasaBalao = decorObject(Decor::CasaBalao);
      g.Nvoadora = decorObject(Decor::Nvoadora);
      g.Cachorro = decorObject(Decor::Cachorro);
      g.Aviao = decorObject(Decor::Aviao);
      return;
    }
    case 1: {
      auto& g = entry.addComponent<Cena02_Obj>();
      g.Cipo01 = decorObject(Decor::Cipo01);
      g.Galho01 = decorObject(Decor::Galho01);
      g.ArvoreE = decorObject(Decor::ArvoreE);
      g.ArvoreD = decorObject(Decor::ArvoreD);
      g.GalhoEster = decorObject(Decor::GalhoEster);
      return;
    }
    case 2: {
      auto& g = entry.addComponent<Cena03_Obj>();
      g.Planetas00 = decorObject(Decor::Planetas00);
      g.Planetas01 = decorObject(Decor::Planetas01);
      g.Planetas02 = decorObject(Decor::Planetas02);
      g.Planetas03 = decorObject(Decor::Planetas03);
      g.Planetas04 = decorObject(Decor::Planetas04);
      g.Planetas05 = decorObject(Decor::Planetas05);
      g.Planetas06 = decorObject(Decor::Planetas06);
      g.Foguete = decorObject(Decor::Foguete);
      g.NaveFight = decorObject(Decor::NaveFight);
      g.Naves = decorObject(Decor::Naves);
      g.NaveMae = decorObject(Decor::NaveMae);
      return;
    }
    case 3: {
      auto& g = entry.addComponent<Cena04_Obj>();
      g.peixe01 = decorObject(Decor::Peixe01);
      g.peixe02 = decorObject(Decor::Peixe02);
      g.peixe03 = decorObject(Decor::Peixe03);
      g.peixe04 = decorObject(Decor::Peixe04);
      g.AguaViva = decorObject(Decor::AguaViva);
      g.baleia01 = decorObject(Decor::Baleia01);
      g.Tubarao01 = decorObject(Decor::Tubarao01);
      return;
    }
    // Theme 4 lands here, and so would a higher number: a theme added later needs its own case
    // above this one, or it gets the sweets.
    default: {
      auto& g = entry.addComponent<Cena05_Obj>();
      g.Obj0 = decorObject(Decor::Doce0);
      g.Obj1 = decorObject(Decor::Doce1);
      g.Obj2 = decorObject(Decor::Doce2);
      g.Obj3 = decorObject(Decor::Doce3);
      g.Obj4 = decorObject(Decor::Doce4);
      g.Obj5 = decorObject(Decor::Doce5);
      return;
    }
  }
}

// The theme indexes kLightAt without a range check, so it must lie between 0 and kSceneryThemes -
// 1.
eng::GameObject& light(eng::GameObject& parent, const char* name, int theme) {
  eng::GameObject& l = build::child(parent, name, kLightAt[theme]);
  build::sprite(l, art::themeLight(theme), art::themeLightSize(theme), kLightOrder);
  return l;
}

eng::GameObject& entry(eng::GameObject& camera, int theme) {
  eng::GameObject& e = build::child(camera, scenery::kEntries[theme], {0, 0, 0});
  eng::GameObject& back = build::child(e, scenery::kBackdrop, {0, 0, 20});
  auto& tile = build::sprite(back, art::themeBackdrop(theme), {kViewW, kViewH}, kBackdropOrder);
  tile.tiled = true;
  // The part of a tile that fills the view's height without stretching the picture: a view 16
  // units high would show 16 / 18, about 0.89 of a tile.
  tile.tiles = {1, kViewH / kTileH};
  eng::GameObject& scroll = build::child(e, scenery::kScroll, {0, kScrollReference, 0});
  auto& move = scroll.addComponent<Cena02_Move>();
  // The scroll object moves the backdrop through this reference, so the sprite has to exist before
  // it is set.
  move.mr = back.refTo(&tile);
  generatorOf(theme, e);
  // The extra theme has no pair in Active, so its entry carries its own far light.
  if (theme == art::kSceneryThemes - 1) light(e, "Luz", theme);
  // Every entry starts hidden, which leaves just the plain sky until a theme is switched on.
  e.setActive(false);
  return e;
}

}  // namespace

void buildScenery(eng::Engine& engine, eng::GameObject& camera) {
  // Under every theme: what a run whose stored theme does not exist still shows.
  eng::GameObject& plain = build::child(camera, scenery::kPlainSky, {0, 0, 30});
  build::sprite(plain, art::plainSky(), {kViewW, kViewH}, kPlainOrder);

  std::vector<eng::Ref<eng::GameObject>> entries, lights;
  for (int theme = 0; theme < art::kSceneryThemes; ++theme) entries.push_back(entry(camera, theme).ref());
  // kLights has four names, so this loop stops at four; the last theme's light was made inside its
  // entry. These lights are children of the camera, so hiding an entry does not hide its light:
  // both must be switched.
  for (int theme = 0; theme < 4; ++theme) {
    eng::GameObject& l = light(camera, scenery::kLights[theme], theme);
    l.setActive(false);
    lights.push_back(l.ref());
  }

  eng::GameObject& themes = engine.createObject(scenery::kThemes);
  themes.addComponent<Cena_Inicio>().Cenario = entries;
  auto& pairs = themes.addComponent<Active>();
  // CenA and BackB are matched by position, and CenA is longer by the last theme, which has no
  // partner in BackB.
  pairs.CenA = entries;
  pairs.BackB = lights;
}

}  // namespace game
