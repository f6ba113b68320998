/*
 * Copies the coin count from the Coins_Scripts on the body to two labels, every frame.
 */
#include "game/pickups/moedas_txt.h"

#include <string>

#include "game/pickups/coins_scripts.h"
#include "game/run/tags.h"
#include "platform/core/engine.h"

namespace game {

void Moedas_Txt::start() {
  if (eng::GameObject* body = engine().findWithTag(tags::kBody)) Player = body->ref();
}

void Moedas_Txt::update() {
  eng::GameObject* body = Player.get();
  auto* counter = body ? body->getComponent<Coins_Scripts>() : nullptr;
  // Without a body or a counter, both labels keep their last text instead of falling to 0.
  if (!counter) return;
  moedasColetadas = counter->moedasAtual;
  const std::string text = std::to_string(moedasColetadas);
  if (eng::Label* l = moedasTxt.get()) l->text = text;
  if (eng::Label* l = moedasGoTxt.get()) l->text = text;
}

}  // namespace game
