/*
 * Builds the scenes, frames and file access that tests of the wallet run on. The constructors
 * register two scenes whose builder reads the records when a scene loads, so a test sets them
 * first and then calls load(), which also refreshes the object pointers. Frames are then stepped
 * by hand, and the wallet file can be read back from the data directory.
 */
#include "game/state/stand_in_run.h"

#include <fstream>

#include "game/run/tags.h"
#include "platform/core/frame_clock.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/xml_record.h"

namespace standin {
namespace {

void buildStandIns(StandInRun& run, eng::Engine& e) {
  eng::GameObject& body = e.createObject("Corpo");
  body.setTag(game::tags::kBody);
  body.addComponent<game::Coins_Scripts>();
  eng::GameObject& hero = e.createObject("Personagem");
  hero.setTag(game::tags::kPlay);
  hero.addComponent<game::ControlPlayer>();
  e.createObject("Game_Controller").addComponent<game::GameController>().activeSave = run.best;
  e.createObject("Moedas").addComponent<game::MoedasScript>().activeCoins = run.wallet;
  if (run.more) run.more(e);
}

}  // namespace

StandInRun::StandInRun() { addScenes(); }

StandInRun::StandInRun(const std::string& dataDir) : t(dataDir, 1) { addScenes(); }

void StandInRun::addScenes() {
  best.saveName = "Save01";
  wallet.coinsName = "Carteira";
  // The builder captures this, so the object has to stay at its address for as long as its engine
  // may load scenes.
  e.scenes().add("Jogo", 1, [this](eng::Engine& en) { buildStandIns(*this, en); });
  e.scenes().add("Menu", 0, [this](eng::Engine& en) { buildStandIns(*this, en); });
}

void StandInRun::load(const std::string& scene) {
  e.loadSceneNow(scene);
  bind();
}

// A scene loaded without load() leaves these pointers at the previous scene's objects until this
// is called.
void StandInRun::bind() {
  player = e.find("Personagem")->getComponent<game::ControlPlayer>();
  counter = e.find("Corpo")->getComponent<game::Coins_Scripts>();
  controller = e.find("Game_Controller")->getComponent<game::GameController>();
  keeper = e.find("Moedas")->getComponent<game::MoedasScript>();
}

void StandInRun::frame() { e.runFrame(eng::FrameClock::kFixedStep); }

void StandInRun::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

std::optional<std::string> StandInRun::file(std::string_view fileName) const { return eng::readWholeFile(path(fileName)); }

void StandInRun::write(std::string_view fileName, std::string_view bytes) const {
  std::ofstream(path(fileName), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<game::MoedasData> StandInRun::walletOnDisk() const {
  std::optional<std::string> bytes = file("Carteira.Coins0");
  if (!bytes) return std::nullopt;
  game::MoedasData read;
  // A file that fails to parse gives the same nullopt as a missing one.
  if (eng::readRecordXml(*bytes, read) != eng::RecordRead::Loaded) return std::nullopt;
  return read;
}

}  // namespace standin
