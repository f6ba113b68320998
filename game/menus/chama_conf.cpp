/*
 * Switches two panels through one shared helper and passes the leaderboard request to its service.
 * The panels are independent: opening one does not close the other.
 */
#include "game/menus/chama_conf.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"

namespace game {
namespace {

// An unset or vanished panel is skipped, so its buttons then do nothing.
void setShown(const eng::Ref<eng::GameObject>& panel, bool shown) {
  if (eng::GameObject* o = panel.get()) o->setActive(shown);
}

}  // namespace

void ChamaConf::chamarConfig() { setShown(telaConfig, true); }

void ChamaConf::desligarConfig() { setShown(telaConfig, false); }

void ChamaConf::ChamarSocial() { setShown(teleSocial, true); }

void ChamaConf::DeslSocial() { setShown(teleSocial, false); }

void ChamaConf::ShowLeaderBoard() {
  eng::debugLog("ShowLeaderBoard: asking the leaderboard service for its screen");
  engine().services().leaderboard().showLeaderboard();
}

}  // namespace game
