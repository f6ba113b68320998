// The menus end to end, through the real binary and scripted taps: splash, start menu,
// English flag, the settings panel, a run, the pause panel's switches, back to the menu,
// and the preferences file the game leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/storage/atomic_file.h"
#include "support/test_engine.h"

namespace {

struct Spot {
  long x, y;
  std::string action;
};
using Ui = std::map<std::string, Spot>;

std::string run(const std::string& args) {
  std::string out;
  FILE* p = popen((std::string(ALTURA_BINARY) + " --headless " + args + " 2>/dev/null").c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  if (p) pclose(p);
  return out;
}

// The buttons --print-ui listed, by name, with their centres.
Ui parse(const std::string& listing) {
  Ui ui;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    std::string word, name, action;
    long left, top, w, h;
    if (l >> word >> name >> action >> left >> top >> w >> h && word == "button")
      ui[name] = {left + w / 2, top + h / 2, action};
  }
  return ui;
}

struct Script {
  std::string lines;
  void tap(long frame, const Ui& ui, const std::string& name) {
    auto it = ui.find(name);
    ASSERT_NE(it, ui.end()) << name << " is not on screen";
    lines += std::to_string(frame) + " tap " + std::to_string(it->second.x) + ' ' + std::to_string(it->second.y) + '\n';
  }
  std::string save(const std::string& path) const {
    std::ofstream(path) << lines;
    return path;
  }
};

TEST(MenusEndToEnd, FromTheSplashThroughSettingsAndARunBackToTheMenu) {
  testsupport::TempDir dir, scratch;
  const std::string data = " --data-dir " + dir.path();

  // The splash gives way to the start menu after 3.1 s, 186 frames at 60 fps.
  const Ui early = parse(run("--frames 180 --print-ui --data-dir " + scratch.path()));
  EXPECT_EQ(early.count("BotaoConfig"), 0u);
  const Ui menu = parse(run("--frames 190 --print-ui --data-dir " + scratch.path()));
  ASSERT_EQ(menu.count("BotaoConfig"), 1u);
  EXPECT_EQ(menu.at("BotaoConfig").action, "ChamaConf.chamarConfig()");
  EXPECT_EQ(menu.at("Jogar").action, "MudarCena.ChangeS(Jogo)");

  Script probe;
  probe.tap(190, menu, "BotaoConfig");
  const Ui settings = parse(run("--frames 192 --print-ui --data-dir " + scratch.path() + " --input " +
                                probe.save(scratch.path() + "/probe.txt")));
  Script toRun;
  toRun.tap(190, menu, "Jogar");
  const Ui running = parse(run("--frames 250 --print-ui --data-dir " + scratch.path() + " --input " +
                               toRun.save(scratch.path() + "/run.txt")));
  Script toPause = toRun;
  toPause.tap(250, running, "BotaoPausa");
  const Ui pause = parse(run("--frames 253 --print-ui --data-dir " + scratch.path() + " --input " +
                             toPause.save(scratch.path() + "/pause.txt")));
  ASSERT_EQ(pause.count("BotaoContinuar"), 1u);

  Script s;
  s.tap(190, menu, "BotaoConfig");
  s.tap(192, settings, "BandeiraEUAApagada");   // English
  s.tap(194, settings, "MusicaLigada");         // music off
  s.tap(196, settings, "FecharConfig");
  s.tap(198, menu, "Jogar");
  s.tap(258, running, "BotaoPausa");
  s.tap(260, pause, "EfeitosLigados");          // effects off
  s.tap(262, pause, "OpcaoSetas");              // steer with the arrows
  s.tap(264, pause, "BotaoMenuPausa");          // back to the menu
  const Ui end = parse(run("--frames 270 --print-ui" + data + " --input " + s.save(scratch.path() + "/all.txt")));
  EXPECT_EQ(end.count("Jogar"), 1u) << "not back on the start menu";
  EXPECT_EQ(end.count("BotaoPausa"), 0u);

  const auto prefs = eng::readWholeFile(dir.path() + "/preferences.txt");
  ASSERT_TRUE(prefs.has_value());
  for (const char* line : {"Idioma=1", "Musica=1", "Efc=1", "cont=1"})
    EXPECT_NE(prefs->find(line), std::string::npos) << line << " in\n" << *prefs;
}

}  // namespace
