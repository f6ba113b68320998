#include <gtest/gtest.h>

#include <ostream>

#include "game/art/sounds.h"
#include "game/pickups/coins_scripts.h"
#include "game/pickups/moedas_txt.h"
#include "game/scenes/jogo_templates.h"
#include "pickup_fixture.h"
#include "support/test_engine.h"
#include "platform/render/sprite.h"

namespace {

using pickuptest::Floating;
using pickuptest::plays;

game::Coins_Scripts& counter(Floating& s) { return *s.hero->child(2)->getComponent<game::Coins_Scripts>(); }

struct Collect {
  const char* name;
  int efc;
  bool runOver;
  int chimes;
};
void PrintTo(const Collect& c, std::ostream* os) { *os << c.name; }

class CollectingCoins : public ::testing::TestWithParam<Collect> {};

// Three coins touched at once count three, once each, whatever the effects setting or the
// state of the run; each vanishes at once and is gone half a second later.
TEST_P(CollectingCoins, EachCoinCountsOnceThenGoes) {
  const Collect c = GetParam();
  Floating s;
  s.e.prefs().setInt(game::prefs::kEfc, c.efc);
  s.control->GameOver = c.runOver;
  eng::GameObject* group = s.e.spawn(game::templates::moedas(), {0, 0, 0});
  std::vector<eng::Ref<eng::GameObject>> coins;
  for (std::size_t i = 0; i < group->childCount(); ++i) coins.push_back(group->child(i)->ref());
  ASSERT_EQ(coins.size(), 3u);

  s.steps(2);
  EXPECT_EQ(counter(s).moedasAtual, 3);
  EXPECT_EQ(plays(s.e, game::art::sounds::coin()).size(), static_cast<std::size_t>(c.chimes));
  for (auto& coin : coins) {
    ASSERT_TRUE(coin) << "it lingers while its chime plays";
    EXPECT_FALSE(coin->getComponent<eng::Sprite>()->visible);
  }

  s.t.frames(25, 0.02f);
  for (auto& coin : coins) EXPECT_FALSE(coin);
  s.visit({3, 0, 0});
  EXPECT_EQ(counter(s).moedasAtual, 3);
}

INSTANTIATE_TEST_SUITE_P(Settings, CollectingCoins,
                         ::testing::Values(Collect{"EffectsOn", 0, false, 3}, Collect{"EffectsOff", 1, false, 0},
                                           Collect{"AfterTheRun", 0, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Order {
  const char* name;
  bool coinsFirst;
};
void PrintTo(const Order& c, std::ostream* os) { *os << c.name; }

class CoinTouchOrder : public ::testing::TestWithParam<Order> {};

// The two sides of a touch are told one after the other, in an order the physics picks:
// the coin switching itself off must not keep the body from counting it.
TEST_P(CoinTouchOrder, CountedWhicheverSideHearsTheTouchFirst) {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  game::Coins_Scripts* count = nullptr;
  e.scenes().add("T", 0, [&](eng::Engine& en) {
    auto coins = [&] { en.spawn(game::templates::moedas(), {0, 0, 0}); };
    if (GetParam().coinsFirst) coins();
    eng::GameObject& body = en.createObject("body");
    body.setTag(game::tags::kBody);
    body.addComponent<eng::Rigidbody>().gravityScale = 0;
    auto& area = body.addComponent<eng::CircleCollider>();
    area.radius = 0.45f;
    area.isTrigger = true;
    count = &body.addComponent<game::Coins_Scripts>();
    if (!GetParam().coinsFirst) coins();
  });
  e.loadSceneNow("T");
  t.frames(2, 0.02f);
  EXPECT_EQ(count->moedasAtual, 3);
  EXPECT_EQ(e.countWithTag(game::tags::kCoins), 3) << "collected, not yet gone";
}

INSTANTIATE_TEST_SUITE_P(Orders, CoinTouchOrder,
                         ::testing::Values(Order{"CoinsMadeFirst", true}, Order{"BodyMadeFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Staying on a collected coin or coming back to it before it goes counts nothing more.
TEST(CollectingCoins, ComingBackToACollectedCoinCountsNothing) {
  Floating s;
  s.e.spawn(game::templates::moedas(), {0, 0, 0});
  s.steps(1);
  s.visit({3, 0, 0});
  s.visit({3, 0, 0});
  EXPECT_EQ(counter(s).moedasAtual, 3);
}

// Something tagged "Coins" without the coin's own reaction stays and counts at every touch.
TEST(CollectingCoins, BareCoinsObjectCountsAtEveryNewTouch) {
  Floating s;
  eng::GameObject& thing = s.e.createObject("thing");
  thing.setTag(game::tags::kCoins);
  thing.setPosition({3, 0, 0});
  thing.addComponent<eng::CircleCollider>().isTrigger = true;
  s.visit({3, 0, 0});
  s.steps(3);
  EXPECT_EQ(counter(s).moedasAtual, 1);
  s.visit({3, 0, 0});
  EXPECT_EQ(counter(s).moedasAtual, 2);
  EXPECT_FALSE(thing.destroyed());
}

// The HUD counter and the game-over panel's count, both fed by one Moedas_Txt.
struct Labels : Floating {
  eng::Label* hud = nullptr;
  eng::Label* panel = nullptr;
  Labels() {
    eng::GameObject& canvas = e.createObject("Canvas");
    hud = &e.createObject("MoedasHud", &canvas).addComponent<eng::Label>();
    panel = &e.createObject("MoedasGo", &canvas).addComponent<eng::Label>();
    auto& txt = canvas.addComponent<game::Moedas_Txt>();
    txt.moedasTxt = canvas.refTo(hud);
    txt.moedasGoTxt = canvas.refTo(panel);
  }
};

TEST(MoedasTxt, BothLabelsShowTheCountFromTheNextFrame) {
  Labels s;
  s.steps(1);
  EXPECT_EQ(s.hud->text, "0");
  s.e.spawn(game::templates::moedas(), {0, 0, 0});
  s.steps(1);  // collected in this frame's step, shown in its update
  EXPECT_EQ(s.hud->text, "3");
  EXPECT_EQ(s.panel->text, "3");
}

struct Count {
  int coins;
  const char* text;
};

class MoedasTxtDigits : public ::testing::TestWithParam<Count> {};

TEST_P(MoedasTxtDigits, PlainDecimalWithoutPaddingOrGrouping) {
  Labels s;
  counter(s).moedasAtual = GetParam().coins;
  s.steps(1);
  EXPECT_EQ(s.hud->text, GetParam().text);
  EXPECT_EQ(s.panel->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, MoedasTxtDigits,
                         ::testing::Values(Count{0, "0"}, Count{7, "7"}, Count{10, "10"}, Count{1234567, "1234567"}));

}  // namespace
