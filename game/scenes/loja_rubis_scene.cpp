/*
 * Builds a screen around the rubies panel alone, with a keeper object that carries the scene
 * change, the panel's manager and the back key.
 */
#include "game/scenes/loja_rubis_scene.h"

#include "game/art/looks.h"
#include "game/menus/mudar_cena.h"
#include "game/menus/voltar_tecla.h"
#include "game/scenes/banner_setup.h"
#include "game/scenes/rubies_panel.h"
#include "game/scenes/shop_ui.h"
#include "game/shops/rubi_manager.h"

namespace game {

using namespace shop_ui;

void buildLojaRubis(eng::Engine& e) {
  eng::GameObject& canvas = shopScreen(e, 2);

  eng::GameObject& keeper = e.createObject("RubiManager");
  auto& back = keeper.addComponent<MudarCena>();
  // Goes through a reference checked on use, so a tap that comes after the component is gone does
  // nothing.
  auto backAction = [ref = keeper.refTo(&back)] { if (MudarCena* m = ref.get()) m->VolarC(); };
  // The panel is what this screen is for, so it is shown whatever "RubiAct" says.
  eng::GameObject& panel = buildRubiesPanel(canvas, true, backAction, "MudarCena.VolarC()");
  keeper.addComponent<RubiManager>().TelaRubis = panel.ref();
  eng::Button& shut = closeButtonOf(panel);
  // The back key gets the panel's own close button, so both leave the same way.
  keeper.addComponent<VoltarTecla>().botoes.push_back(shut.gameObject().refTo(&shut));
  addBanner(e);
}

}  // namespace game
