#include "platform/services/local_ads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/services/local_ad_screens.h"
#include "platform/services/services.h"
#include "support/test_engine.h"

namespace {

using Failure = eng::LocalAdsSettings::Failure;
constexpr const char* kUnit = "pub-1234567890123456/1234567890";

// An empty scene on an engine whose local ad service the test configures.
struct Ads : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  eng::LocalAds& ads = *e.services().localAds();
  std::vector<std::string> events;

  void SetUp() override {
    e.scenes().add("Vazia", 0, [](eng::Engine& en) { en.createObject("Nada"); });
    e.loadSceneNow("Vazia");
    ads.settings() = eng::LocalAdsSettings{};
  }
  void seconds(float s) { t.frames(static_cast<int>(s * 60 + 0.5f)); }
  std::unique_ptr<eng::RewardedAd> rewarded(const std::string& unit = kUnit) {
    auto ad = ads.createRewarded(unit);
    ad->subscribeLoaded([this] { events.push_back("loaded"); });
    ad->subscribeFailedToLoad([this](const eng::AdError& err) { events.push_back("failed to load: " + err.message); });
    ad->subscribeOpening([this] { events.push_back("opening"); });
    ad->subscribeFailedToShow([this](const eng::AdError& err) { events.push_back("failed to show: " + err.message); });
    ad->subscribeUserEarnedReward([this](const eng::AdReward& r) {
      events.push_back("earned " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
    });
    ad->subscribeClosed([this] { events.push_back("closed"); });
    return ad;
  }
  eng::GameObject* shown(const char* name) const {
    eng::GameObject* o = e.find(name);
    return o && !o->destroyed() ? o : nullptr;
  }
  eng::GameObject* closeButton(const char* screen) const {
    eng::GameObject* s = shown(screen);
    for (std::size_t i = 0; s && i < s->childCount(); ++i)
      if (eng::GameObject* c = s->child(i); c->name() == eng::adscreens::kClose && c->activeInHierarchy()) return c;
    return nullptr;
  }
  void tap(eng::Vec2 at) {
    e.renderer().pointerDown(0, at);
    e.renderer().pointerUp(0, at);
  }
  void tap(eng::GameObject* o) { tap(o->getComponent<eng::UiRect>()->canvasCenter()); }
  // The back key (Escape, a phone's back button, a pad's B) or the pause key; with `run`
  // the frame that sees it.
  enum class Key { Back, Pause };
  void press(Key key, bool run = true) {
    if (key == Key::Back)
      e.input().pressBack();
    else
      e.input().pressPause();
    if (run) e.runFrame(1.0f / 60);
  }
  static bool has(const std::vector<std::string>& v, const std::string& prefix) {
    for (const auto& s : v)
      if (s.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

TEST_F(Ads, ALoadFinishesAfterItsDelayOnTheFrameClockAndReportsBetweenFrames) {
  ads.settings().loadDelay = 0.5f;
  auto ad = rewarded();
  ad->loadAd(ads.buildRequest());
  seconds(0.45f);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(events.empty());
  seconds(0.1f);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
}

TEST_F(Ads, EachFailureSettingBreaksWhatItSays) {
  const struct {
    Failure failure;
    const char* unit;
    bool loads;
    const char* after;  // the event that follows a load, then a show
  } cases[] = {
      {Failure::None, kUnit, true, "opening"},
      {Failure::Load, kUnit, false, "failed to load: No fill"},
      {Failure::NeverLoads, kUnit, false, ""},
      {Failure::Show, kUnit, true, "failed to show: The ad could not be shown"},
      {Failure::None, "not-an-ad-unit", false, "failed to load: Invalid ad unit id 'not-an-ad-unit'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit + std::string(" ") + std::to_string(static_cast<int>(c.failure)));
    events.clear();
    ads.settings().failure = c.failure;
    auto ad = rewarded(c.unit);
    ad->loadAd(ads.buildRequest());
    seconds(30);
    EXPECT_EQ(ad->isLoaded(), c.loads);
    ad->show();
    t.frames(2);
    if (*c.after) EXPECT_TRUE(has(events, c.after)) << (events.empty() ? "(none)" : events.back());
    const bool screenUp = shown(eng::adscreens::kVideo) != nullptr;
    EXPECT_EQ(screenUp, c.failure == Failure::None && c.loads);
    if (eng::GameObject* x = closeButton(eng::adscreens::kVideo)) tap(x);
    t.frames(2);
    EXPECT_FALSE(has(events, "earned"));
    EXPECT_FALSE(ad->isLoaded());  // shown or failed, it is used up
  }
}

TEST_F(Ads, ARewardedVideoPlayedThroughReportsTheRewardThenTheCloseAClosedOneOnlyTheClose) {
  ads.settings().loadDelay = 0.1f;
  ads.settings().videoLength = 2;
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched);
    events.clear();
    auto ad = rewarded();
    ad->loadAd(ads.buildRequest());
    seconds(0.2f);
    ad->show();
    seconds(watched ? 2.1f : 1.0f);
    ASSERT_NE(closeButton(eng::adscreens::kVideo), nullptr);
    tap(closeButton(eng::adscreens::kVideo));
    t.frames(2);
    EXPECT_EQ(shown(eng::adscreens::kVideo), nullptr);
    if (watched)
      EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "earned 5 coins", "closed"}));
    else
      EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  }
}

TEST_F(Ads, TheInterstitialCoversTheGameOffersItsCloseButtonAfterAWaitAndReportsTheClose) {
  // A game button under the advertisement's middle.
  eng::GameObject& under = e.createObject("Jogar");
  auto& rect = under.addComponent<eng::UiRect>();
  rect.size = {600, 600};
  int gameTaps = 0;
  under.addComponent<eng::Button>().onClick = [&] { ++gameTaps; };
  e.wake(under);

  ads.settings().loadDelay = 0.1f;
  ads.settings().closeDelay = 2;
  auto ad = ads.createInterstitial(kUnit);
  int closed = 0;
  ad->subscribeClosed([&] { ++closed; });
  ad->loadAd(ads.buildRequest());
  seconds(0.2f);
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  t.frames(2);
  ASSERT_NE(shown(eng::adscreens::kInterstitial), nullptr);
  tap(rect.canvasCenter());
  EXPECT_EQ(gameTaps, 0);
  EXPECT_EQ(closeButton(eng::adscreens::kInterstitial), nullptr);
  seconds(2);
  ASSERT_NE(closeButton(eng::adscreens::kInterstitial), nullptr);
  tap(closeButton(eng::adscreens::kInterstitial));
  EXPECT_EQ(closed, 0);  // handlers run between frames
  t.frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(shown(eng::adscreens::kInterstitial), nullptr);
  tap(rect.canvasCenter());
  EXPECT_EQ(gameTaps, 1);
}

// From the moment it is asked for until it closes, a full-screen ad owns every input:
// no tap, back press, pause key or steering reaches the game under it, and the back key
// does only what the ad's close button does while that is shown.
TEST_F(Ads, AFullScreenAdOwnsTheInputFromTheMomentItIsAskedForUntilItCloses) {
  eng::GameObject& under = e.createObject("Jogar");
  auto& rect = under.addComponent<eng::UiRect>();
  rect.size = {1080, 1920};
  int gameTaps = 0;
  under.addComponent<eng::Button>().onClick = [&] { ++gameTaps; };
  e.wake(under);

  ads.settings().loadDelay = 0.1f;
  ads.settings().closeDelay = 1;
  auto ad = ads.createInterstitial(kUnit);
  int closed = 0;
  ad->subscribeClosed([&] { ++closed; });
  ad->loadAd(ads.buildRequest());
  seconds(0.2f);
  e.input().setTiltX(0.75f);  // on the input's 1/1024 grid
  ad->show();
  tap(rect.canvasCenter());  // before any frame has run
  EXPECT_EQ(gameTaps, 0);
  EXPECT_EQ(e.input().tiltX(), 0.0f);
  for (Key key : {Key::Back, Key::Pause}) {
    press(key, /*run=*/false);
    e.input().advance(1.0f / 60);
    EXPECT_FALSE(e.input().backPressed()) << static_cast<int>(key);
    EXPECT_FALSE(e.input().consumeBack()) << static_cast<int>(key);
    EXPECT_FALSE(e.input().pausePressed()) << static_cast<int>(key);
    t.frames(1);
  }
  EXPECT_NE(shown(eng::adscreens::kInterstitial), nullptr);  // no close button yet: the back key waits too
  seconds(1.1f);
  press(Key::Back);
  t.frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(shown(eng::adscreens::kInterstitial), nullptr);
  EXPECT_EQ(e.input().tiltX(), 0.75f);  // the game has its input back
  press(Key::Back, false);
  e.input().advance(1.0f / 60);
  EXPECT_TRUE(e.input().consumeBack());
  tap(rect.canvasCenter());
  EXPECT_EQ(gameTaps, 1);
}

// The video's close button is there from the start, so the back key closes it at any
// time: before the end as a skip that forfeits the reward, after it with the reward, once.
TEST_F(Ads, TheBackKeyClosesTheVideoAsItsCloseButtonDoesAndTheRewardComesOnce) {
  ads.settings().loadDelay = 0.1f;
  ads.settings().videoLength = 1;
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched);
    events.clear();
    auto ad = rewarded();
    ad->loadAd(ads.buildRequest());
    seconds(0.2f);
    ad->show();
    seconds(watched ? 1.2f : 0.5f);
    press(Key::Back);
    press(Key::Back);  // the second press is the game's again
    t.frames(2);
    EXPECT_EQ(shown(eng::adscreens::kVideo), nullptr);
    if (watched)
      EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "earned 5 coins", "closed"}));
    else
      EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  }
}

// A banner that loads under a full-screen ad (the start menu loading behind it) stays
// under it.
TEST_F(Ads, ABannerThatComesLaterIsDrawnUnderAFullScreenAd) {
  ads.settings().loadDelay = 0.1f;
  auto ad = ads.createInterstitial(kUnit);
  ad->loadAd(ads.buildRequest());
  seconds(0.2f);
  ad->show();
  auto banner = ads.createBanner(kUnit, eng::AdSize::Standard, eng::AdPosition::Bottom);
  banner->loadAd(ads.buildRequest());
  seconds(0.2f);
  ASSERT_NE(shown(eng::adscreens::kBanner), nullptr);
  // Interface roots draw (and take taps) by layer first, then in the order they came.
  EXPECT_GT(shown(eng::adscreens::kInterstitial)->getComponent<eng::UiRect>()->layer,
            shown(eng::adscreens::kBanner)->getComponent<eng::UiRect>()->layer);
}

TEST_F(Ads, AReleasedAdvertisementCallsNoHandlerAndItsBannerGoes) {
  ads.settings().loadDelay = 0.1f;
  auto banner = ads.createBanner(kUnit, eng::AdSize::Standard, eng::AdPosition::Bottom);
  banner->loadAd(ads.buildRequest());
  auto video = rewarded();
  video->loadAd(ads.buildRequest());
  auto dropped = rewarded();
  dropped->loadAd(ads.buildRequest());
  dropped.reset();
  seconds(0.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));  // the video kept, not the one let go
  EXPECT_NE(shown(eng::adscreens::kBanner), nullptr);
  EXPECT_EQ(ads.screensShown(), 1);
  banner.reset();
  t.frames(2);
  EXPECT_EQ(shown(eng::adscreens::kBanner), nullptr);
  EXPECT_EQ(ads.screensShown(), 0);
}

TEST_F(Ads, FullScreenAdvertisementsStayUpWhenTheGameLoadsAnotherScene) {
  ads.settings().loadDelay = 0.1f;
  auto ad = ads.createInterstitial(kUnit);
  ad->loadAd(ads.buildRequest());
  seconds(0.2f);
  ad->show();
  t.frames(1);
  e.scenes().load("Vazia");
  t.frames(2);
  EXPECT_NE(shown(eng::adscreens::kInterstitial), nullptr);
}

// The worker thread finishes the load; the handler still runs on the main thread, and
// only when the engine runs a frame.
TEST_F(Ads, ALoadFinishedOnTheWorkerThreadReachesItsHandlerOnTheMainThread) {
  ads.settings().workerThread = true;
  ads.settings().loadDelay = 0.01f;
  auto ad = ads.createRewarded(kUnit);
  std::vector<std::thread::id> where;
  ad->subscribeLoaded([&] { where.push_back(std::this_thread::get_id()); });
  ad->loadAd(ads.buildRequest());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (e.services().mainThread().pending() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(e.services().mainThread().pending(), 1u) << "the worker never finished the load";
  EXPECT_TRUE(where.empty());
  EXPECT_FALSE(ad->isLoaded());  // the result is the main thread's to apply
  t.frames(1);
  ASSERT_EQ(where.size(), 1u);
  EXPECT_EQ(where[0], std::this_thread::get_id());
  EXPECT_TRUE(ad->isLoaded());
}

TEST(AdUnitIds, TheFormIsAPublisherNumberAndAUnitNumber) {
  EXPECT_TRUE(eng::isAdUnitId("pub-1234567890123456/1234567890"));
  EXPECT_TRUE(eng::isAdUnitId("ca-app-pub-1234567890123456/1234567890"));
  for (const char* bad : {"", "pub-12/3", "pub-1234567890123456", "pub-12345/67890; rm", "1234/5678"})
    EXPECT_FALSE(eng::isAdUnitId(bad)) << bad;
}

}  // namespace
