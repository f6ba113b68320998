/*
 * Drives the shop scene to check its free skins, its special skin and its pages. A test opens the
 * shop, changes a pref or the wallet, opens the shop again so the scene starts from the stored
 * values, then compares buttons, prefs and balances. Prices are read from the opened shop, so a
 * test that depends on one has to call open() before wallet() and once more after it. The page
 * tests look at which entry of SkinS is active.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/scenes/rubies_panel.h"
#include "game/shops/skin_numbers.h"
#include "game/state/pref_keys.h"
#include "game/shops/loja_fixture.h"

namespace {

using game::loja::kSpecialCoinBuy;
using game::loja::kSpecialRubyBuy;
using game::loja::kSpecialShort;
using game::loja::play;
using game::loja::takeFree;

struct FreeSkins : ::testing::Test, shoptest::Loja {
  int pref(const char* key) { return e.prefs().getInt(key); }
  // Brings the last entry of SkinS forward, where the free and special skins have their buttons.
  // shown() answers without this, as the first test relies on, but a test calls it before it taps
  // one of those buttons.
  void showExtrasPage() { pages().Desativar(pages().SkinS.back().get()); }
};

TEST_F(FreeSkins, AFreshInstallationOffersEveryFreeSkinAndTheSpecialOne) {
  open();
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(shown(takeFree(k))) << k;
    EXPECT_FALSE(shown(play(game::skin_numbers::kFree[k]))) << k;
  }
  EXPECT_TRUE(shown(kSpecialShort));
  EXPECT_FALSE(shown(kSpecialCoinBuy));
  EXPECT_TRUE(shown(kSpecialRubyBuy));
  EXPECT_FALSE(shown(play(game::skin_numbers::kSpecial)));
  EXPECT_EQ(pref(game::prefs::kPersonagem), 0);
}

TEST_F(FreeSkins, TakingOneShowsItsPlayButtonAtOnceAndBothAfterComingBack) {
  open();
  showExtrasPage();
  ASSERT_TRUE(tap(takeFree(0)));
  frame();
  EXPECT_TRUE(shown(play(21)));
  EXPECT_FALSE(shown(takeFree(0)));
  EXPECT_TRUE(shown(takeFree(1)));  // the other still offers itself in this visit
  EXPECT_EQ(pref(game::prefs::kNewSk), 1);

  // One pref covers both free skins, so after reopening, the skin that was not taken is owned as
  // well.
  open();
  for (int k = 0; k < 2; ++k) {
    EXPECT_FALSE(shown(takeFree(k))) << k;
    EXPECT_TRUE(shown(play(game::skin_numbers::kFree[k]))) << k;
  }
}

struct SpecialCase {
  const char* what;
  // Offsets from the configured prices: 0 is exactly enough, -1 is one short.
  int coinsOverPrice, rubiesOverPrice;
  bool withRubies;
  bool owned;
};

class SpecialSkin : public FreeSkins, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialSkin, BuyingIt) {
  const SpecialCase& c = GetParam();
  open();
  const int coins = extras().preco + c.coinsOverPrice, rubies = extras().preRubi + c.rubiesOverPrice;
  wallet(coins, rubies);
  open();
  showExtrasPage();
  EXPECT_EQ(shown(kSpecialCoinBuy), c.coinsOverPrice >= 0);
  EXPECT_EQ(shown(kSpecialShort), c.coinsOverPrice < 0);
  // The result of the tap is not asserted, because in the coins_short case the coin button is
  // hidden and there is nothing to press.
  tap(c.withRubies ? kSpecialRubyBuy : kSpecialCoinBuy);
  frame();
  EXPECT_EQ(pref(game::prefs::kNewSk1), c.owned ? 2 : 0);
  EXPECT_EQ(shown(play(game::skin_numbers::kSpecial)), c.owned);
  EXPECT_EQ(shown(kSpecialRubyBuy), !c.owned);
  // Only the currency used is charged. Coins exactly at the price go from preco to 0 while the
  // rubies stay at preRubi - 1; a refused buy leaves both as they were.
  const int coinsLeft = c.owned && !c.withRubies ? coins - extras().preco : coins;
  const int rubiesLeft = c.owned && c.withRubies ? rubies - extras().preRubi : rubies;
  EXPECT_EQ(purse().Coins, coinsLeft);
  EXPECT_EQ(purse().Rubi, rubiesLeft);
  EXPECT_EQ(walletOnDisk()->Coins, coinsLeft);
  EXPECT_EQ(walletOnDisk()->Rubi, rubiesLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Loja, SpecialSkin,
    ::testing::Values(SpecialCase{"coins_exactly_its_price", 0, -1, false, true},
                      SpecialCase{"coins_short", -1, -1, false, false},
                      SpecialCase{"rubies_exactly_its_price", -1, 0, true, true},
                      SpecialCase{"rubies_short", 5, -1, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FreeSkins, TheSpecialSkinIsChargedOnceEvenWhenBothBuysComeInOneFrame) {
  open();
  wallet(extras().preco * 3, extras().preRubi * 3);
  open();
  // No frame() comes between the three calls, so the buy itself has to refuse a skin that is
  // already owned. Coins go from three prices to two and rubies stay at three.
  extras().ComprarSkin();
  extras().ComprarSkin();
  extras().SkinRubi();
  EXPECT_EQ(purse().Coins, extras().preco * 2);
  EXPECT_EQ(purse().Rubi, extras().preRubi * 3);
}

TEST_F(FreeSkins, PlayWritesTheCharacterAndStartsTheRun) {
  // Stored before open(), so the free skins' play buttons are there when the scene loads.
  e.prefs().setInt(game::prefs::kNewSk, 1);
  open();
  showExtrasPage();
  ASSERT_TRUE(tap(play(22)));
  frame();
  EXPECT_EQ(e.scenes().active().name, "Jogo");
  EXPECT_EQ(pref(game::prefs::kPersonagem), 22);
}

struct Pages : FreeSkins {};

TEST_F(Pages, OnePageIsShownAtATimeAndTheArrowsWrapRound) {
  open();
  auto& p = pages();
  ASSERT_EQ(p.SkinS.size(), static_cast<std::size_t>(game::loja::kPages));
  EXPECT_EQ(p.shown(), 0);
  // Page 0 steps back to kPages - 1; the two steps forward then pass 0 and reach 1.
  ASSERT_TRUE(tap(game::loja::kPreviousPage));
  EXPECT_EQ(p.shown(), game::loja::kPages - 1);
  ASSERT_TRUE(tap(game::loja::kNextPage));
  ASSERT_TRUE(tap(game::loja::kNextPage));
  EXPECT_EQ(p.shown(), 1);
  ASSERT_TRUE(tap(game::loja::pageDot(2)));
  EXPECT_EQ(p.shown(), 2);
  int visible = 0;
  for (const auto& page : p.SkinS) visible += page->activeSelf() ? 1 : 0;
  EXPECT_EQ(visible, 1);
  // The shown page's dot wears the rim, not only a colour; the others do not.
  frame();
  for (int d = 0; d < game::loja::kPages; ++d) {
    eng::GameObject* dot = e.find(game::loja::pageDot(d));
    ASSERT_NE(dot, nullptr);
    const eng::GameObject* rim = nullptr;
    for (std::size_t c = 0; c < dot->childCount(); ++c)
      if (dot->child(c)->name() == "PaginaMostrada") rim = dot->child(c);
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->activeSelf(), d == 2) << "dot " << d;
  }
}

TEST_F(Pages, ASwipeAcrossAPageTurnsIt) {
  open();
  const auto swipe = [&](float fromX, float toX) {
    e.renderer().pointerDown(0, {fromX, 900});
    e.renderer().pointerMove(0, {toX, 910});
    e.renderer().pointerUp(0, {toX, 910});
  };
  swipe(900, 200);  // to the left: the next page comes in from the right
  EXPECT_EQ(pages().shown(), 1);
  // From page 1 the first swipe to the right goes back to 0 and the second wraps to the last page.
  swipe(200, 900);
  swipe(200, 900);
  EXPECT_EQ(pages().shown(), game::loja::kPages - 1);
}

TEST_F(Pages, AnObjectNotInTheListHidesEveryPage) {
  open();
  eng::GameObject& other = e.createObject("NaoEPagina");
  pages().Desativar(&other);
  for (const auto& page : pages().SkinS) EXPECT_FALSE(page->activeSelf());
  EXPECT_TRUE(other.activeSelf());
  // With no page showing, shown() is -1, and the next arrow steps from there to 0.
  pages().Desativar(nullptr);
  EXPECT_EQ(pages().shown(), -1);
  ASSERT_TRUE(tap(game::loja::kNextPage));  // the arrows bring the first page back
  EXPECT_EQ(pages().shown(), 0);
}

}  // namespace

namespace {

// Every button the shop shows on a page can be tapped: none sits under a page, a card or
// another button.
TEST_F(Pages, EveryShownButtonOfEveryPageCanBeTapped) {
  wallet(100000, 1000);
  open();
  for (int p = 0; p < game::loja::kPages; ++p) {
    pages().Desativar(pages().SkinS[static_cast<std::size_t>(p)].get());
    frame();
    std::set<const eng::Button*> reachable;
    for (const auto& b : e.renderer().reachableButtons()) reachable.insert(b.button);
    std::vector<eng::GameObject*> todo{e.find("Canvas")};
    while (!todo.empty()) {
      eng::GameObject* o = todo.back();
      todo.pop_back();
      // Skipping an object skips its children too, so nothing below a hidden page or the rubies
      // panel is expected to be reachable.
      if (!o->activeInHierarchy() || o->name() == game::rubies_panel::kPanel) continue;
      for (std::size_t i = 0; i < o->childCount(); ++i) todo.push_back(o->child(i));
      const auto* b = o->getComponent<eng::Button>();
      if (b && b->onClick && !b->action.empty())
        EXPECT_TRUE(reachable.count(b)) << o->name() << " on page " << p;
    }
  }
}

}  // namespace
