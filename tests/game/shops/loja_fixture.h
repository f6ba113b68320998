#pragma once
#include <optional>
#include <string>

#include "game/scenes/initial_records.h"
#include "game/scenes/loja_scene.h"
#include "game/scenes/scene_list.h"
#include "game/shops/chamar_skin.h"
#include "game/shops/rubi_manager.h"
#include "game/shops/skins_gratis.h"
#include "game/shops/store_manager2.h"
#include "game/state/moedas_script.h"
#include "game/state/record_keeping.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/prefs.h"
#include "platform/storage/xml_record.h"
#include "support/test_engine.h"

namespace shoptest {

// The skin shop as the game builds it, on a private data directory, with the wallet and
// ownership record written beforehand as a test needs them.
struct Loja {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;

  Loja() { game::registerScenes(e, game::GameSettings{}); }

  void wallet(int coins, int rubies) {
    game::MoedasData w = game::initialRecords().coins;
    w.Coins = coins;
    w.Rubi = rubies;
    game::saveRecord(e, w);
  }
  void ownership(std::vector<int> states) {
    game::LojaDataD l = game::initialRecords().loja;
    l.PersoSave = std::move(states);
    game::saveRecord(e, l);
  }
  // Loads the shop and runs its first frame.
  void open() {
    e.loadSceneNow(game::scenes::kLoja);
    e.runFrame(1.0f / 60);
  }
  void frame() { e.runFrame(1.0f / 60); }

  game::Store_Manager2& store() const { return *e.find("Loja")->getComponent<game::Store_Manager2>(); }
  game::SkinsGratis& extras() const { return *e.find("Loja")->getComponent<game::SkinsGratis>(); }
  game::ChamarSkin& pages() const { return *e.find("Loja")->getComponent<game::ChamarSkin>(); }
  game::MoedasData& purse() const { return game::MoedasScript::instance->activeCoins; }
  int state(int i) const { return store().activeLoja.state(i); }

  // Whether the named object is there and shown, whatever its page.
  bool shown(const std::string& name) const {
    eng::GameObject* o = lookup(name);
    return o && o->activeSelf();
  }
  eng::GameObject* lookup(const std::string& name) const { return findUnder(e.find("Canvas"), name); }
  std::string text(const std::string& buttonName) const {
    eng::GameObject* o = lookup(buttonName);
    for (std::size_t i = 0; o && i < o->childCount(); ++i)
      if (auto* l = o->child(i)->getComponent<eng::Label>()) return l->text;
    auto* l = o ? o->getComponent<eng::Label>() : nullptr;
    return l ? l->text : "(no label on " + buttonName + ")";
  }
  // A finger down and up on the named button, on whichever page it is shown.
  bool tap(const std::string& name) {
    eng::GameObject* o = lookup(name);
    if (!o || !o->activeInHierarchy() || !o->getComponent<eng::Button>()) return false;
    const eng::Vec2 at = o->getComponent<eng::UiRect>()->canvasCenter();
    e.renderer().pointerDown(0, at);
    e.renderer().pointerUp(0, at);
    return true;
  }

  template <class R>
  std::optional<R> onDisk(const std::string& suffixlessName) const {
    R read;
    auto bytes = eng::readWholeFile(e.dataDir() + "/" + suffixlessName + R::kSuffix);
    if (!bytes || eng::readRecordXml(*bytes, read) != eng::RecordRead::Loaded) return std::nullopt;
    return read;
  }
  std::optional<game::MoedasData> walletOnDisk() const {
    return onDisk<game::MoedasData>(*game::initialRecords().coins.coinsName);
  }
  std::optional<game::LojaDataD> ownershipOnDisk() const {
    return onDisk<game::LojaDataD>(*game::initialRecords().loja.saveName);
  }

 private:
  static eng::GameObject* findUnder(eng::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (std::size_t i = 0; i < root->childCount(); ++i)
      if (eng::GameObject* o = findUnder(root->child(i), name)) return o;
    return nullptr;
  }
};

// Every regular entry unowned but the ones the game always owns.
inline std::vector<int> fresh() { return *game::initialRecords().loja.PersoSave; }

}  // namespace shoptest
