#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/window_runner.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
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

}  // namespace
