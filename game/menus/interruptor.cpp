/*
 * Keeps no copy of the setting: update reads the preference afresh, and both buttons write it
 * through set.
 */
#include "game/menus/interruptor.h"

#include "game/menus/pairs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace game {

void Interruptor::update() {
  if (engine().prefs().getInt(chave) == 1) showOne(ligado, desligado);
  else showOne(desligado, ligado);
}

void Interruptor::Ligar() { set(1); }

void Interruptor::Desligar() { set(0); }

void Interruptor::set(int value) {
  // Compared before the write, so a repeated tap logs nothing.
  if (engine().prefs().getInt(chave) != value) eng::debugLog("setting: " + chave + (value ? " on" : " off"));
  engine().prefs().setInt(chave, value);
  // Shows the new look within the tap itself.
  update();
}

}  // namespace game
