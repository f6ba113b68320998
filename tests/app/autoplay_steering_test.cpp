// The bot climbs past 500 m in every steering mode, steering as a player does: tilting,
// or a finger on the on-screen arrows or on a half of the screen.
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay.h"
#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

struct Mode {
  int cont;
  const char* name;
  const char* left;  // the button a finger holds to go left (none for tilt)
  const char* right;
};

class SteeringModes : public ::testing::TestWithParam<Mode> {};

TEST_P(SteeringModes, TheBotClimbsPast500Metres) {
  const Mode m = GetParam();
  testsupport::TestEngine t{11};
  eng::Engine& e = t.engine;
  e.prefs().setInt(game::prefs::kCont, m.cont);
  game::registerScenes(e, {});
  ASSERT_TRUE(e.loadSceneNow("Jogo"));
  app::Autoplay bot{e};
  const auto hero = [&] { return e.findWithTag(game::tags::kPlay)->getComponent<game::ControlPlayer>(); };
  const auto held = [&](const char* name) {
    const eng::GameObject* o = name ? e.find(name) : nullptr;
    const eng::Button* b = o ? o->getComponent<eng::Button>() : nullptr;
    return b && b->pressed();
  };
  int framesHeld[2] = {0, 0};
  // 500 m takes the bot about 40 s of game time; five minutes is ample.
  for (int i = 0; i < 18000 && !hero()->GameOver && hero()->topScore < 500; ++i) {
    bot.beforeFrame();
    e.runFrame(1.0f / 60);
    framesHeld[0] += held(m.left);
    framesHeld[1] += held(m.right);
  }
  EXPECT_GE(hero()->topScore, 500) << m.name << (hero()->GameOver ? ": the run ended" : ": too slow");
  if (m.left) {
    EXPECT_GT(framesHeld[0], 0) << "steered left through " << m.left;
    EXPECT_GT(framesHeld[1], 0) << "steered right through " << m.right;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SteeringModes,
                         ::testing::Values(Mode{0, "tilt", nullptr, nullptr},
                                           Mode{1, "arrows", "SetaEsquerda", "SetaDireita"},
                                           Mode{2, "touch", "ToqueEsquerda", "ToqueDireita"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
