/*
 * Checks how three stored whole-number preferences become music volumes and visible button pairs
 * on a settings panel and a separate tune. Each test opens a scene that builds the objects and
 * runs one frame, then calls the button methods directly and runs further frames to let volumes
 * and pairs follow. The preferences live in the engine rather than the scene, so a scene loaded
 * later in a test starts from what was written before. In each preference 0 is the first choice
 * and 1 the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/art/sounds.h"
#include "game/menus/chamar_config.h"
#include "game/menus/control.h"
#include "game/menus/tocar_musica.h"
#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_source.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

using game::ChamarConfig;
using game::Control;
using game::TocarMusica;

constexpr float kUntouched = 0.77f;  // a volume the components have no reason to set

// A settings panel with its pairs, a music source under each music component, and a
// character in the run scene "Jogo" (tests pick the scene by name).
struct Panel : ::testing::Test {
  testsupport::TestEngine t;
  // Bound to the engine inside t, so t has to stay declared before it.
  eng::Engine& e = t.engine;
  ChamarConfig* config = nullptr;
  Control* control = nullptr;
  eng::SoundSource* configMusic = nullptr;
  eng::SoundSource* otherMusic = nullptr;
  game::ControlPlayer* player = nullptr;
  // Set only by the scene builder; they must not be read before open has run.
  eng::GameObject *musica0, *musica1, *efc0, *efc1, *cel0, *cel1, *seta0, *seta1;

  // Every load of the scene runs the builder again and repoints the members at the new objects, so
  // a pointer copied out before a load goes stale. The ASSERT inside leaves only this helper, not
  // the calling test. The player is built only on request, so tests that use it must pass true.
  void open(const char* scene, bool withPlayer = false) {
    e.scenes().add(scene, 0, [this, withPlayer](eng::Engine& en) {
      eng::GameObject& holder = en.createObject("Configuracoes");
      configMusic = &holder.addComponent<eng::SoundSource>();
      configMusic->clip = game::art::sounds::runMusic();
      configMusic->loop = true;
      configMusic->volume = kUntouched;
      configMusic->playOnStart = true;
      config = &holder.addComponent<ChamarConfig>();
      control = &holder.addComponent<Control>();
      const auto pair = [&](const char* name) { return &en.createObject(name); };
      musica0 = pair("m0"), musica1 = pair("m1"), efc0 = pair("e0"), efc1 = pair("e1");
      cel0 = pair("c0"), cel1 = pair("c1"), seta0 = pair("s0"), seta1 = pair("s1");
      config->musica0 = musica0->ref(), config->musica1 = musica1->ref();
      config->Efc0 = efc0->ref(), config->Efc1 = efc1->ref();
      control->Celmov0 = cel0->ref(), control->Celmov1 = cel1->ref();
      control->Setamov0 = seta0->ref(), control->Setamov1 = seta1->ref();

      eng::GameObject& tune = en.createObject("Musica");
      otherMusic = &tune.addComponent<eng::SoundSource>();
      otherMusic->clip = game::art::sounds::menuMusic();
      otherMusic->loop = true;
      otherMusic->volume = kUntouched;
      otherMusic->playOnStart = true;
      tune.addComponent<TocarMusica>();

      if (withPlayer) {
        eng::GameObject& p = en.createObject("Player");
        p.setTag(game::tags::kPlay);
        player = &p.addComponent<game::ControlPlayer>();
      }
    });
    ASSERT_TRUE(e.loadSceneNow(scene));
    e.runFrame(1.0f / 60);
  }
  static bool shown(const eng::GameObject* o) { return o->activeSelf(); }
};

// With nothing stored the result equals the row for 0 in the next test.
TEST_F(Panel, AnEmptyStoreMeansMusicEffectsAndTilt) {
  open("Menu");
  EXPECT_FLOAT_EQ(configMusic->getVolume(), 0.5f);
  EXPECT_FLOAT_EQ(otherMusic->getVolume(), 0.3f);
  EXPECT_TRUE(shown(musica0) && !shown(musica1));
  EXPECT_TRUE(shown(efc0) && !shown(efc1));
  EXPECT_TRUE(shown(cel0) && shown(seta1) && !shown(cel1) && !shown(seta0));
}

// The panel's source reacts to exactly 0 or 1, while the tune plays only on 0. A stored 3
// therefore leaves the panel at 0.77 but takes the tune from 0.77 to 0.
TEST_F(Panel, StoredValuesPickTheVolumesAndPairs) {
  const struct {
    int stored;
    float configVolume, otherVolume;
    bool first, second;  // pair visibility after the first frame; both true = left as configured
  } cases[] = {
      {0, 0.5f, 0.3f, true, false},
      {1, 0.0f, 0.0f, false, true},
      {3, kUntouched, 0.0f, true, true},  // never written by the game: no branch matches
      {-1, kUntouched, 0.0f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    e.prefs().setInt(game::prefs::kMusica, c.stored);
    e.prefs().setInt(game::prefs::kEfc, c.stored);
    e.prefs().setInt(game::prefs::kCont, c.stored);
    // Each value gets its own scene name, such as "Menu3", and is stored before the load so the
    // first frame already sees it.
    open(("Menu" + std::to_string(c.stored)).c_str());
    EXPECT_FLOAT_EQ(configMusic->getVolume(), c.configVolume);
    EXPECT_FLOAT_EQ(otherMusic->getVolume(), c.otherVolume);
    EXPECT_EQ(shown(musica0), c.first);
    EXPECT_EQ(shown(musica1), c.second);
    EXPECT_EQ(shown(efc0), c.first);
    EXPECT_EQ(shown(efc1), c.second);
    EXPECT_EQ(shown(cel0), c.first);
    EXPECT_EQ(shown(cel1), c.second);
    // The Setamov pair runs opposite to the others: a stored 1 shows cel1 together with seta0.
    EXPECT_EQ(shown(seta0), c.second);
    EXPECT_EQ(shown(seta1), c.first);
  }
}

TEST_F(Panel, MusicOffSilencesThePanelAtOnceButNotAPlayingTuneUntilItsSceneLoadsAgain) {
  open("Menu");
  config->desligarSon();
  // Read before any frame runs: the call itself stores the value, and the volume follows in the
  // frame.
  EXPECT_EQ(e.prefs().getInt(game::prefs::kMusica), 1);
  e.runFrame(1.0f / 60);
  EXPECT_FLOAT_EQ(configMusic->getVolume(), 0.0f);
  EXPECT_TRUE(shown(musica1) && !shown(musica0));
  EXPECT_FLOAT_EQ(otherMusic->getVolume(), 0.3f);
  // The reload builds a new tune at 0.77, which reads the stored 1 and goes silent; config now
  // points at the new panel too.
  e.loadSceneNow("Menu");
  e.runFrame(1.0f / 60);
  EXPECT_FLOAT_EQ(otherMusic->getVolume(), 0.0f);
  config->ligarSon();
  e.runFrame(1.0f / 60);
  EXPECT_FLOAT_EQ(configMusic->getVolume(), 0.5f);
  EXPECT_EQ(e.prefs().getInt(game::prefs::kMusica), 0);
}

TEST_F(Panel, EveryButtonWritesItsPreferenceAtOnce) {
  open("Menu");
  const struct {
    // Lambdas without captures convert to plain function pointers, which lets the table hold them.
    void (*tap)(ChamarConfig&, Control&);
    const char* key;
    int value;
  } cases[] = {
      {[](ChamarConfig& c, Control&) { c.desligarEfc(); }, game::prefs::kEfc, 1},
      {[](ChamarConfig& c, Control&) { c.LigarEfc(); }, game::prefs::kEfc, 0},
      {[](ChamarConfig&, Control& k) { k.SetaMov(); }, game::prefs::kCont, 1},
      {[](ChamarConfig&, Control& k) { k.CelMov(); }, game::prefs::kCont, 0},
  };
  // No frame runs between tap and check. For each key the 1 comes before the 0, so reading 0
  // proves a write and not a value left from the start.
  for (const auto& c : cases) {
    c.tap(*config, *control);
    EXPECT_EQ(e.prefs().getInt(c.key), c.value) << c.key;
  }
  control->SetaMov();
  config->desligarEfc();
  e.runFrame(1.0f / 60);
  EXPECT_TRUE(shown(cel1) && shown(seta0) && !shown(cel0) && !shown(seta1));
  EXPECT_TRUE(shown(efc1) && !shown(efc0));
}

TEST_F(Panel, AChangedSwitchSaysOnceWhichAndToWhat) {
  open("Menu");
  std::vector<std::string> lines;
  // Installed after open, so lines logged while loading are not collected. The text is copied
  // because the view need not outlive the call.
  eng::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
  config->desligarSon();
  config->desligarSon();  // already off: nothing new to say
  config->desligarEfc();
  e.runFrame(1.0f / 60);
  config->LigarEfc();
  control->SetaMov();
  e.runFrame(1.0f / 60);
  // The sink refers to the local vector, so it is removed before the vector goes away.
  eng::setLogSink({});
  EXPECT_EQ(lines, (std::vector<std::string>{"setting: music off", "setting: effects off", "setting: effects on",
                                             "setting: controls arrows"}));
}

// The drop is to a volume of 0.2, not to a fifth of the earlier 0.5, which would be 0.1. Three
// frames show that the value holds and does not keep shrinking.
TEST_F(Panel, AfterTheRunTheMusicDropsToAFifthAndStaysOffWhenOff) {
  for (int musica : {0, 1}) {
    SCOPED_TRACE(musica);
    e.prefs().setInt(game::prefs::kMusica, musica);
    open("Jogo", true);
    EXPECT_FLOAT_EQ(configMusic->getVolume(), musica == 0 ? 0.5f : 0.0f);
    player->GameOver = true;
    for (int i = 0; i < 3; ++i) {
      e.runFrame(1.0f / 60);
      EXPECT_FLOAT_EQ(configMusic->getVolume(), musica == 0 ? 0.2f : 0.0f);
    }
  }
}

// Same finished player as in the test above; only the scene name differs, and the volume stays at
// 0.5.
TEST_F(Panel, OutsideTheRunAFinishedPlayerIsNotLookedAt) {
  open("Menu", true);
  player->GameOver = true;
  e.runFrame(1.0f / 60);
  EXPECT_FLOAT_EQ(configMusic->getVolume(), 0.5f);
}

}  // namespace
