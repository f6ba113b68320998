/*
 * Follows the music from the splash to the menu, into a run and back, checking which tune plays
 * and how loud. One menu player lives on across scenes, so the pointer taken at the splash is used
 * to the end of the test. The sound switch is turned off in the run and on again in the menu,
 * which shows that both scenes share the setting.
 */
#include <gtest/gtest.h>

#include "game/menus/chamar_config.h"
#include "game/scenes/menu_music.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scene_list.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_source.h"
#include "support/test_engine.h"

namespace {

struct Music : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  void SetUp() override { game::registerScenes(e, {}); }
  // The load is only requested here; the first frame carries it out and the second lets the new
  // scene's objects settle.
  void go(const char* scene) {
    e.scenes().load(scene);
    e.runFrame(1.0f / 60);
    e.runFrame(1.0f / 60);
  }
  eng::SoundSource* source(const char* object) {
    eng::GameObject* o = e.find(object);
    return o ? o->getComponent<eng::SoundSource>() : nullptr;
  }
};

TEST_F(Music, TheMenuTuneRunsOnAcrossScreensGivesWayToTheRunTuneAndFollowsTheSwitch) {
  ASSERT_TRUE(e.loadSceneNow("Abertura"));
  e.runFrame(1.0f / 60);
  eng::SoundSource* menuTune = source(game::kMenuMusicPlayer);
  ASSERT_NE(menuTune, nullptr);
  EXPECT_TRUE(menuTune->isPlaying());
  EXPECT_FLOAT_EQ(menuTune->getVolume(), 0.3f);
  // Marks the end of the audio log, so that only sounds played after the splash are searched for a
  // restart of the tune.
  const std::size_t playsBefore = e.audio().log().size();

  go("Menu");  // the splash's player goes on; the menu's copy removes itself
  EXPECT_EQ(source(game::kMenuMusicPlayer), menuTune);
  EXPECT_TRUE(menuTune->isPlaying());
  for (std::size_t i = playsBefore; i < e.audio().log().size(); ++i)
    EXPECT_NE(e.audio().log()[i].clip, "menuMusic") << "the tune started over";

  go("Jogo");
  EXPECT_FALSE(menuTune->isPlaying());
  eng::SoundSource* runTune = source(game::runui::kRunMusic);
  ASSERT_NE(runTune, nullptr);
  EXPECT_TRUE(runTune->isPlaying());
  EXPECT_FLOAT_EQ(runTune->getVolume(), 0.5f);
  e.find(game::runui::kRunMusic)->getComponent<game::ChamarConfig>()->desligarSon();
  e.runFrame(1.0f / 60);
  EXPECT_FLOAT_EQ(runTune->getVolume(), 0.0f);

  go("Menu");
  EXPECT_TRUE(menuTune->isPlaying());
  // Switched off during the run, the menu tune comes back playing but silent.
  EXPECT_FLOAT_EQ(menuTune->getVolume(), 0.0f);
  e.find(game::menu::kSettingsKeeper)->getComponent<game::ChamarConfig>()->ligarSon();
  e.runFrame(1.0f / 60);
  EXPECT_FLOAT_EQ(menuTune->getVolume(), 0.3f);
}

}  // namespace
