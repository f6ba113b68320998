#pragma once
#include "game/state/records.h"

namespace game {

// The records every keeper starts from before its file exists: the names of the
// files and the first balances, ownership states and mission states.
struct InitialRecords {
  SaveData save;
  MoedasData coins;
  LojaDataD loja;
  CenaData cena;
  MissiData missi;
};

const InitialRecords& initialRecords();

}  // namespace game
