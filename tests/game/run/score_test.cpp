#include "game/run/score.h"

#include <gtest/gtest.h>

#include <string>

#include "game/state/pref_keys.h"
#include "game/state/record_keeping.h"
#include "game/state/stand_in_run.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace {

struct Captions {
  std::string running, height, best, tag;
};

struct ScoreLabels : ::testing::Test {
  standin::StandInRun run;
  eng::Label* score0 = nullptr;
  eng::Label* novo = nullptr;
  eng::Label* height = nullptr;
  eng::Label* best = nullptr;

  ScoreLabels() {
    // The label pointers are filled when this hook runs, so a test calls start() before reading
    // them; a later load points them at the new labels.
    run.more = [this](eng::Engine& e) {
      eng::GameObject& canvas = e.createObject("Canvas");
      auto& score = canvas.addComponent<game::Score>();
      // Gives the component a reference and the fixture a plain pointer to the same label.
      auto label = [&](const char* name, eng::Ref<eng::Label>& slot, eng::Label*& mine) {
        eng::GameObject& o = e.createObject(name, &canvas);
        auto& l = o.addComponent<eng::Label>();
        // A marker: if it is still there at the end, Score never wrote to that label.
        l.text = "configured";
        slot = o.refTo(&l);
        mine = &l;
      };
      label("Score0", score.Score0, score0);
      label("Novo", score.Novo, novo);
      label("Altura", score.topScoreGameOver_text, height);
      label("MaiorAltura", score.topScoreSalvoGO_text, best);
    };
  }

  void start(int idioma, int storedBest) {
    run.e.prefs().setInt(game::prefs::kIdioma, idioma);
    game::SaveData stored = run.best;
    stored.TopScoreS = storedBest;
    ASSERT_TRUE(game::saveRecord(run.e, stored));
    run.load();
  }
  Captions shown() const { return {score0->text, height->text, best->text, novo->text}; }
};

TEST_F(ScoreLabels, TheRunningScoreIsTheHeightInMetres) {
  start(0, 0);
  for (int h : {0, 7, 57, 1234}) {
    run.player->topScore = h;
    run.frames(2);
    EXPECT_EQ(score0->text, std::to_string(h) + "m");
  }
}

TEST_F(ScoreLabels, GameOverCaptionsInBothLanguages) {
  struct Case {
    int idioma, best, height;
    Captions expected;
  };
  const Case cases[] = {
      // The first run ever, at 57: the best becomes 57 and the new-best tag stays.
      {0, 0, 57, {"57m", "Altura :57m", "Maior Altura :57m", "Nova"}},
      {1, 0, 57, {"57m", "Climb :57m", "Biggest Climb :57m", "New"}},
      {2, 0, 57, {"57m", "Climb :57m", "Biggest Climb :57m", "New"}},  // any other value is English
      // Below the best: the old best, no tag.
      {0, 250, 57, {"57m", "Altura :57m", "Maior Altura :250m", "configured"}},
      {1, 250, 57, {"57m", "Climb :57m", "Biggest Climb :250m", "configured"}},
      // Exactly the best is not a new one.
      {0, 57, 57, {"57m", "Altura :57m", "Maior Altura :57m", "configured"}},
  };
  for (const Case& c : cases) {
    // Stores the best anew, so a record set by the previous case does not leak into this one.
    start(c.idioma, c.best);
    run.player->topScore = c.height;
    run.frames(2);
    run.player->GameOver = true;
    run.frames(4);
    const Captions got = shown();
    EXPECT_EQ(got.running, c.expected.running) << c.idioma << " " << c.best;
    EXPECT_EQ(got.height, c.expected.height) << c.idioma << " " << c.best;
    EXPECT_EQ(got.best, c.expected.best) << c.idioma << " " << c.best;
    // The tag needs a strictly higher score: 57 against 0 gives "Nova", while 57 against 57 leaves
    // "configured".
    EXPECT_EQ(got.tag, c.expected.tag) << c.idioma << " " << c.best;
  }
}

TEST_F(ScoreLabels, ALanguageChangedDuringTheRunWaitsForTheNextRun) {
  start(0, 0);
  run.player->topScore = 12;
  run.frames(2);
  run.e.prefs().setInt(game::prefs::kIdioma, 1);
  run.frames(2);
  // The caption was rewritten or left over these frames, but in either case still in the language
  // of the load.
  EXPECT_EQ(height->text, "Altura :12m");
  run.load();
  run.frames(2);
  // The new run has a new character, so the height is back at 0 along with the new language.
  EXPECT_EQ(height->text, "Climb :0m");
}

TEST_F(ScoreLabels, WhilePausedTheLabelsKeepTheirLastText) {
  start(0, 0);
  run.player->topScore = 30;
  run.frames(2);
  run.e.clock().setTimeScale(0);
  run.player->topScore = 31;
  // Frames run, but at a time scale of 0 the labels are not refreshed; 31 appears only once time
  // moves again.
  run.frames(5);
  EXPECT_EQ(score0->text, "30m");
  run.e.clock().setTimeScale(1);
  run.frames(2);
  EXPECT_EQ(score0->text, "31m");
}

}  // namespace
