/*
 * Builds the notice as a holder carrying AvisoSave, a panel card inside it and a label on the
 * card, then gives the component references to card and label so it can work on them later.
 */
#include "game/scenes/save_notice.h"

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/menus/aviso_save.h"
#include "game/scenes/build_helpers.h"

namespace game {

void buildAvisoSave(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  eng::GameObject& holder = e.createObject("AvisoSave", &canvas);
  build::uiRect(holder, {0.5f, 0.5f}, {0, -352}, {900, 100});
  auto& notice = holder.addComponent<AvisoSave>();

  eng::GameObject& card = e.createObject("AvisoSavePainel", &holder);
  build::uiRect(card, {0.5f, 0.5f}, {0, 0}, {900, 100});
  card.addComponent<eng::Image>().look = art::panel(900, 100);
  eng::GameObject& words = e.createObject("AvisoSaveTexto", &card);
  build::uiRect(words, {0.5f, 0.5f}, {0, 0}, {860, 90});
  eng::Label& text = build::label(words, AvisoSave::caption(true), 34, art::rgb(0xC62838));

  notice.painel = card.ref();
  notice.texto = text.gameObject().refTo(&text);
  // Only the card is switched off; the holder with AvisoSave on it stays active.
  card.setActive(false);
}

}  // namespace game
