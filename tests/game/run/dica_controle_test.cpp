/*
 * Runs the real "Jogo" scene and reads the steering hint's words through hint(), which looks its
 * objects up by name. The words depend on the stored control mode, on the language and on whether
 * a motion sensor reports. They stay until the player steers clearly, and the way used is then
 * stored so that later runs stay silent. Prefs and input overrides outlive a scene load within one
 * test, so each loop pass sets what it depends on before startRun().
 */
#include "game/run/dica_controle.h"

#include <gtest/gtest.h>

#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/input/input_devices.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

struct SteeringHint : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;

  void SetUp() override { game::registerScenes(e, {}); }
  void startRun() {
    e.loadSceneNow("Jogo");
    t.frames(2);
  }
  // The words on show, or "" while the hint is hidden.
  std::string hint() const {
    // A switched-off parent hides the hint too, hence the check up the hierarchy. DicaTexto is
    // dereferenced without a check, so it has to exist whenever DicaControle is on show.
    eng::GameObject* o = e.find("DicaControle");
    if (!o || !o->activeInHierarchy()) return "";
    return e.find("DicaTexto")->getComponent<eng::Label>()->text;
  }
};

TEST_F(SteeringHint, SaysHowToSteerInTheModeInForceUntilThePlayerSteers) {
  const struct {
    int cont, idioma;
    const char* words;
    bool byAxis;  // steered with the arrows' axis rather than tilt
    int remembered;
  } cases[] = {
      {0, 0, "Use ← → ou A e D para mover", false, game::DicaControle::kTiltKeys},
      {0, 1, "Steer with ← → or A and D", false, game::DicaControle::kTiltKeys},
      {1, 0, "Segure as setas (ou ← →) para mover", true, game::DicaControle::kArrows},
      {1, 1, "Hold the arrows (or ← →) to steer", true, game::DicaControle::kArrows},
      {2, 0, "Segure um lado da tela (ou ← →) para mover", true, game::DicaControle::kTouch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    // The first two cases remember the same way, so without this reset the second would start with
    // its hint already hidden.
    e.prefs().setInt(game::prefs::kDicaControle, 0);
    e.prefs().setInt(game::prefs::kCont, c.cont);
    e.prefs().setInt(game::prefs::kIdioma, c.idioma);
    startRun();
    EXPECT_EQ(hint(), c.words);
    t.frames(120);
    EXPECT_EQ(hint(), c.words) << "it waits for the player";
    // A nudge too small to be steering leaves it up.
    c.byAxis ? e.input().setAxis("Horizontal", 0.1f) : e.input().setTiltX(0.05f);
    t.frames(2);
    EXPECT_EQ(hint(), c.words);
    // A full push to the left counts: the axis threshold lies between 0.1 and 1, the tilt
    // threshold between 0.05 and 0.6, whatever the sign.
    c.byAxis ? e.input().setAxis("Horizontal", -1) : e.input().setTiltX(-0.6f);
    t.frames(2);
    EXPECT_EQ(hint(), "");
    // Left in place, the input would still be steering in the next run, and its missing hint would
    // say nothing about the stored value.
    e.input().clearOverrides();
    EXPECT_EQ(e.prefs().getInt(game::prefs::kDicaControle), c.remembered);
    // The next run knows this way already.
    startRun();
    EXPECT_EQ(hint(), "");
  }
}

TEST_F(SteeringHint, AWayNotTriedYetStillGetsItsHint) {
  e.prefs().setInt(game::prefs::kDicaControle, game::DicaControle::kTiltKeys);
  e.prefs().setInt(game::prefs::kCont, 0);
  startRun();
  EXPECT_EQ(hint(), "");
  e.prefs().setInt(game::prefs::kCont, 1);  // switched on the pause panel
  // No scene load in between: the mode is picked up while the run goes on.
  t.frames(1);
  EXPECT_EQ(hint(), "Segure as setas (ou ← →) para mover");
}

// A phone: its motion sensor reads level.
class Phone : public eng::InputDevices {
 public:
  // Zero is a reading, unlike an empty optional: there is a sensor, and it is not steering.
  std::optional<float> tilt() const override { return 0.0f; }
};

TEST_F(SteeringHint, OnAPhoneItSpeaksOfTiltAndFingers) {
  e.input().attachDevices(std::make_unique<Phone>());
  const struct {
    int cont;
    const char* words;
  } cases[] = {{0, "Incline o celular para os lados para mover"},
               {1, "Segure as setas para mover"},
               {2, "Toque e segure um lado da tela para mover"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    e.prefs().setInt(game::prefs::kCont, c.cont);
    startRun();
    EXPECT_EQ(hint(), c.words);
  }
}

}  // namespace
