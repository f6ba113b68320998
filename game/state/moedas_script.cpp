#include "game/state/moedas_script.h"

#include <string>

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/state/record_keeping.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

thread_local MoedasScript* MoedasScript::instance = nullptr;

MoedasScript::~MoedasScript() {
  if (instance == this) instance = nullptr;
}

void MoedasScript::onCreate() {
  instance = this;
  LoadM();
}

void MoedasScript::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Player = p->ref();
  CenaAtual = engine().scenes().active();
  CenaJogo = engine().scenes().byName("Jogo");
}

void MoedasScript::update() {
  // Two invalid handles compare equal, and neither is the run.
  if (!CenaJogo.valid() || !(CenaAtual == CenaJogo)) return;
  if (!GO) {
    // The frame that first sees the end still takes the count, so a coin caught on
    // the way into the boundary is paid.
    eng::GameObject* p = Player.get();
    const auto* control = p ? p->getComponent<ControlPlayer>() : nullptr;
    GO = control && control->GameOver;
    activeCoins.TakeMoney(engine());
    Add = true;
  } else if (Add) {
    activeCoins.Bradesco();
    SaveM();
    Add = false;
  }
}

void MoedasScript::onQuit() {
  if (!CenaJogo.valid() || !(CenaAtual == CenaJogo)) return;
  if (!GO) {
    // The end may have come after this keeper's last look at it.
    eng::GameObject* p = Player.get();
    const auto* control = p ? p->getComponent<ControlPlayer>() : nullptr;
    if (!control || !control->GameOver) return;
    GO = true;
    activeCoins.TakeMoney(engine());
    Add = true;
  }
  if (!Add) return;
  activeCoins.Bradesco();
  SaveM();
  Add = false;
}

void MoedasScript::LoadM() {
  if (loadRecord(engine(), activeCoins))
    eng::debugLog("wallet loaded: " + std::to_string(activeCoins.Coins) + " coins, " +
                  std::to_string(activeCoins.Rubi) + " rubies");
}

void MoedasScript::SaveM() {
  if (saveRecord(engine(), activeCoins))
    eng::debugLog("wallet saved: " + std::to_string(activeCoins.Coins) + " coins, " +
                  std::to_string(activeCoins.Rubi) + " rubies");
  else
    eng::debugLog("wallet could not be saved yet; it is kept in memory and saved at the next chance");
}

}  // namespace game
