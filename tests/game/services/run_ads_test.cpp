#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/run/control_player.h"
#include "game/scenes/ad_panels.h"
#include "game/scenes/scene_list.h"
#include "game/services/man.h"
#include "game/services/man2.h"
#include "game/state/moedas_script.h"
#include "game/state/pref_keys.h"
#include "game/state/stand_in_run.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/services/local_ad_screens.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

using Failure = eng::LocalAdsSettings::Failure;

// The stand-in run with the run scene's advertising pieces; frames are 0.02 s.
struct RunAds : ::testing::Test {
  // Declared first because `e` and `ads` are bound to objects inside it.
  standin::StandInRun run;
  eng::Engine& e = run.e;
  eng::LocalAds& ads = *e.services().localAds();

  void SetUp() override {
    run.wallet.Coins = 20;
    // Set before any load, so that the panels are built along with the run scene.
    run.more = game::buildAdPanels;
    ads.settings() = eng::LocalAdsSettings{};
    ads.settings().loadDelay = 0.5f;  // 25 frames
    // One second is 50 frames for both delays, which is why tests wait 55 or 60 frames before
    // closing, and 20 to stop a video midway.
    ads.settings().closeDelay = 1;
    ads.settings().videoLength = 1;
  }
  int pref(const char* key) const { return e.prefs().getInt(key); }
  void setPref(const char* key, int v) { e.prefs().setInt(key, v); }
  bool shown(const char* name) const {
    eng::GameObject* o = e.find(name);
    return o && !o->destroyed() && o->activeInHierarchy();
  }
  game::MAn& man() const { return *e.find(game::adpanels::kInterstitial)->getComponent<game::MAn>(); }
  game::MAn2& man2() const { return *e.find(game::adpanels::kRewarded)->getComponent<game::MAn2>(); }
  // True means that the button exists and its place was touched, not that it reacted: a greyed
  // button returns true as well.
  bool tap(const char* name) {
    eng::GameObject* o = e.find(name);
    if (!o || o->destroyed() || !o->getComponent<eng::Button>()) return false;
    const eng::Vec2 at = o->getComponent<eng::UiRect>()->canvasCenter();
    e.renderer().pointerDown(0, at);
    e.renderer().pointerUp(0, at);
    return true;
  }
  // The close button of the service's screen that is up.
  bool closeAd() {
    for (const char* screen : {eng::adscreens::kInterstitial, eng::adscreens::kVideo}) {
      eng::GameObject* s = e.find(screen);
      for (std::size_t i = 0; s && i < s->childCount(); ++i)
        if (s->child(i)->name() == eng::adscreens::kClose && s->child(i)->activeInHierarchy()) {
          const eng::Vec2 at = s->child(i)->getComponent<eng::UiRect>()->canvasCenter();
          e.renderer().pointerDown(0, at);
          e.renderer().pointerUp(0, at);
          return true;
        }
    }
    return false;
  }
  // Only sets the flag; the counters move on the next frame, when the end is noticed.
  void endRun() { run.player->GameOver = true; }
  // -1 stands for a wallet that cannot be read, a value no expected sum here can equal.
  int coinsOnDisk() const {
    auto w = run.walletOnDisk();
    return w ? w->Coins : -1;
  }
};

TEST_F(RunAds, TheInterstitialCounterCountsOneEndPerRunAndShowsOnTheFifthIfLoaded) {
  // The fifth end takes two frames: a stored 4 becomes 5 when the end is seen, and a frame later
  // goes back to 0 as the showing is tried. After 40 frames the advertisement is ready (25 are
  // needed); after 5 it is not, yet the counter resets all the same.
  const struct {
    int stored;
    int framesBeforeTheEnd;
    int afterTheEnd;  // "Mortes" after the frame on which the end is seen
    int nextFrame;    // and one frame later
    bool shown;
  } cases[] = {
      {0, 40, 1, 1, false},
      {3, 40, 4, 4, false},
      {4, 40, 5, 0, true},   // loaded by then
      {4, 5, 5, 0, false},   // still loading: that chance is lost
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " after " + std::to_string(c.framesBeforeTheEnd));
    setPref(game::prefs::kMortes, c.stored);
    run.load();
    run.frames(c.framesBeforeTheEnd);
    endRun();
    run.frame();
    EXPECT_EQ(pref(game::prefs::kMortes), c.afterTheEnd);
    EXPECT_FALSE(shown(eng::adscreens::kInterstitial));
    run.frame();
    EXPECT_EQ(pref(game::prefs::kMortes), c.nextFrame);
    run.frames(3);
    EXPECT_EQ(shown(eng::adscreens::kInterstitial), c.shown);
    EXPECT_EQ(pref(game::prefs::kMortes), c.nextFrame);  // one run counts once
    if (c.shown) {
      // Waits out the close delay, since closeAd() needs an active button, and clears the screen
      // for the next case.
      run.frames(60);
      ASSERT_TRUE(closeAd());
      run.frames(2);
    }
  }
}

// The advertisement is not loaded on the first frame, so the stored 5 is used up without a
// showing, and the one that loads during the next 40 frames finds the counter at 0.
TEST_F(RunAds, AFifthEndStoredAtStartResetsOnTheFirstFrameWithoutAnAdvertisement) {
  setPref(game::prefs::kMortes, 5);
  run.load();
  run.frame();
  EXPECT_EQ(pref(game::prefs::kMortes), 0);
  run.frames(40);
  EXPECT_FALSE(shown(eng::adscreens::kInterstitial));
  EXPECT_EQ(pref(game::prefs::kMortes), 0);
}

// Unlike the interstitial's counter, this one goes from 2 straight to 0 on the frame that sees the
// end, and the offer is up on that same frame.
TEST_F(RunAds, TheOfferComesOnTheFrameTheThirdRunEnds) {
  const struct {
    int stored;
    int after;
    bool offer;
  } cases[] = {{0, 1, false}, {1, 2, false}, {2, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    setPref(game::prefs::kMortes1, c.stored);
    run.load();
    run.frames(3);
    endRun();
    run.frame();
    EXPECT_EQ(shown(game::adpanels::kOffer), c.offer);
    EXPECT_EQ(pref(game::prefs::kMortes1), c.after);
    run.frames(5);
    EXPECT_EQ(pref(game::prefs::kMortes1), c.after);
  }
}

TEST_F(RunAds, ARunLeftForTheMenuCountsNothing) {
  // Both counters stand one short of their limit, so a single wrongly counted end would change
  // them or bring up the offer.
  setPref(game::prefs::kMortes, 4);
  setPref(game::prefs::kMortes1, 2);
  run.load();
  run.frames(30);
  e.scenes().load("Menu");
  run.frames(30);
  EXPECT_EQ(pref(game::prefs::kMortes), 4);
  EXPECT_EQ(pref(game::prefs::kMortes1), 2);
  EXPECT_FALSE(shown(game::adpanels::kOffer));
}

TEST_F(RunAds, AnEarnedRewardPaysExactlyOneHundredWhateverTheServiceSays) {
  run.load();
  run.frames(2);
  int expected = 20;
  for (const double reported : {5.0, 0.0, 250.5, -3.0, 1e9}) {
    SCOPED_TRACE(reported);
    // Calls the handler directly, without a video. The reported amount is ignored, be it zero,
    // negative or huge, and the wallet is on disk by the time the call returns: five rewards take
    // it from 20 to 520.
    man2().HandleUserEarnedReward({reported, "gems"});
    expected += 100;
    EXPECT_EQ(game::MoedasScript::instance->activeCoins.Coins, expected);
    EXPECT_EQ(coinsOnDisk(), expected);
    EXPECT_TRUE(shown(game::adpanels::kCongrats));
  }
  ASSERT_TRUE(tap(game::adpanels::kCloseCongrats));
  EXPECT_FALSE(shown(game::adpanels::kCongrats));
}

TEST_F(RunAds, WatchingTheVideoThroughPaysClosingItEarlyPaysNothing) {
  for (const bool through : {true, false}) {
    SCOPED_TRACE(through);
    // With 2 stored, the end of this run is the third and brings the offer.
    setPref(game::prefs::kMortes1, 2);
    run.load();
    run.frames(30);  // the video has loaded
    endRun();
    run.frame();
    ASSERT_TRUE(shown(game::adpanels::kOffer));
    run.frames(3);  // the run's coins are in the wallet
    const int before = coinsOnDisk();
    ASSERT_TRUE(tap(game::adpanels::kWatchButton));
    // The video lasts 50 frames: 55 see it through and earn the reward, 20 stop it early.
    run.frames(through ? 55 : 20);
    ASSERT_TRUE(shown(eng::adscreens::kVideo));
    ASSERT_TRUE(closeAd());
    run.frames(2);
    EXPECT_FALSE(shown(eng::adscreens::kVideo));
    EXPECT_FALSE(shown(game::adpanels::kOffer));  // the closed event hides the offer
    EXPECT_EQ(shown(game::adpanels::kCongrats), through);
    EXPECT_EQ(coinsOnDisk(), before + (through ? 100 : 0));
    // A second tap cannot reach the hidden panel, and the video is used up anyway.
    man2().ShowVideoAd();
    run.frames(60);
    EXPECT_EQ(coinsOnDisk(), before + (through ? 100 : 0));
  }
}

TEST_F(RunAds, AFailedLoadOrShowLeavesTheWatchButtonDoingNothing) {
  // It does nothing, and shows it: greyed, with a line under it saying why.
  const struct {
    Failure failure;
    const char* why;
  } cases[] = {{Failure::Load, "O vídeo não está disponível.\nTente de novo na próxima partida."},
               {Failure::Show, "O vídeo não está disponível.\nTente de novo na próxima partida."},
               {Failure::NeverLoads, "Carregando o vídeo…"}};
  for (const auto& c : cases) {
    const Failure f = c.failure;
    SCOPED_TRACE(static_cast<int>(f));
    // Set before the load, because the video starts loading with the run.
    ads.settings().failure = f;
    setPref(game::prefs::kMortes1, 2);
    run.load();
    run.frames(30);
    endRun();
    run.frames(3);
    const int before = coinsOnDisk();
    // Repeated taps with 60 frames between them, longer than the load delay, show that waiting and
    // trying again does not help.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(tap(game::adpanels::kWatchButton));
      run.frames(60);
    }
    EXPECT_FALSE(shown(eng::adscreens::kVideo));
    EXPECT_TRUE(shown(game::adpanels::kOffer));  // it stays until closed
    EXPECT_EQ(coinsOnDisk(), before);
    EXPECT_FALSE(e.find(game::adpanels::kWatchButton)->getComponent<eng::Button>()->interactable);
    EXPECT_EQ(e.find("MotivoVideo")->getComponent<eng::Label>()->text, c.why);
    ASSERT_TRUE(tap(game::adpanels::kCloseOffer));
    EXPECT_FALSE(shown(game::adpanels::kOffer));
  }
}

TEST_F(RunAds, ClosingTheInterstitialLoadsTheNextAtOnce) {
  setPref(game::prefs::kMortes, 4);
  run.load();
  run.frames(30);
  endRun();
  run.frames(5);
  ASSERT_TRUE(shown(eng::adscreens::kInterstitial));
  run.frames(55);
  ASSERT_TRUE(closeAd());
  run.frame();  // the closed event reaches MAn at the start of this frame
  run.frames(25);  // one load delay later the fresh one is ready
  // Sets the counter directly, sparing five more ends. The advertisement can show only if loading
  // began right at the close, because the 25 frames above are exactly one load delay.
  man().Mortes = 5;
  run.frames(3);
  EXPECT_TRUE(shown(eng::adscreens::kInterstitial));
}

TEST_F(RunAds, TheRunsCoinsAreSavedBeforeTheVideoOpensAndAddedOnce) {
  setPref(game::prefs::kMortes1, 2);
  run.load();
  // The wallet starts at 20, so 27 is right throughout; 20 on disk would mean the video opened
  // before the save, and 34 that the run's coins were added twice.
  run.counter->moedasAtual = 7;
  run.frames(30);
  endRun();
  run.frame();  // the end is seen: the offer comes up, the wallet has taken the count
  ASSERT_TRUE(shown(game::adpanels::kOffer));
  ASSERT_TRUE(tap(game::adpanels::kWatchButton));  // before the wallet's own step
  EXPECT_EQ(coinsOnDisk(), 27);
  run.frames(10);
  EXPECT_EQ(game::MoedasScript::instance->activeCoins.Coins, 27);
  EXPECT_EQ(coinsOnDisk(), 27);
}

// The game quits with the interstitial on screen: the next start finds everything saved
// and shows nothing it should not.
TEST(RunAdsAcrossLaunches, AnAdvertisementOpenAtQuitChangesNothingOnTheNextStart) {
  testsupport::TempDir dir;
  eng::EngineOptions options;
  // Both engines share this directory, so the second one starts from what the first one saved.
  options.dataDir = dir.path();
  options.seed = 3;
  {
    eng::Engine e(options);
    game::registerScenes(e, {});
    e.services().localAds()->settings() = eng::LocalAdsSettings{};
    e.prefs().setInt(game::prefs::kMortes, 4);
    e.loadSceneNow("Jogo");
    for (int i = 0; i < 90; ++i) e.runFrame(1.0f / 60);
    e.findWithTag("Play")->getComponent<game::ControlPlayer>()->GameOver = true;
    for (int i = 0; i < 10; ++i) e.runFrame(1.0f / 60);
    ASSERT_NE(e.find(eng::adscreens::kInterstitial), nullptr);
  }
  eng::Engine e(options);
  game::registerScenes(e, {});
  // The counter had gone back to 0 when the interstitial came up, so quitting under it leaves no 5
  // behind to act on the next start.
  EXPECT_EQ(e.prefs().getInt(game::prefs::kMortes), 0);
  e.loadSceneNow("Jogo");
  for (int i = 0; i < 120; ++i) e.runFrame(1.0f / 60);
  EXPECT_EQ(e.find(eng::adscreens::kInterstitial), nullptr);
  EXPECT_EQ(e.prefs().getInt(game::prefs::kMortes), 0);
}

}  // namespace
