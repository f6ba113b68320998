/*
 * Checks the shop's main list of skins: prices, button states, coin and ruby buys, the ownership
 * record and starting a run. An entry's state is 2 when owned, 1 when the coins cover its price
 * and 0 when they do not, and its buttons follow from that. Where a price matters, a test opens
 * the shop to read it, stores a wallet built from it and opens the shop again. Ownership arrays
 * are stored before the opening that has to see them. Buys are judged in memory and on disk, since
 * a buy saves at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/state/pref_keys.h"
#include "platform/core/log.h"
#include "game/shops/loja_fixture.h"

namespace {

using game::loja::coinBuy;
using game::loja::coinShort;
using game::loja::play;
using game::loja::rubyBuy;

struct SkinShop : ::testing::Test, shoptest::Loja {
  int price(int i) const { return store().preço[static_cast<std::size_t>(i)]; }
  int rubyPrice(int i) const { return store().preçoRubi[static_cast<std::size_t>(i)]; }
  eng::Color tintOf(int i) const {
    return store().Image[static_cast<std::size_t>(i)]->getComponent<eng::Image>()->tint;
  }
  bool panelShown() const { return store().showRubis->activeSelf(); }
};

TEST_F(SkinShop, PricesRiseAlongTheListAndEveryEntryHasBoth) {
  open();
  ASSERT_EQ(store().botao_txt.size(), 18u);
  // Starts at 2 because each step compares with the entry before; entry 0 is owned from the start
  // and has no part in the order.
  for (int i = 2; i < 18; ++i) {
    EXPECT_GT(price(i), price(i - 1)) << i;
    EXPECT_GT(rubyPrice(i), rubyPrice(i - 1)) << i;
  }
  EXPECT_LE(price(1), 150) << "the first skin has to come within a few runs";
}

struct EntryCase {
  const char* what;
  int coinsOverPrice;  // the balance minus the price of entry 3
  bool owned;
  int state;
  bool coinShortShown, coinBuyShown, rubyBuyShown, playShown;
};

class EntryStates : public SkinShop, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryStates, TheRefreshShowsTheButtonsOfTheState) {
  const EntryCase& c = GetParam();
  auto states = shoptest::fresh();
  // Ownership wins over the balance: the owned case is one coin short as well, yet its state has
  // to be 2.
  if (c.owned) states[3] = 2;
  ownership(states);
  // The price of entry 3 is read off the shop's configuration first.
  open();
  wallet(price(3) + c.coinsOverPrice, 0);
  open();
  EXPECT_EQ(state(3), c.state);
  EXPECT_EQ(shown(coinShort(3)), c.coinShortShown);
  EXPECT_EQ(shown(coinBuy(3)), c.coinBuyShown);
  EXPECT_EQ(shown(rubyBuy(3)), c.rubyBuyShown);
  EXPECT_EQ(shown(play(3)), c.playShown);
  const eng::Color tint = tintOf(3);
  EXPECT_EQ(tint.r, c.owned ? 255 : 128);
  EXPECT_EQ(tint.a, 255);
  if (!c.owned) {
    EXPECT_EQ(text(rubyBuy(3)), std::to_string(rubyPrice(3)));
    EXPECT_EQ(text(coinBuy(3)), std::to_string(price(3)));
  }
  EXPECT_EQ(text(game::loja::kCoins), std::to_string(price(3) + c.coinsOverPrice));
}

INSTANTIATE_TEST_SUITE_P(
    Loja, EntryStates,
    ::testing::Values(EntryCase{"one coin short", -1, false, 0, true, false, true, false},
                      EntryCase{"exactly the price", 0, false, 1, false, true, true, false},
                      EntryCase{"more than the price", 500, false, 1, false, true, true, false},
                      EntryCase{"owned", -1, true, 2, false, false, false, true}),
    [](const auto& info) {
      // GoogleTest takes no spaces in a parameter name, so "one coin short" becomes
      // one_coin_short.
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(SkinShop, ACoinBuyAtExactlyThePriceLeavesNothingAndTheEntryOwnedOnDisk) {
  open();
  wallet(price(1), 7);
  open();
  ASSERT_TRUE(tap(coinBuy(1)));
  EXPECT_EQ(state(1), 2);
  EXPECT_EQ(purse().Coins, 0);
  EXPECT_EQ(purse().Rubi, 7);
  // There is no frame() since the tap, so both files must come from the buy itself; the buttons
  // are compared after the next frame.
  EXPECT_EQ(walletOnDisk()->Coins, 0);
  EXPECT_EQ((*ownershipOnDisk()->PersoSave)[1], 2);
  frame();
  EXPECT_TRUE(shown(play(1)));
  EXPECT_FALSE(shown(coinBuy(1)));
  EXPECT_FALSE(shown(rubyBuy(1)));
}

TEST_F(SkinShop, ACoinBuyOfAnEntryThatCannotBeBoughtChangesNothing) {
  open();
  wallet(price(5) - 1, 0);
  open();
  store().selectChar(5);  // its button is hidden; the action still refuses
  EXPECT_EQ(state(5), 0);
  EXPECT_EQ(purse().Coins, price(5) - 1);
  // There is no ownership record at all: neither opening the shop nor a refused buy writes one.
  EXPECT_FALSE(ownershipOnDisk());
}

TEST_F(SkinShop, ACoinBuyOfAnOwnedEntryChangesNothing) {
  auto states = shoptest::fresh();
  states[2] = 2;
  ownership(states);
  wallet(100000, 0);
  open();
  // The balance is large, so the refusal has to come from the ownership and not from a lack of
  // coins.
  store().selectChar(2);
  EXPECT_EQ(purse().Coins, 100000);
  EXPECT_EQ(walletOnDisk()->Coins, 100000);
}

struct RubyCase {
  const char* what;
  int rubiesOverPrice;
  bool owned;
  bool panelOpens;
  bool bought;
};

class RubyBuys : public SkinShop, public ::testing::WithParamInterface<RubyCase> {};

TEST_P(RubyBuys, ARubyBuy) {
  const RubyCase& c = GetParam();
  auto states = shoptest::fresh();
  if (c.owned) states[4] = 2;
  ownership(states);
  open();
  const int rubies = rubyPrice(4) + c.rubiesOverPrice;
  wallet(0, rubies);  // no coins: the coin state is 0
  open();
  ASSERT_FALSE(panelShown());
  store().selectCharRubi(4);
  EXPECT_EQ(panelShown(), c.panelOpens);
  // A successful ruby buy takes the state from 0 straight to 2, so having no coins does not stand
  // in its way.
  EXPECT_EQ(state(4), c.bought || c.owned ? 2 : 0);
  EXPECT_EQ(purse().Rubi, c.bought ? rubies - rubyPrice(4) : rubies);
  EXPECT_EQ(purse().Coins, 0);
  if (c.bought) {
    EXPECT_EQ(walletOnDisk()->Rubi, rubies - rubyPrice(4));
    EXPECT_EQ((*ownershipOnDisk()->PersoSave)[4], 2);
  } else {
    EXPECT_EQ(walletOnDisk()->Rubi, rubies);  // as written before the shop opened
  }
}

// In the second and fourth cases ownership decides before the balance does: an owned entry neither
// opens the panel nor costs rubies, whether the rubies are short or ample.
INSTANTIATE_TEST_SUITE_P(
    Loja, RubyBuys,
    ::testing::Values(RubyCase{"short_of_rubies_opens_the_panel", -1, false, true, false},
                      RubyCase{"short_on_an_owned_entry_does_nothing", -1, true, false, false},
                      RubyCase{"exactly_the_price_while_the_coins_are_short", 0, false, false, true},
                      RubyCase{"enough_on_an_owned_entry_does_nothing", 50, true, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SkinShop, TheWalletIsWrittenBeforeTheOwnershipRecordOnEveryBuy) {
  open();
  // Coins for entry 1 and rubies for entry 2, so the two buys draw on different balances and both
  // succeed.
  wallet(price(1), rubyPrice(2));
  open();
  eng::setLogEnabled(true);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(tap(coinBuy(1)));
  ASSERT_TRUE(tap(rubyBuy(2)));
  const std::string log = ::testing::internal::GetCapturedStderr();
  eng::setLogEnabled(false);
  const auto wallet1 = log.find("wallet saved");
  const auto shop1 = log.find("skin shop record saved");
  ASSERT_NE(wallet1, std::string::npos) << log;
  ASSERT_NE(shop1, std::string::npos) << log;
  EXPECT_LT(wallet1, shop1);
  // Both searches go on from the first record line. The one for shop2 starts a character further
  // on, since from shop1 itself it would find the same line again.
  const auto wallet2 = log.find("wallet saved", shop1);
  const auto shop2 = log.find("skin shop record saved", shop1 + 1);
  ASSERT_NE(wallet2, std::string::npos) << log;
  ASSERT_NE(shop2, std::string::npos) << log;
  EXPECT_LT(wallet2, shop2);
  EXPECT_EQ((*ownershipOnDisk()->PersoSave)[1], 2);
  EXPECT_EQ((*ownershipOnDisk()->PersoSave)[2], 2);
}

TEST_F(SkinShop, TheLabelsOfABoughtEntryKeepTheirLastTexts) {
  open();
  wallet(price(6) + 40, 0);
  open();
  store().selectChar(6);
  // Entry 6 is owned by now. The new balance must reach the coin counter, while the entry's hidden
  // price labels stay as they were.
  purse().Coins = 99999;
  frame();
  frame();
  EXPECT_EQ(text(coinBuy(6)), std::to_string(price(6)));
  EXPECT_EQ(text(rubyBuy(6)), std::to_string(rubyPrice(6)));
  EXPECT_EQ(text(game::loja::kCoins), "99999");
}

TEST_F(SkinShop, AStoredZeroForSkinZeroStillShowsItOwnedFromTheFirstFrame) {
  auto states = shoptest::fresh();
  // Entries 0 and 19 count as owned whatever the file says, so opening the shop lifts a stored 0
  // back to 2.
  states[0] = 0;
  states[19] = 0;  // a bonus skin, lowered by a hand-edited file
  ownership(states);
  open();
  EXPECT_EQ(state(0), 2);
  EXPECT_TRUE(shown(play(0)));
  EXPECT_FALSE(shown(rubyBuy(0)));
  EXPECT_EQ(state(19), 2);
}

TEST_F(SkinShop, ADamagedOwnershipFileKeepsTheOwnedSkinsOfItsBackup) {
  auto states = shoptest::fresh();
  states[7] = 2;
  ownership(states);
  ownership(states);  // the second save keeps the first as the backup
  const std::string path = e.dataDir() + "/" + *game::initialRecords().loja.saveName + ".LojaSav";
  // The text stops inside a closing tag, so it cannot be read as a record and the load turns to
  // the backup, where entry 7 is owned.
  ASSERT_TRUE(eng::writeFileAtomically(path, "<LojaDataD><PersoSave><int>2</in", false));
  open();
  EXPECT_EQ(state(7), 2);
  EXPECT_TRUE(shown(play(7)));
}

struct PlayCase {
  int entry;
  bool owned;
  bool starts;
};

class PlayButtons : public SkinShop, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayButtons, PlayStartsARunOnlyWithAnOwnedEntry) {
  const PlayCase& c = GetParam();
  auto states = shoptest::fresh();
  // The cast is reached only in the owned case, so the entry -1 is not used as an index.
  if (c.owned) states[static_cast<std::size_t>(c.entry)] = 2;
  ownership(states);
  // 5 is a marker: a refused play must leave it, and a started one replaces it with the entry.
  e.prefs().setInt(game::prefs::kPersonagem, 5);
  open();
  store().JogarPer(c.entry);
  frame();
  EXPECT_EQ(e.scenes().active().name, c.starts ? "Jogo" : "Loja");
  EXPECT_EQ(e.prefs().getInt(game::prefs::kPersonagem), c.starts ? c.entry : 5);
}

// Entries 0, 18 and 20 start with owned false because the shop gives them from the beginning. 21
// and -1 lie just outside the 21 entries and must be refused.
INSTANTIATE_TEST_SUITE_P(Loja, PlayButtons,
                         ::testing::Values(PlayCase{9, false, false}, PlayCase{9, true, true},
                                           PlayCase{0, false, true}, PlayCase{18, false, true},
                                           PlayCase{20, false, true}, PlayCase{21, false, false},
                                           PlayCase{-1, false, false}));

TEST_F(SkinShop, TheBonusPlayButtonsAreShownAndWriteTheirSkins) {
  open();
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(store().JogarComp[static_cast<std::size_t>(n)]->activeSelf()) << n;
    // JogarComp holds the buttons of entries 18 to 20 in order, so index n belongs to play(18 +
    // n).
    EXPECT_EQ(store().JogarComp[static_cast<std::size_t>(n)]->name(), play(18 + n));
  }
  pages().Desativar(pages().SkinS.back().get());
  ASSERT_TRUE(tap(play(19)));
  frame();
  EXPECT_EQ(e.scenes().active().name, "Jogo");
  EXPECT_EQ(e.prefs().getInt(game::prefs::kPersonagem), 19);
}

}  // namespace
