/*
 * Tests of the scenario shop with the game's scenes registered and a data directory that stays
 * while engines come and go. A test stores a wallet, owned themes or preferences, opens the shop
 * for one frame, then taps buttons or calls the manager directly where no button is on offer.
 * Results are read from the screen, the wallet in memory and the files, often again after a
 * relaunch. Themes 0 to 3 keep their state in the CenaData record, with 2 for owned; the extra
 * theme keeps its state in the preference kNewCen.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/cenario_scene.h"
#include "game/scenes/initial_records.h"
#include "game/scenes/scene_list.h"
#include "game/scenes/scenery_setup.h"
#include "game/shops/cena_manager.h"
#include "game/shops/chamar_cenario.h"
#include "game/state/moedas_script.h"
#include "game/state/pref_keys.h"
#include "game/state/record_keeping.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/storage/atomic_file.h"
#include "platform/sdl/sdl_backends.h"
#include "platform/storage/prefs.h"
#include "platform/storage/xml_record.h"
#include "support/test_engine.h"

namespace {

using game::cenario::buy;
using game::cenario::coinShort;
using game::cenario::page;
using game::cenario::play;

// The last index, 4 with five themes. This theme has its own price constant and its own
// preference, so tests often treat it apart from the others.
constexpr int kExtra = game::cenario::kThemes - 1;

// The scenario shop as the game builds it, on a data directory that outlives relaunches.
struct Cenario : ::testing::Test {
  // Declared before the engine because launch() needs its path while the fixture is being built.
  // Members are destroyed in reverse, so the directory also outlasts the engine.
  testsupport::TempDir dir;
  std::unique_ptr<eng::Engine> engine = launch();

  std::unique_ptr<eng::Engine> launch() {
    auto e = std::make_unique<eng::Engine>(eng::EngineOptions{dir.path(), 1, false, &eng::sdlBackends()});
    game::registerScenes(*e, {});
    return e;
  }
  eng::Engine& e() { return *engine; }
  void relaunch() {
    // The old engine has to be gone before the new one opens the same directory. Assigning
    // launch() directly would have both alive at once.
    engine.reset();
    engine = launch();
  }
  void wallet(int coins, int rubies = 0) {
    game::MoedasData w = game::initialRecords().coins;
    w.Coins = coins;
    w.Rubi = rubies;
    game::saveRecord(e(), w);
  }
  // Takes one state for each theme in the record, 0 for not owned and 2 for owned; the extra theme
  // is not among them.
  void owned(std::vector<int> states) {
    game::CenaData c = game::initialRecords().cena;
    c.CenaSave = std::move(states);
    game::saveRecord(e(), c);
  }
  void open() {
    ASSERT_TRUE(e().loadSceneNow(game::scenes::kCenario));
    frame();
  }
  void frame() { e().runFrame(1.0f / 60); }

  game::Cena_Manager& manager() { return *e().find("LojaCenarios")->getComponent<game::Cena_Manager>(); }
  int coins() { return game::MoedasScript::instance->activeCoins.Coins; }
  eng::GameObject* lookup(const std::string& name) { return findUnder(e().find("Canvas"), name); }
  bool shown(const std::string& name) {
    eng::GameObject* o = lookup(name);
    return o && o->activeSelf();
  }
  // Looks for a label among the direct children first and on the object itself after that, so one
  // call serves both buttons with a text child and plain labels.
  std::string caption(const std::string& name) {
    eng::GameObject* o = lookup(name);
    for (std::size_t i = 0; o && i < o->childCount(); ++i)
      if (auto* l = o->child(i)->getComponent<eng::Label>()) return l->text;
    auto* l = o ? o->getComponent<eng::Label>() : nullptr;
    return l ? l->text : "(no label on " + name + ")";
  }
  // False when the object is missing, hidden by itself or a parent, or has no button. The buttons
  // of a theme sit on its page, so a test first taps the tab if another page is open.
  bool tap(const std::string& name) {
    eng::GameObject* o = lookup(name);
    if (!o || !o->activeInHierarchy() || !o->getComponent<eng::Button>()) return false;
    const eng::Vec2 at = o->getComponent<eng::UiRect>()->canvasCenter();
    e().renderer().pointerDown(0, at);
    e().renderer().pointerUp(0, at);
    return true;
  }
  // Empty when the file is missing or does not load, so tests assert that it has a value before
  // reading the coins.
  std::optional<game::MoedasData> walletOnDisk() {
    game::MoedasData read;
    auto bytes = eng::readWholeFile(dir.path() + "/" + *game::initialRecords().coins.coinsName + ".Coins0");
    if (!bytes || eng::readRecordXml(*bytes, read) != eng::RecordRead::Loaded) return std::nullopt;
    return read;
  }
  // Gives the index of the single page shown, -1 for none and -2 for several. With pages 0 and 1
  // shown, it goes from -1 to 0 and then to -2, where any further page leaves it.
  int shownPage() {
    int which = -1;
    for (int i = 0; i < game::cenario::kThemes; ++i)
      if (shown(page(i))) which = which == -1 ? i : -2;
    return which;
  }

 private:
  // Searches depth first, the root included, and returns the first match. It ignores active flags,
  // so hidden pages and buttons are found too.
  static eng::GameObject* findUnder(eng::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (std::size_t i = 0; i < root->childCount(); ++i)
      if (eng::GameObject* o = findUnder(root->child(i), name)) return o;
    return nullptr;
  }
};

TEST_F(Cenario, AFreshInstallOwnsTheBlueSkyAndOpensOnIt) {
  open();
  EXPECT_EQ(shownPage(), 0);
  EXPECT_TRUE(shown(play(0)));
  EXPECT_FALSE(shown(buy(0)));
  // With no coins, each theme but the first must show that coins are short, with neither a buy nor
  // a play button.
  for (int i = 1; i < game::cenario::kThemes; ++i) {
    EXPECT_TRUE(shown(coinShort(i))) << i;
    EXPECT_FALSE(shown(buy(i))) << i;
    EXPECT_FALSE(shown(play(i))) << i;
  }
  EXPECT_EQ(caption(game::cenario::kCoins), "0");
  EXPECT_EQ(caption(game::cenario::kRubies), "0");
}

TEST_F(Cenario, TheStoredThemeIsOwnedFirstWhateverTheRecordSays) {
  owned({0, 0, 0, 0});
  open();
  // The record said 0 for theme 0, yet opening the shop makes it owned.
  EXPECT_EQ(manager().activeCena.state(0), 2);
  EXPECT_TRUE(shown(play(0)));
}

TEST_F(Cenario, OpensOnTheThemeChosenLast) {
  for (int chosen : {2, kExtra, 0}) {
    e().prefs().setInt(game::prefs::kCenario, chosen);
    open();
    EXPECT_EQ(shownPage(), chosen);
  }
  // A number the game never writes opens on the first theme rather than on nothing.
  e().prefs().setInt(game::prefs::kCenario, 9);
  open();
  EXPECT_EQ(shownPage(), 0);
}

struct Balance {
  int coins;
  int theme;
  const char* shows;  // "short", "buy" or "play"
};

class CenarioStates : public Cenario, public ::testing::WithParamInterface<Balance> {};

TEST_P(CenarioStates, TheCoinsDecideTheButtonsOfAThemeNotOwned) {
  wallet(GetParam().coins);
  owned({2, 0, 0, 0});
  open();
  const int i = GetParam().theme;
  const std::string want = GetParam().shows;
  EXPECT_EQ(shown(coinShort(i)), want == "short");
  EXPECT_EQ(shown(buy(i)), want == "buy");
  EXPECT_EQ(shown(play(i)), want == "play");
  // The price is on the buy button, so it is compared only where that button is expected. The
  // extra theme takes its price from its own constant.
  if (want == "buy")
    EXPECT_EQ(caption(buy(i)), std::to_string(i == kExtra ? game::cenario::kExtraPrice : game::cenario::kPrices[i]));
}

// Pairs on either side of a price: one coin less is "short", the exact price is already "buy".
// Theme 0 is owned, so it shows "play" even with no coins.
INSTANTIATE_TEST_SUITE_P(
    Prices, CenarioStates,
    ::testing::Values(Balance{game::cenario::kPrices[1] - 1, 1, "short"}, Balance{game::cenario::kPrices[1], 1, "buy"},
                      Balance{game::cenario::kPrices[3] - 1, 3, "short"}, Balance{game::cenario::kPrices[3], 3, "buy"},
                      Balance{game::cenario::kExtraPrice - 1, kExtra, "short"},
                      Balance{game::cenario::kExtraPrice, kExtra, "buy"}, Balance{0, 0, "play"}));

// The files the data directory receives, in the order their saves complete.
class Arrivals {
 public:
  // Non-blocking, so that names() ends when the queue is empty instead of waiting for another
  // event.
  explicit Arrivals(const std::string& dir) : fd_(inotify_init1(IN_NONBLOCK)) {
    // IN_MOVED_TO reports a file renamed into place and IN_CLOSE_WRITE one written under its own
    // name, so a save is seen either way.
    inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~Arrivals() { close(fd_); }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    // The bytes are read as inotify_event structures, so the buffer needs their alignment.
    alignas(inotify_event) char buf[8192];
    // Once nothing is queued, read returns -1 and the loop ends.
    for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;)
      for (char* p = buf; p < buf + n;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(p);
        // A length of 0 means that the event carries no name. Otherwise the name is padded with
        // zero bytes, and the string stops at the first.
        const std::string name = ev->len ? ev->name : "";
        // Keeps only the two kinds of record and drops a name equal to the one just before it, so
        // two events in a row for one file count as one arrival.
        if ((name.ends_with(".Coins0") || name.ends_with(".Cena")) && (out.empty() || out.back() != name))
          out.push_back(name);
        // Events vary in size: the next one begins after the fixed part and the padded name.
        p += sizeof(inotify_event) + ev->len;
      }
    return out;
  }

 private:
  int fd_;
};

TEST_F(Cenario, BuyingAtExactlyThePriceLeavesNothingAndSavesTheWalletFirst) {
  const int price = game::cenario::kPrices[2];
  wallet(price);
  open();
  ASSERT_TRUE(tap(game::cenario::tab(2)));
  // The watch starts after the wallet was stored and the shop opened, so it reports only what the
  // purchase writes.
  Arrivals arrivals(dir.path());
  ASSERT_TRUE(tap(buy(2)));
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(manager().activeCena.state(2), 2);
  // Read before the next frame, so both files have to be written by the tap itself, the wallet
  // first.
  EXPECT_EQ(arrivals.names(), (std::vector<std::string>{"Carteira.Coins0", "Cena01.Cena"}));
  frame();
  EXPECT_TRUE(shown(play(2)));
  EXPECT_FALSE(shown(buy(2)));
  // A second tap on a theme owned changes nothing, even with the coins to pay again.
  game::MoedasScript::instance->activeCoins.Coins = price;
  // Called directly, because the buy button of an owned theme is no longer shown.
  manager().selectChar(2);
  EXPECT_EQ(coins(), price);
  relaunch();
  open();
  EXPECT_EQ(manager().activeCena.state(2), 2);
  EXPECT_TRUE(shown(play(2)));
  ASSERT_TRUE(walletOnDisk());
  // The coins put back above were never saved, so the file still has the 0 left by the purchase.
  EXPECT_EQ(walletOnDisk()->Coins, 0);
}

TEST_F(Cenario, ABuyTheCoinsDoNotCoverChangesNothing) {
  wallet(game::cenario::kPrices[1] - 1);
  open();
  // One coin short, the shop offers no buy button, so the manager is asked directly.
  manager().selectChar(1);
  manager().selectChar(7);  // no such theme
  EXPECT_EQ(coins(), game::cenario::kPrices[1] - 1);
  EXPECT_EQ(manager().activeCena.state(1), 0);
  ASSERT_TRUE(walletOnDisk());
  EXPECT_EQ(walletOnDisk()->Coins, game::cenario::kPrices[1] - 1);
}

TEST_F(Cenario, PlayingAnUnownedThemeDoesNothing) {
  e().prefs().setInt(game::prefs::kCenario, 0);
  open();
  // Theme 3 exists but is not owned, while -1 and 12 are no themes. The frame afterwards would
  // carry out a change of scene if one had been asked for.
  manager().Jogar(3);
  manager().Jogar(-1);
  manager().Jogar(12);
  frame();
  EXPECT_EQ(e().scenes().active().name, game::scenes::kCenario);
  EXPECT_EQ(e().prefs().getInt(game::prefs::kCenario), 0);
}

TEST_F(Cenario, PlayingAThemeStoresItAndTheNextRunShowsIt) {
  wallet(game::cenario::kPrices[2]);
  open();
  ASSERT_TRUE(tap(game::cenario::tab(2)));
  ASSERT_TRUE(tap(buy(2)));
  // The play button replaces the buy button only on the next frame, so without this one the tap
  // below would find nothing.
  frame();
  ASSERT_TRUE(tap(play(2)));
  frame();
  EXPECT_EQ(e().scenes().active().name, game::scenes::kJogo);
  EXPECT_EQ(e().prefs().getInt(game::prefs::kCenario), 2);
  frame();
  EXPECT_TRUE(e().find(game::scenery::kEntries[2]));
  EXPECT_FALSE(e().find(game::scenery::kEntries[0]));
  // And the choice survives a relaunch: the shop opens on it.
  relaunch();
  open();
  EXPECT_EQ(shownPage(), 2);
}

TEST_F(Cenario, TheExtraThemeIsBoughtIntoNewCenAndStaysAfterARelaunch) {
  wallet(game::cenario::kExtraPrice);
  open();
  ASSERT_TRUE(tap(game::cenario::tab(kExtra)));
  ASSERT_TRUE(tap(buy(kExtra)));
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(e().prefs().getInt(game::prefs::kNewCen), 2);
  ASSERT_TRUE(walletOnDisk());
  EXPECT_EQ(walletOnDisk()->Coins, 0);
  relaunch();
  // Makes the shop open on the extra theme's page, so its play button can be tapped without going
  // through the tab.
  e().prefs().setInt(game::prefs::kCenario, kExtra);
  open();
  EXPECT_TRUE(shown(play(kExtra)));
  EXPECT_FALSE(shown(buy(kExtra)));
  EXPECT_FALSE(shown(coinShort(kExtra)));
  ASSERT_TRUE(tap(play(kExtra)));
  frame();
  EXPECT_EQ(e().scenes().active().name, game::scenes::kJogo);
  EXPECT_EQ(e().prefs().getInt(game::prefs::kCenario), kExtra);
}

TEST_F(Cenario, TheTabsShowOnePageAndAStrangerHidesThemAll) {
  open();
  for (int i : {3, 1, kExtra, 0}) {
    ASSERT_TRUE(tap(game::cenario::tab(i)));
    EXPECT_EQ(shownPage(), i);
  }
  eng::GameObject& stranger = e().createObject("Estranho");
  // An object that is not one of the pages still hides all of them and stays active itself.
  e().find("LojaCenarios")->getComponent<game::ChamarCenario>()->Desativar(&stranger);
  EXPECT_EQ(shownPage(), -1);
  EXPECT_TRUE(stranger.activeSelf());
}

TEST_F(Cenario, TheBackButtonLeadsToTheStartMenu) {
  open();
  ASSERT_TRUE(tap(game::cenario::kBack));
  frame();
  EXPECT_EQ(e().scenes().active().name, game::scenes::kMenu);
}

struct Language {
  int idioma;
  std::vector<std::string> names;  // themes 0 to 4
  std::string play;
  std::string title;
};

class CenarioWords : public Cenario, public ::testing::WithParamInterface<Language> {};

TEST_P(CenarioWords, TheCaptionsFollowTheLanguage) {
  e().prefs().setInt(game::prefs::kIdioma, GetParam().idioma);
  open();
  for (int i = 0; i < game::cenario::kThemes; ++i) {
    EXPECT_EQ(caption(game::cenario::name(i)), GetParam().names[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(caption(play(i)), GetParam().play) << i;
  }
  EXPECT_EQ(caption(game::cenario::kTitle), GetParam().title);
}

// Language 7 has no words of its own and expects the same ones as English.
INSTANTIATE_TEST_SUITE_P(
    Languages, CenarioWords,
    ::testing::Values(Language{0, {"Céu Azul", "Floresta", "Espaço", "Fundo do Mar", "Céu Doce"}, "Jogar", "Cenários"},
                      Language{1, {"Blue Sky", "Jungle", "Space", "Deep Sea", "Sweet Sky"}, "Play", "Scenery"},
                      Language{7, {"Blue Sky", "Jungle", "Space", "Deep Sea", "Sweet Sky"}, "Play", "Scenery"}));

TEST(CenarioPrices, EachThemeIsAGoalOfAFewGoodRuns) {
  // A good run of 1,000 to 1,500 m pays 150 to 230 coins; each theme asks a few more
  // runs than the one before, the extra theme the most.
  int previous = 0;
  // Starts at 1 because theme 0 is owned from the start and never bought. Each price must exceed
  // the one before and be at least 300, two runs at the lower pay.
  for (int i = 1; i < 4; ++i) {
    EXPECT_GT(game::cenario::kPrices[i], previous) << i;
    EXPECT_GE(game::cenario::kPrices[i], 2 * 150) << i;
    previous = game::cenario::kPrices[i];
  }
  EXPECT_GT(game::cenario::kExtraPrice, previous);
  // At most 3450 coins, which is fifteen runs at the higher pay.
  EXPECT_LE(game::cenario::kExtraPrice, 15 * 230);
}

}  // namespace
