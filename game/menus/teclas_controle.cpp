/*
 * Assigns the two steering keys. A button sets esperando to its side, -1 for left or 1 for right;
 * update then waits for a usable key, stores it and clears esperando. The labels are written last,
 * so a new key shows in the same frame.
 */
#include "game/menus/teclas_controle.h"

#include <string>

#include "game/state/ajustes.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace game {

void TeclasControle::update() {
  eng::Input& in = engine().input();
  if (esperando != 0) {
    // Checked before the keys, so back ends the wait with nothing stored.
    if (in.consumeBack()) {
      esperando = 0;
    } else if (const int key = in.keyPressed(); key != 0 && eng::Input::isSteeringKey(key)) {
      const char* pref = esperando < 0 ? prefs::kTeclaEsquerda : prefs::kTeclaDireita;
      // The other side's key moves over to take this one's place.
      const int other = ajustes::tecla(engine().prefs(), -esperando);
      // tecla gives 0 when there is no chosen key, and the default stands in.
      const int otherKey = other ? other : eng::Input::defaultSteeringKey(-esperando);
      // Keeps the sides from sharing a key: with A left and D right, pressing D for left first
      // stores A for right.
      if (otherKey == key) {
        const int mine = ajustes::tecla(engine().prefs(), esperando);
        engine().prefs().setInt(esperando < 0 ? prefs::kTeclaDireita : prefs::kTeclaEsquerda,
                                mine ? mine : eng::Input::defaultSteeringKey(esperando));
      }
      engine().prefs().setInt(pref, key);
      eng::debugLog(std::string("setting: ") + pref + " " + in.keyName(key));
      esperando = 0;
    }
  }
  const auto show = [&](const eng::Ref<eng::Label>& label, int side) {
    eng::Label* l = label.get();
    if (!l) return;
    const int key = ajustes::tecla(engine().prefs(), side);
    const std::string arrow = side < 0 ? "◀ " : "▶ ";
    l->text = esperando == side ? arrow + "…" : arrow + in.keyName(key ? key : eng::Input::defaultSteeringKey(side));
  };
  show(esquerda, -1);
  show(direita, 1);
}

void TeclasControle::onActiveInHierarchyChanged(bool active) {
  // A wait left open would take a key pressed after the panel returns.
  if (!active) esperando = 0;
}

// A second tap on the same side cancels; a tap on the other side moves the wait there.
void TeclasControle::MudarEsquerda() { esperando = esperando == -1 ? 0 : -1; }

void TeclasControle::MudarDireita() { esperando = esperando == 1 ? 0 : 1; }

}  // namespace game
