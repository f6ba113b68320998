#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/pickups/coins_scripts.h"
#include "game/run/control_player.h"
#include "game/run/game_controller.h"
#include "game/state/moedas_script.h"
#include "game/state/records.h"
#include "platform/core/engine.h"
#include "support/test_engine.h"

namespace standin {

// A run scene "Jogo" without physics: a character tagged "Play" whose height and end
// flag tests set directly, its body tagged "Body" with the run's coin counter, the run
// controller and one wallet keeper. "Menu" is a second scene with the same keepers and
// the same stand-ins, to tell the run apart from every other scene.
struct StandInRun {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  game::SaveData best;      // the run controller's initial record
  game::MoedasData wallet;  // the wallet keeper's initial record
  std::function<void(eng::Engine&)> more;  // builds what a test adds to both scenes

  game::ControlPlayer* player = nullptr;
  game::Coins_Scripts* counter = nullptr;
  game::GameController* controller = nullptr;
  game::MoedasScript* keeper = nullptr;

  StandInRun();
  // One launch of the game on a data directory that outlives it.
  explicit StandInRun(const std::string& dataDir);
  // Loads the scene now and points the members at its objects.
  void load(const std::string& scene = "Jogo");
  // Points the members at the objects of the scene loaded last.
  void bind();
  // One frame holding exactly one fixed step.
  void frame();
  void frames(int n);

  std::string path(std::string_view fileName) const { return e.dataDir() + "/" + std::string(fileName); }
  std::optional<std::string> file(std::string_view fileName) const;
  void write(std::string_view fileName, std::string_view bytes) const;
  // The wallet as its file has it, or nullopt when there is no readable file.
  std::optional<game::MoedasData> walletOnDisk() const;

 private:
  void addScenes();
};

}  // namespace standin
