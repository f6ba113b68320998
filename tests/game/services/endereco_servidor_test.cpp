/*
 * Walks the server address entry through its whole life: a refused address, an accepted one, and
 * an empty one that returns to the local board. Each save is checked in three places, namely the
 * panel's labels, the online leaderboard in the services and the file in the data folder. The
 * steps build on each other, since each opening of the panel starts from what the last save left.
 */
#include "game/services/endereco_servidor.h"

#include <gtest/gtest.h>

#include "game/scenes/scene_list.h"
#include "game/services/nome_jogador.h"
#include "platform/input/input.h"
#include "platform/services/server_address.h"
#include "platform/services/services.h"
#include "platform/storage/atomic_file.h"
#include "support/test_engine.h"
#include "support/ui_tap.h"

namespace {

struct ServerSetting : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  void SetUp() override {
    game::registerScenes(e, {});
    ASSERT_TRUE(e.loadSceneNow("Menu"));
    e.runFrame(1.0f / 60);
  }
  void frames(int n = 3) {
    for (int i = 0; i < n; ++i) e.runFrame(1.0f / 60);
  }
  void tap(const char* name) {
    ASSERT_TRUE(testsupport::tapButton(e, name)) << name;
    frames();
  }
  void type(const std::string& text) {
    e.input().typeText(text);
    frames();
  }
  // Returns a marker for a missing object or label, so a failed lookup shows up in the comparison
  // and does not crash.
  std::string label(const char* object) {
    eng::GameObject* o = e.find(object);
    auto* l = o ? o->getComponent<eng::Label>() : nullptr;
    return l ? l->text : "(none)";
  }
  // The marker means the file does not exist, while an empty string means it exists with nothing
  // in it. The test relies on the difference: a refusal creates no file, and clearing leaves an
  // empty one.
  std::string kept() { return eng::readWholeFile(e.dataDir() + "/" + eng::kServerFile).value_or("(none)"); }
};

TEST_F(ServerSetting, AnAddressIsCheckedKeptAndClearedBackToThisDevice) {
  game::showServerEntry(e);
  frames();
  ASSERT_NE(e.find(game::kNameEntryScreen), nullptr);
  type("http://altura.example.org");
  tap("SalvarNome");
  // Searching from position 0 and finding it there makes this a prefix test, so the rest of the
  // message may vary.
  EXPECT_EQ(label("Aviso").rfind("Endereço recusado: plain http://", 0), 0u) << label("Aviso");
  EXPECT_EQ(e.services().onlineLeaderboard(), nullptr);
  EXPECT_EQ(kept(), "(none)");

  // More erasures than the 25 characters typed; the surplus ones on an empty text must do no harm.
  for (int i = 0; i < 40; ++i) e.input().eraseText();
  frames();
  tap("Tecla1");  // the panel's own keys reach an address too
  type("27.0.0.1:9/");
  EXPECT_EQ(label("TextoNome"), "127.0.0.1:9/|");
  for (int i = 0; i < 20; ++i) e.input().eraseText();
  type("http://127.0.0.1:9/");
  tap("SalvarNome");
  EXPECT_EQ(e.find(game::kNameEntryScreen), nullptr) << label("TextoNome") << " " << label("Aviso");
  ASSERT_NE(e.services().onlineLeaderboard(), nullptr);
  // The trailing slash typed above is dropped, and the file holds the same address followed by a
  // newline.
  EXPECT_EQ(e.services().onlineLeaderboard()->serverUrl(), "http://127.0.0.1:9");
  EXPECT_EQ(kept(), "http://127.0.0.1:9\n");

  game::showServerEntry(e);
  frames();
  EXPECT_EQ(label("TextoNome"), "http://127.0.0.1:9|");
  for (int i = 0; i < 40; ++i) e.input().eraseText();
  frames();
  tap("SalvarNome");
  EXPECT_EQ(e.services().onlineLeaderboard(), nullptr);
  EXPECT_EQ(kept(), "");
  // The local board is what the trophy shows again, and still the game's screen.
  e.services().leaderboard().showLeaderboard();
  frames();
  EXPECT_NE(e.find("PlacarLocal"), nullptr);
}

}  // namespace
