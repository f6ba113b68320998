#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/window_runner.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/services/services.h"
#include "support/test_engine.h"

namespace {

SDL_Event finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 7;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event touchMouseTwin(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(RenderWindowRunner, TouchesReachButtonsOnceAndClosingTheWindowEndsTheRun) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // so events can queue before the run
  testsupport::TestEngine t;
  int stray = 0;
  eng::GameObject& behind = t.engine.createObject("Everywhere");
  behind.addComponent<eng::UiRect>().size = {1080, 1920};
  behind.addComponent<eng::Button>().onClick = [&stray] { ++stray; };
  eng::GameObject& o = t.engine.createObject("Play");
  auto& rect = o.addComponent<eng::UiRect>();
  rect.anchor = {0.5f, 0.1f};
  rect.size = {600, 200};
  int clicks = 0;
  o.addComponent<eng::Button>().onClick = [&clicks] { ++clicks; };

  // A finger at the bottom middle of the window, with the mouse twins SDL makes of real touches.
  SDL_Event events[] = {finger(SDL_FINGERDOWN, 0.5f, 0.9f), touchMouseTwin(SDL_MOUSEBUTTONDOWN, 1, 1),
                        finger(SDL_FINGERUP, 0.5f, 0.9f), touchMouseTwin(SDL_MOUSEBUTTONUP, 1, 1)};
  for (SDL_Event& e : events) SDL_PushEvent(&e);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  EXPECT_EQ(app::runWindowed(t.engine, -1), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(stray, 0) << "mouse twins of touches are dropped";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Ends the run once `at` seconds of the game's real-time clock have gone by, asking the
// window to be back by then.
class EndsAt : public eng::Component {
 public:
  double at = 0, elapsed = 0;
  bool asks = true;
  void update() override {
    elapsed += engine().clock().unscaledDeltaTime();
    if (elapsed >= at)
      engine().requestQuit();
    else if (asks)
      engine().wakeWithin(at - elapsed);
  }
};

// A window on a still picture sleeps through its frames, yet is back when the game said
// something is due and when another thread hands it work, and its clock keeps real time.
TEST(RenderWindowRunner, AStillWindowSleepsUntilItsNextDeadlineOrWorkFromAnotherThread) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  struct Case {
    const char* what;
    bool deadline;  // the game asks to be woken; otherwise another thread posts the end
  };
  for (const Case& c : {Case{"deadline", true}, Case{"posted work", false}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    testsupport::TestEngine t;
    eng::GameObject& o = t.engine.createObject("Clock");
    auto& ends = o.addComponent<EndsAt>();
    ends.at = c.deadline ? 1.0 : 100.0;
    ends.asks = c.deadline;
    std::thread poster;
    if (!c.deadline)
      poster = std::thread([&t] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        t.engine.services().mainThread().post([&t] { t.engine.requestQuit(); });
      });
    const auto began = std::chrono::steady_clock::now();
    long frames = 0;
    EXPECT_EQ(app::runWindowed(t.engine, -1, [&frames] { return ++frames > 0; }), 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (poster.joinable()) poster.join();
    EXPECT_GE(wall, 0.95);
    EXPECT_LT(wall, 3.0) << "a rest runs to its longest (4 s) only when nothing is due";
    EXPECT_LT(frames, 45) << "60 frames a second would be 60";
    EXPECT_NEAR(ends.elapsed, wall, 0.2) << "the frame after a rest counts all of it";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

}  // namespace
