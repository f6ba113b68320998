/*
 * Takes a pending back press and gives it to one usable button, or else to senao.
 */
#include "game/menus/voltar_tecla.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/ui.h"

namespace game {

void VoltarTecla::lateUpdate() {
  if (!engine().input().consumeBack()) return;
  for (const eng::Ref<eng::Button>& ref : botoes) {
    eng::Button* b = ref.get();
    if (!b || !b->interactable || !b->gameObject().activeInHierarchy() || !b->onClick) continue;
    // Called through a copy, so the function outlives a click that destroys the button.
    auto click = b->onClick;
    click();
    return;
  }
  if (senao) senao();
}

}  // namespace game
