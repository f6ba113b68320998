#include "game/scenes/initial_records.h"

namespace game {
namespace {

InitialRecords make() {
  InitialRecords r;
  r.save.saveName = "Save01";
  r.save.TopScoreS = 0;

  r.coins.coinsName = "Carteira";

  // 21 skins: skin 0 is owned from the start, like the three free ones at 18, 19, 20
  // that are handed out by their own rules.
  r.loja.saveName = "Loja01";
  r.loja.PersoSave = std::vector<int>(21, 0);
  for (int owned : {0, 18, 19, 20}) (*r.loja.PersoSave)[static_cast<std::size_t>(owned)] = 2;

  // Four themes of the scenario shop: the first one is owned.
  r.cena.saveName = "Cena01";
  r.cena.CenaSave = std::vector<int>{2, 0, 0, 0};

  r.missi.saveName = "Missoes01";
  r.missi.MissiSave = std::vector<int>(6, 0);  // the six height missions
  return r;
}

}  // namespace

const InitialRecords& initialRecords() {
  static const InitialRecords records = make();
  return records;
}

}  // namespace game
