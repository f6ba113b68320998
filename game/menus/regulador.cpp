/*
 * Steps one preference up or down; atual checks the range on each read, and set stores the value,
 * then refreshes the label.
 */
#include "game/menus/regulador.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace game {

int Regulador::atual() const {
  const int v = engine().prefs().getInt(chave);
  return v < minimo || v > maximo ? 0 : v;
}

void Regulador::update() {
  // Shifts the value to an index: with minimo -2, value 0 takes nomes[2]. A value without a name
  // leaves the label unchanged.
  const int i = atual() - minimo;
  if (eng::Label* l = valor.get(); l && i >= 0 && i < static_cast<int>(nomes.size()))
    l->text = nomes[static_cast<std::size_t>(i)];
}

void Regulador::Mais() {
  if (atual() < maximo) set(atual() + 1);
}

void Regulador::Menos() {
  if (atual() > minimo) set(atual() - 1);
}

void Regulador::set(int value) {
  eng::debugLog("setting: " + chave + " " + std::to_string(value));
  engine().prefs().setInt(chave, value);
  update();
}

}  // namespace game
