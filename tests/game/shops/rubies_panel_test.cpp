/*
 * Tests of the rubies panel in the two scenes that carry it: "Loja", where it opens on request or
 * when a ruby buy falls short, and "LojaRubis", where it is open on arrival. The preference
 * kRubiAct carries the request between scenes: 1 asks for the panel, and the arrival that honours
 * it puts it back to 0. A test sets preferences and wallet first, arrives in a scene, then taps or
 * presses keys and checks the panel, the active scene and the wallet.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "game/scenes/rubies_panel.h"
#include "game/shops/loja_fixture.h"
#include "game/shops/tela_rubis.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_input.h"

namespace {

using game::rubies_panel::kPanel;

struct RubiesPanel : ::testing::Test, shoptest::Loja {
  void arrive(const char* scene) {
    e.loadSceneNow(scene);
    frame();
  }
  // Looked up anew on each call, because loading a scene replaces its objects. Tests also use it
  // while the panel is closed, so the lookup has to find inactive objects.
  eng::GameObject* panel() const { return lookup(kPanel); }
  game::Tela_Rubis& tela() const { return *panel()->getComponent<game::Tela_Rubis>(); }
  std::string label(const eng::Ref<eng::Label>& l) const { return l ? l->text : "(none)"; }
};

struct ArrivalCase {
  const char* scene;
  int rubiAct;  // -1: never written
  bool open;
};

class Arrival : public RubiesPanel, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, ThePanelOpensOnArrivalOnlyWhenAskedAndOnlyOnce) {
  const ArrivalCase& c = GetParam();
  // With -1 the preference stays unwritten, which is not the same case as a stored 0.
  if (c.rubiAct >= 0) e.prefs().setInt(game::prefs::kRubiAct, c.rubiAct);
  arrive(c.scene);
  EXPECT_EQ(panel()->activeSelf(), c.open);
  // A request of 1 is used up and reads 0. Any other value stays: 2 is still 2, and an unwritten
  // one reads 0, which is max(-1, 0).
  EXPECT_EQ(e.prefs().getInt(game::prefs::kRubiAct), c.rubiAct == 1 ? 0 : std::max(c.rubiAct, 0));
}

// In "Loja" only the value 1 opens the panel, neither 2 nor an unwritten preference. "LojaRubis"
// opens it even without a request.
INSTANTIATE_TEST_SUITE_P(RubiAct, Arrival,
                         ::testing::Values(ArrivalCase{"Loja", 1, true}, ArrivalCase{"Loja", -1, false},
                                           ArrivalCase{"Loja", 2, false}, ArrivalCase{"LojaRubis", 1, true},
                                           ArrivalCase{"LojaRubis", -1, true}));

TEST_F(RubiesPanel, TheRequestIsConsumedSoTheNextArrivalKeepsItClosed) {
  e.prefs().setInt(game::prefs::kRubiAct, 1);
  arrive("Loja");
  ASSERT_TRUE(panel()->activeSelf());
  ASSERT_TRUE(tap(game::rubies_panel::kClose));
  EXPECT_FALSE(panel()->activeSelf());
  arrive("Loja");
  EXPECT_FALSE(panel()->activeSelf());
}

TEST_F(RubiesPanel, ThePlusButtonOfTheShopGoesToTheRubiesShopWithItsPanelOpenAndBackComesBack) {
  arrive("Loja");
  ASSERT_TRUE(tap(game::loja::kMoreRubies));
  frame();
  ASSERT_EQ(e.scenes().active().name, "LojaRubis");
  // The frame before this one completes the change of scene; this one lets the new scene run
  // before its panel is checked.
  frame();
  EXPECT_TRUE(panel()->activeSelf());
  EXPECT_EQ(e.prefs().getInt(game::prefs::kRubiAct), 0);
  // Closing the panel here also leaves the scene, whereas in "Loja" it just hides the panel.
  ASSERT_TRUE(tap(game::rubies_panel::kClose));
  frame();
  EXPECT_EQ(e.scenes().active().name, "Loja");
}

TEST_F(RubiesPanel, APackCreditedTwiceAddsItsRubiesTwiceAndSavesAtOnce) {
  wallet(40, 3);
  arrive("LojaRubis");
  // The amount is read from the component, so the test holds for whatever the pack is worth.
  const int amount = tela().QuantidadeRubis[1];
  ASSERT_TRUE(tap(game::rubies_panel::kPack[1]));
  // No frame has run since the tap, so the file can hold the new balance only if the tap itself
  // saved it.
  EXPECT_EQ(walletOnDisk()->Rubi, 3 + amount);
  ASSERT_TRUE(tap(game::rubies_panel::kPack[1]));
  EXPECT_EQ(walletOnDisk()->Rubi, 3 + 2 * amount);
  EXPECT_EQ(purse().Coins, 40);
  frame();
  EXPECT_EQ(label(tela().RubiTxt), std::to_string(3 + 2 * amount));
}

TEST_F(RubiesPanel, ThePacksGrowFromSmallToLarge) {
  arrive("LojaRubis");
  const auto& q = tela().QuantidadeRubis;
  ASSERT_EQ(q.size(), 3u);
  EXPECT_LT(q[0], q[1]);
  EXPECT_LT(q[1], q[2]);
}

TEST_F(RubiesPanel, TheCoinLabelKeepsTheBalanceItStartedWith) {
  wallet(40, 3);
  arrive("LojaRubis");
  // Changes the wallet in memory after the panel took its balance; the label and MaxCoins must
  // both stay at 40.
  purse().Coins = 500;
  frame();
  EXPECT_EQ(label(tela().scoreTxt), "40");
  EXPECT_EQ(tela().MaxCoins, 40);
}

TEST_F(RubiesPanel, ARubyBuyShortOfRubiesOpensThePanelInTheShop) {
  arrive("Loja");
  ASSERT_TRUE(tap(game::loja::rubyBuy(2)));
  EXPECT_TRUE(panel()->activeSelf());
  // The refused buy leaves the skin at 0, not owned.
  EXPECT_EQ(store().activeLoja.state(2), 0);
}

TEST_F(RubiesPanel, TheBackKeyClosesThePanelFirstThenLeavesTheShop) {
  e.prefs().setInt(game::prefs::kRubiAct, 1);
  arrive("Loja");
  ASSERT_TRUE(panel()->activeSelf());
  // Sends press and release through the SDL event handler, then runs a frame so the game can
  // react. Without the release the key would still be held at the second press.
  const auto back = [&] {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    ev.key.keysym.sym = SDLK_ESCAPE;
    eng::handleSdlEvent(e.input(), ev);
    ev.type = SDL_KEYUP;
    ev.key.state = SDL_RELEASED;
    eng::handleSdlEvent(e.input(), ev);
    frame();
  };
  back();
  EXPECT_FALSE(panel()->activeSelf());
  EXPECT_EQ(e.scenes().active().name, "Loja");
  back();
  // back() has already run one frame; a second gives the change to the menu time to complete.
  frame();
  EXPECT_EQ(e.scenes().active().name, "Menu");
}

struct CaptionCase {
  int idioma;
  const char* small;
  const char* bucket;
  const char* safe;
};

class Captions : public RubiesPanel, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(Captions, ThePacksSpeakTheChosenLanguage) {
  const CaptionCase& c = GetParam();
  e.prefs().setInt(game::prefs::kIdioma, c.idioma);
  arrive("LojaRubis");
  EXPECT_EQ(lookup("Pacote0")->getComponent<eng::UiRect>() != nullptr, true);
  // The rows use the same child name, "Nome", so the search stays among the children of one row.
  auto caption = [&](int n) {
    eng::GameObject* row = lookup("Pacote" + std::to_string(n));
    for (std::size_t i = 0; i < row->childCount(); ++i)
      if (row->child(i)->name() == "Nome") return row->child(i)->getComponent<eng::Label>()->text;
    return std::string("(no caption)");
  };
  EXPECT_EQ(caption(0), c.small);
  EXPECT_EQ(caption(1), c.bucket);
  EXPECT_EQ(caption(2), c.safe);
}

// Language 7 has no captions of its own and must show the English ones.
INSTANTIATE_TEST_SUITE_P(IdiomaRubis, Captions,
                         ::testing::Values(CaptionCase{0, "Rubi Pequeno", "Balde de Rubis", "Cofre de Rubis"},
                                           CaptionCase{1, "Small Ruby", "Ruby Bucket", "Ruby Safe"},
                                           CaptionCase{7, "Small Ruby", "Ruby Bucket", "Ruby Safe"}));

}  // namespace
