/*
 * Tests the menu's scene buttons, the timed splash, the object that persists between scenes, the
 * panel switches and the social links, each on small scenes or objects built here instead of the
 * real screens. Scene builders and their components record what happened, and the tests compare
 * those records after running frames. A requested load happens at the end of a frame, so a test
 * must run one before looking for the new scene. The log sink, the browser and the leaderboard
 * screen are replaced by lambdas that count or collect calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/chama_conf.h"
#include "game/menus/links.h"
#include "game/menus/mudar_cena.h"
#include "game/menus/persistir.h"
#include "game/menus/tela_inicial.h"
#include "game/menus/social_pages.h"
#include "game/state/pref_keys.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

// Scenes at build indices 0..3 that record what their components saw as they were created.
struct SceneButtons : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  std::vector<std::string> loads;
  // Starts at -1, which is neither flag value, so a witness that never ran cannot pass for a
  // stored 0.
  int rubiActAtCreation = -1;

  // Reads "RubiAct" the way the rubies manager does: as the scene's components are created.
  struct Witness : eng::Component {
    // Points back to the fixture, which owns the engine and so is still there whenever a scene
    // creates a witness.
    SceneButtons* test;
    explicit Witness(SceneButtons* t) : test(t) {}
    void onCreate() override { test->rubiActAtCreation = engine().prefs().getInt(game::prefs::kRubiAct); }
  };

  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      const std::string name = "Cena" + std::to_string(i);
      // The name is captured by copy because the builder runs later, after this loop's variable is
      // gone. The scenes differ only in name and build index; every button's target is Cena2.
      e.scenes().add(name, i, [this, name](eng::Engine& en) {
        loads.push_back(name);
        en.createObject("Testemunha").addComponent<Witness>(this);
        en.createObject("Botao").addComponent<game::MudarCena>().nomeDaCena = "Cena2";
      });
    }
  }
  game::MudarCena& button() { return *e.find("Botao")->getComponent<game::MudarCena>(); }
  // Clears the record of the opening load, so that loads holds only what the test itself causes.
  void at(const char* scene) {
    ASSERT_TRUE(e.loadSceneNow(scene));
    loads.clear();
  }
};

TEST_F(SceneButtons, BackStepsToThePreviousBuildIndexAndDoesNothingAtTheFirst) {
  const struct {
    const char* from;
    const char* to;  // empty: no load
  } cases[] = {{"Cena3", "Cena2"}, {"Cena2", "Cena1"}, {"Cena1", "Cena0"}, {"Cena0", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    at(c.from);
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it has to be taken off again before that vector goes
    // out of scope at the end of the case.
    eng::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    button().VolarC();
    e.runFrame(1.0f / 60);
    eng::setLogSink({});
    if (*c.to) {
      EXPECT_EQ(loads, std::vector<std::string>{c.to});
    } else {
      EXPECT_TRUE(loads.empty());
      EXPECT_EQ(e.scenes().active().name, "Cena0");
      // At index 0 there is nothing before, and the call leaves one log line naming itself instead
      // of loading.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("VolarC"), std::string::npos);
    }
  }
}

TEST_F(SceneButtons, TheRubiesFlagIsThereBeforeTheNextSceneWakesAndOnlyThroughCenaLoRubis) {
  at("Cena0");
  button().ChangeS();
  e.runFrame(1.0f / 60);
  EXPECT_EQ(rubiActAtCreation, 0);
  button().CenaLoRubis();
  EXPECT_EQ(e.scenes().active().name, "Cena2");  // the load waits for the frame's end
  e.runFrame(1.0f / 60);
  // ChangeS made the first load and CenaLoRubis the second, which loads Cena2 again although it is
  // already active.
  EXPECT_EQ(loads, (std::vector<std::string>{"Cena2", "Cena2"}));
  EXPECT_EQ(rubiActAtCreation, 1);
}

TEST_F(SceneButtons, TheSplashLeavesOnTheFirstFrameThatReachesItsLimit) {
  const struct {
    float dt;
    float limit;
  } cases[] = {{0.5f, 3.1f}, {0.1f, 3.1f}, {1.0f / 60, 3.1f}, {1.0f / 30, 3.1f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    at("Cena1");
    auto& splash = e.find("Botao")->addComponent<game::TelaInicial>();
    splash.nomeDaCena = "Cena3";
    splash.tempoLimite = c.limit;
    // The splash is added to a scene that has already loaded, so it is woken by hand, after its
    // target and limit are set.
    e.wake(*e.find("Botao"));
    int expected = 0;
    // Adds up frame times in float just as a running timer would, so rounding agrees. With 0.5 and
    // 3.1 the sum is 3.0 after six frames and 3.5 after seven, giving 7; with 1.0 and 1.0 the
    // limit is met exactly and one frame is enough.
    for (float sum = 0; sum < c.limit; sum += c.dt) ++expected;  // the same float sums
    int frames = 0;
    // The cap keeps a splash that never leaves from hanging the test; the slowest case needs under
    // 200 frames.
    while (e.scenes().active().name == "Cena1" && frames < 1000) {
      e.runFrame(c.dt);
      ++frames;
    }
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(loads.back(), "Cena3");
  }
  EXPECT_FLOAT_EQ(game::TelaInicial{}.tempoLimite, 3.1f);
}

TEST(Persistir, ExactlyOneSurvivesReturningToItsScene) {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  int built = 0;
  e.scenes().add("Menu", 0, [&built](eng::Engine& en) {
    ++built;
    eng::GameObject& keeper = en.createObject("Musica");
    keeper.addComponent<game::Persistir>();
    en.createObject("Resto");
  });
  e.scenes().add("Loja", 1, [](eng::Engine& en) { en.createObject("Loja"); });
  e.loadSceneNow("Menu");
  e.runFrame(1.0f / 60);
  eng::GameObject* first = e.find("Musica");
  ASSERT_NE(first, nullptr);
  for (const char* next : {"Loja", "Menu", "Menu", "Loja", "Menu"}) {
    e.scenes().load(next);
    // One frame for the load and one more for the extra copy to be removed.
    e.runFrame(1.0f / 60);
    e.runFrame(1.0f / 60);
    // The kept player and the scene's one other object: a copy brought along is gone.
    EXPECT_EQ(e.liveObjectCount(), 2u) << next;
    // The same address each time shows that the original stays and the newcomer goes, not the
    // other way round.
    EXPECT_EQ(e.find("Musica"), first) << next;
    EXPECT_EQ(game::Persistir::pr.get(), first->getComponent<game::Persistir>());
  }
  // The first load and three returns to Menu. Its builder ran each time, so a second Musica really
  // was created and had to go.
  EXPECT_EQ(built, 4);
}

TEST(ChamaConf, PanelsOpenAndCloseOnTheirOwnAndTheLeaderboardIsAsked) {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  eng::GameObject& config = e.createObject("Config");
  eng::GameObject& social = e.createObject("Social");
  // Both start hidden, so that finding them active shows the calls opened them.
  config.setActive(false);
  social.setActive(false);
  auto& conf = e.createObject("Menu").addComponent<game::ChamaConf>();
  conf.telaConfig = config.ref();
  conf.teleSocial = social.ref();
  conf.chamarConfig();
  conf.ChamarSocial();
  EXPECT_TRUE(config.activeSelf() && social.activeSelf());  // one does not close the other
  conf.desligarConfig();
  EXPECT_TRUE(!config.activeSelf() && social.activeSelf());
  conf.DeslSocial();
  EXPECT_FALSE(social.activeSelf());

  int shown = 0;
  e.services().localLeaderboard()->setScreen([&](const eng::LocalLeaderboard::Board&) { ++shown; });
  std::vector<std::string> lines;
  eng::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
  conf.ShowLeaderBoard();  // nobody signed in: the call is made all the same
  eng::setLogSink({});
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(lines.size(), 1u);
}

TEST(Links, EachOpensItsSecurePageThroughTheBrowser) {
  testsupport::TestEngine t;
  std::vector<std::string> opened;
  t.engine.services().setBrowser([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  auto& links = t.engine.createObject("Social").addComponent<game::Links>();
  links.TikTok();
  links.Instagran();
  links.Twitter();
  links.Youtube();
  const game::SocialPages pages = game::socialPages();
  EXPECT_EQ(opened, (std::vector<std::string>{pages.tiktok, pages.instagram, pages.twitter, pages.youtube}));
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  for (const std::string& url : opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_NE(pages.tiktok.find("pt-BR"), std::string::npos);
  EXPECT_NE(pages.instagram.find("pt-br"), std::string::npos);
}

TEST(Links, ASettingThatIsNoWebAddressNeverReachesTheBrowser) {
  testsupport::TestEngine t;
  int opened = 0;
  // The comma counts the call and then reports success to the caller.
  t.engine.services().setBrowser([&](const std::string&) { return ++opened, true; });
  setenv("ALTURA_YOUTUBE_URL", "file:///etc/passwd", 1);
  t.engine.createObject("Social").addComponent<game::Links>().Youtube();
  // The environment belongs to the whole process, so the setting is removed before it can reach
  // later tests.
  unsetenv("ALTURA_YOUTUBE_URL");
  EXPECT_EQ(opened, 0);
}

}  // namespace
