/*
 * Checks when a run's coins reach the wallet and its file. A typical test loads a scene, sets the
 * counter and the end flag directly, steps frames, then compares the keeper's balance with the
 * record on disk. The end is seen in one frame and paid in the next, so the number of frames
 * stepped matters. The last test closes the whole engine and starts a second one on the same
 * directory to see what a quit leaves behind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "game/state/atualizar_save.h"
#include "game/state/moedas_script.h"
#include "game/state/stand_in_run.h"
#include "platform/storage/atomic_file.h"

namespace {

struct Wallet : ::testing::Test {
  standin::StandInRun run;
  // Set before any load, because the scene builder copies the record into the keeper; a test may
  // still override it before its own load.
  void SetUp() override { run.wallet.Coins = 20; }
  void endRun() { run.player->GameOver = true; }
  // Goes through the static instance, so it follows the current keeper even where run.keeper has
  // not been bound again. A keeper must exist.
  int balance() const { return game::MoedasScript::instance->activeCoins.Coins; }
};

TEST_F(Wallet, RunCoinsAreAddedAndSavedOneFrameAfterTheEnd) {
  run.load();
  run.counter->moedasAtual = 5;
  run.frames(3);
  EXPECT_EQ(balance(), 20);
  EXPECT_EQ(run.keeper->activeCoins.Dinheiro, 5);  // follows the run's counter
  EXPECT_FALSE(run.walletOnDisk());

  endRun();
  run.frame();  // the end is seen
  EXPECT_EQ(balance(), 20);
  EXPECT_FALSE(run.walletOnDisk());

  run.frame();
  EXPECT_EQ(balance(), 25);
  auto disk = run.walletOnDisk();
  ASSERT_TRUE(disk);
  EXPECT_EQ(disk->Coins, 25);
  EXPECT_EQ(disk->Dinheiro, 5);
  EXPECT_EQ(disk->Ms, 5);

  run.frames(5);
  EXPECT_EQ(balance(), 25);
}

TEST_F(Wallet, ACoinInTheFrameTheEndIsSeenCountsALaterOneDoesNot) {
  run.load();
  run.counter->moedasAtual = 2;
  run.frame();
  endRun();
  run.counter->moedasAtual = 3;  // caught on the way into the boundary
  run.frame();
  run.counter->moedasAtual = 4;  // touched after the end: the counter rises, the wallet not
  run.frame();
  run.frames(3);
  // 20 + 3: the counter's value in the frame that saw the end is paid, not the 2 before it or the
  // 4 after it.
  EXPECT_EQ(balance(), 23);
  EXPECT_EQ(run.walletOnDisk()->Coins, 23);
  EXPECT_EQ(run.walletOnDisk()->Dinheiro, 3);
}

TEST_F(Wallet, ARunWithNoCoinsStillSavesTheWalletExactlyOnce) {
  run.load();
  endRun();
  run.frames(2);
  ASSERT_TRUE(run.walletOnDisk());
  EXPECT_EQ(run.walletOnDisk()->Coins, 20);
  EXPECT_EQ(run.walletOnDisk()->Dinheiro, 0);

  // With the file gone, a second save during the next ten frames would show by creating it again.
  std::filesystem::remove(run.path("Carteira.Coins0"));
  run.frames(10);
  EXPECT_FALSE(eng::fileExists(run.path("Carteira.Coins0")));
}

TEST_F(Wallet, ARunLeftBeforeItsEndAddsNothing) {
  run.load();
  run.counter->moedasAtual = 7;
  run.frames(3);
  // This load takes effect during the next frame, unlike run.load(), so the pointers are bound
  // again by hand afterwards.
  run.e.scenes().load("Menu");
  run.frame();
  ASSERT_EQ(run.e.scenes().active().name, "Menu");
  run.bind();
  run.frames(3);
  EXPECT_EQ(balance(), 20);
  EXPECT_FALSE(run.walletOnDisk());
}

TEST_F(Wallet, OutsideTheRunSceneAnEndedRunIsNotPaid) {
  run.load("Menu");
  run.counter->moedasAtual = 9;
  endRun();
  run.frames(5);
  EXPECT_EQ(balance(), 20);
  EXPECT_FALSE(run.walletOnDisk());
}

TEST_F(Wallet, AChangeSavedDuringTheRunIsKeptAndTheRunCoinsComeOnTop) {
  run.load();
  run.counter->moedasAtual = 5;
  run.frame();
  // A rewarded video watched mid-run.
  game::MoedasScript::instance->activeCoins.Coins += 100;
  game::MoedasScript::instance->SaveM();
  // 20 + 100, on disk with no frame in between. The 5 run coins must later be added to this 120,
  // not to the balance the run began with.
  EXPECT_EQ(run.walletOnDisk()->Coins, 120);
  endRun();
  run.frames(4);
  EXPECT_EQ(run.walletOnDisk()->Coins, 125);
}

TEST_F(Wallet, TheNextKeeperStartsFromWhatTheLastOneSaved) {
  run.load();
  run.counter->moedasAtual = 5;
  endRun();
  run.frames(2);
  run.load();  // a restart
  // run.wallet still holds 20, so 25 can only come from the saved file.
  EXPECT_EQ(run.keeper->activeCoins.Coins, 25);
  EXPECT_FALSE(run.keeper->GO);
  EXPECT_FALSE(run.keeper->Add);
}

TEST_F(Wallet, RunCoinsStopAtTheLargestBalanceInsteadOfWrapping) {
  // Adding 5 would pass INT_MAX by 3, so the sum has to be capped.
  run.wallet.Coins = INT_MAX - 2;
  run.load();
  run.counter->moedasAtual = 5;
  endRun();
  run.frames(2);
  EXPECT_EQ(balance(), INT_MAX);
  EXPECT_EQ(run.walletOnDisk()->Coins, INT_MAX);
}

TEST_F(Wallet, InstanceIsTheKeeperCreatedLastAndGoesWithIt) {
  run.load();
  EXPECT_EQ(game::MoedasScript::instance, run.keeper);
  run.load("Menu");
  EXPECT_EQ(game::MoedasScript::instance, run.keeper);

  run.e.scenes().add("Vazia", 9, [](eng::Engine&) {});
  // Bypasses run.load(), since bind() looks up objects that this empty scene does not have.
  run.e.loadSceneNow("Vazia");
  EXPECT_EQ(game::MoedasScript::instance, nullptr);
}

TEST_F(Wallet, TheTestActionAddsTenThousandAndSavesAtOnce) {
  struct Case {
    int before, after;
  };
  // The middle case is the smallest balance that overflows: INT_MAX - 9999 + 10000 is one too
  // many.
  for (Case c : {Case{20, 10020}, Case{INT_MAX - 9999, INT_MAX}, Case{INT_MAX, INT_MAX}}) {
    run.wallet.Coins = c.before;
    // Otherwise the keeper would start from the balance saved by the previous case instead of
    // c.before.
    std::filesystem::remove(run.path("Carteira.Coins0"));
    run.load("Menu");
    game::AtualizarSave action;
    action.AddMoedaTeste();
    EXPECT_EQ(balance(), c.after) << c.before;
    ASSERT_TRUE(run.walletOnDisk());
    EXPECT_EQ(run.walletOnDisk()->Coins, c.after) << c.before;
  }
}

TEST_F(Wallet, TheTestActionWithoutAWalletKeeperChangesNothing) {
  run.e.scenes().add("Vazia", 9, [](eng::Engine&) {});
  run.e.loadSceneNow("Vazia");
  game::AtualizarSave().AddMoedaTeste();
  EXPECT_FALSE(eng::fileExists(run.path("Carteira.Coins0")));
}

}  // namespace

namespace {

// A quit (window closed, SIGTERM, SIGINT) right at the end of a run still pays that
// run's coins before the game goes, exactly once; a run quit before its end pays nothing.
TEST(WalletAtQuit, AQuitAsTheRunEndsStillPaysTheRunOnce) {
  struct Case {
    const char* what;
    bool ended;
    int framesAfterEnd;
    int nextLaunchBalance;
  };
  const Case cases[] = {
      {"quit mid-run", false, 0, 20},
      {"quit with the end flagged, before the keeper saw it", true, 0, 25},
      {"quit in the frame the end is seen", true, 1, 25},
      {"quit after the run was paid", true, 2, 25},
      {"quit long after", true, 30, 25},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    {
      // The inner scope destroys this run, and its engine with it, before the next launch reads
      // the directory.
      standin::StandInRun run(dir.path());
      run.wallet.Coins = 20;
      run.load();
      run.counter->moedasAtual = 5;
      run.frames(3);
      if (c.ended) run.player->GameOver = true;
      run.frames(c.framesAfterEnd);
    }  // the game closes
    standin::StandInRun next(dir.path());
    // The same 20 as before: a balance of 20 means nothing was paid, 25 one payment, and 30 would
    // mean two.
    next.wallet.Coins = 20;
    // "Menu" does not pay runs, so the balance seen is what the first launch left.
    next.load("Menu");
    EXPECT_EQ(next.keeper->activeCoins.Coins, c.nextLaunchBalance) << c.what;
  }
}

}  // namespace
