/*
 * Drives the platform generator directly and checks what it leaves in the scene: shares of each
 * kind, spacing, placement of carried objects and the enemies allowed at a height. Each test
 * builds a scene from a fixed seed and runs one zero-length frame first, so the starting platforms
 * exist before anything is measured. Where the mix depends on height, the character is moved
 * before the batch is requested. Current_Y is the state the tests lean on: placing platforms
 * raises it, placing enemies leaves it alone. No frame runs after a batch, so objects are examined
 * exactly where they were placed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/level/gerar_plat.h"
#include "support/run_fixture.h"

namespace {

using testsupport::GeneratorScene;

struct Shares {
  float height;
  // The four main shares add up to 1 in each row, while extra is counted on top of them. At height
  // 500 that is 13/30 + 1/5 + 1/5 + 1/6 = 1.
  double yellow, green, blue, red, extra;  // shares of main platforms; extra per placement
};

// The main-platform mixes by the character's height, over many placements.
class GeneratorMix : public ::testing::TestWithParam<Shares> {};

TEST_P(GeneratorMix, MainPlatformSharesFollowTheHeight) {
  const Shares want = GetParam();
  GeneratorScene s(7);
  s.e.runFrame(0);  // the generator's first frame places its ten
  s.setPlayerY(want.height);
  const int n = 14000;
  const auto before = s.countByName();
  s.gen->Generate_Platform(n);
  auto after = s.countByName();
  // Subtracting the earlier count keeps the starting platforms, placed at another height, out of
  // the share. These keys have no "(Clone)" suffix, unlike the object names compared in later
  // tests.
  auto got = [&](const char* name) {
    const int b = before.count(name) ? before.at(name) : 0;
    return double(after[name] - b) / n;
  };
  // For a share of 1/7 over 14000 draws the standard deviation is about 0.003, so 0.015 leaves
  // room for chance yet still catches a wrong ratio.
  EXPECT_NEAR(got("Amarela"), want.yellow, 0.015);
  EXPECT_NEAR(got("Verde"), want.green, 0.015);
  EXPECT_NEAR(got("Azul"), want.blue, 0.015);
  EXPECT_NEAR(got("Vermelho"), want.red, 0.015);
  EXPECT_NEAR(got("PlatAzulEscuroVariant"), want.extra, 0.015);
}

INSTANTIATE_TEST_SUITE_P(ByHeight, GeneratorMix,
                         ::testing::Values(Shares{50, 1.0, 0, 0, 0, 1 / 7.0},
                                           Shares{100, 1.0, 0, 0, 0, 1 / 7.0},
                                           Shares{150, 6 / 7.0, 1 / 7.0, 0, 0, 1 / 7.0},
                                           Shares{300, 5 / 7.0, 1 / 7.0, 1 / 7.0, 0, 1 / 7.0},
                                           Shares{499, 5 / 7.0, 1 / 7.0, 1 / 7.0, 0, 1 / 7.0},
                                           // An exploding platform drawn right after one becomes
                                           // plain: 1/5 of 1/6 of the draws go from red to yellow.
                                           Shares{500, 2 / 5.0 + 1 / 30.0, 1 / 5.0, 1 / 5.0, 1 / 6.0, 1 / 5.0}));

// A climber that waits for every fuse sees every exploding platform go: the gaps left
// between what remains stay well under a plain bounce's 4.0 m.
TEST(Generator, NoGapLeftByExplodingPlatformsOutgrowsAPlainBounce) {
  for (std::uint64_t seed : {3u, 4u, 9u}) {
    GeneratorScene s(seed);
    s.e.runFrame(0);
    s.setPlayerY(600);
    s.gen->Generate_Platform(6000);
    std::vector<float> kept;
    int gone = 0;
    for (eng::GameObject* o : s.e.findAllWithTag("Plat")) {
      // The extra platforms also carry this tag but match neither branch, so they cannot hide a
      // gap between main platforms.
      const std::string n = o->name();
      if (n == "Vermelho(Clone)") ++gone;
      else if (n == "Amarela(Clone)" || n == "Azul(Clone)") kept.push_back(o->position().y);
    }
    for (eng::GameObject* o : s.e.findAllWithTag("Plat2")) kept.push_back(o->position().y);
    // Heights were gathered one tag after the other, so neighbours in the list are neighbours in
    // height only once sorted.
    std::sort(kept.begin(), kept.end());
    float widest = 0;
    for (std::size_t i = 1; i < kept.size(); ++i) widest = std::max(widest, kept[i] - kept[i - 1]);
    // About 1/6 of 6000, or 1000, should explode; without this floor the gap checks could pass
    // with hardly any platform removed.
    EXPECT_GT(gone, 900) << seed;
    EXPECT_LE(widest, game::GerarPlat::kMostOverAGone + 1e-3f) << seed;
    // This bound does not depend on the generator's own constant, so raising that constant past
    // 3.5 still fails here.
    EXPECT_LT(widest, 4.0f - 0.5f) << seed;
  }
}

TEST(Generator, PickupsAndCoinsComeAtTheirOddsAndPlaces) {
  GeneratorScene s(11);
  s.e.runFrame(0);
  s.setPlayerY(600);  // upper mix: kinds 1..5, kind 2 carries nothing, kind 3 no coins
  const int n = 30000;
  const auto before = s.countByName();
  s.gen->Generate_Platform(n);
  auto after = s.countByName();
  auto added = [&](const char* name) { return after[name] - (before.count(name) ? before.at(name) : 0); };
  // A pickup draw happens on the 4 kinds of 5 that are not 2, each pickup 1 in 59.
  for (const char* p : {"Spring", "Trampoline", "Propeller"})
    EXPECT_NEAR(double(added(p)) / n, 0.8 / 59, 0.004) << p;
  // Coins: kinds 1, 4, 5 (3 of 5), then 1 in 3.
  EXPECT_NEAR(double(added("Moedas")) / n, 0.6 / 3, 0.01);

  for (eng::GameObject* o : s.e.findAllWithTag("Tramp")) {
    // Asserted rather than expected, because the next lines dereference the parent.
    ASSERT_NE(o->parent(), nullptr);
    EXPECT_NEAR(o->position().x, o->parent()->position().x + 0.1f, 1e-4);
    EXPECT_NEAR(o->position().y, o->parent()->position().y + 0.54f, 1e-4);
  }
  for (const char* tag : {"Escudao", "TitoIco", "Untagged"})
    for (eng::GameObject* o : s.e.findAllWithTag(tag)) {
      if (!o->parent()) continue;  // the scene's own untagged objects
      EXPECT_NEAR(o->position().x, o->parent()->position().x, 1e-4);
      EXPECT_NEAR(o->position().y, o->parent()->position().y + 0.54f, 1e-4);
      EXPECT_NE(o->parent()->name(), "Verde(Clone)");
      // Only untagged riders are barred from this platform, the kind that has pickups but no
      // coins. The tag is wrapped in a string because comparing two char pointers would compare
      // addresses.
      if (std::string(tag) == "Untagged") {
        EXPECT_NE(o->parent()->name(), "Vermelho(Clone)");
      }
    }
}

TEST(Generator, StepsAndTheExtraPlatformStayBetweenTheMainOnes) {
  GeneratorScene s(3);
  s.e.runFrame(0);
  for (int i = 0; i < 2000; ++i) {
    const float before = s.gen->Current_Y;
    // One placement per call exposes each step; a larger batch would show only their sum.
    s.gen->Generate_Platform(1);
    const float step = s.gen->Current_Y - before;
    ASSERT_GE(step, 1.5f - 1e-4f);
    ASSERT_LE(step, 1.8f + 1e-4f);
  }
  for (eng::GameObject* o : s.e.findAllWithTag("Plat")) {
    if (o->name() != "PlatAzulEscuroVariant(Clone)") continue;
    EXPECT_GE(o->position().x, -3.0f);
    EXPECT_LE(o->position().x, 3.25f);
  }
  // Main platforms keep the lane: 1.2 inside each side of the 9-wide view.
  for (eng::GameObject* o : s.e.findAllWithTag("Plat"))
    if (o->name() == "Amarela(Clone)") {
      // Half of the 9-wide view is 4.5, and 1.2 less gives 3.3.
      EXPECT_GE(o->position().x, -3.3f - 1e-4f);
      EXPECT_LE(o->position().x, 3.3f + 1e-4f);
    }
}

TEST(Generator, ExtraPlatformLiesBetweenThePreviousAndTheNewMainPlatform) {
  GeneratorScene s(5);
  s.e.runFrame(0);
  int seen = 0;
  for (int i = 0; i < 500; ++i) {
    const float old = s.gen->Current_Y;
    s.gen->Generate_Platform(1);
    for (eng::GameObject* o : s.e.findAllWithTag("Plat")) {
      // Earlier extras stay in the scene, so the height test skips them. With old at 20 and a step
      // of 1.6, an extra lies between 20.5 and 21; next round old is 21.6 and it is not counted
      // again.
      if (o->name() != "PlatAzulEscuroVariant(Clone)" || o->position().y <= old) continue;
      ++seen;
      EXPECT_GE(o->position().y, old + 0.5f - 1e-4f);
      EXPECT_LE(o->position().y, old + 1.0f + 1e-4f);
      EXPECT_LT(o->position().y, s.gen->Current_Y);
    }
  }
  // Guards against a pass in which no extra platform ever appeared.
  EXPECT_GT(seen, 0);
}

TEST(Generator, ZeroOrNegativeCountsPlaceNothing) {
  GeneratorScene s(1);
  s.e.runFrame(0);
  const std::size_t objects = s.e.liveObjectCount();
  const float y = s.gen->Current_Y;
  for (int n : {0, -1, -50}) {
    s.gen->Generate_Platform(n);
    s.gen->Generate_Inimigo(n);
  }
  // The object count catches anything placed, and the height below catches a cursor that moved
  // without placing anything.
  EXPECT_EQ(s.e.liveObjectCount(), objects);
  EXPECT_EQ(s.gen->Current_Y, y);
}

struct EnemyGate {
  float height;
  std::vector<const char*> allowed;
};

class GeneratorEnemies : public ::testing::TestWithParam<EnemyGate> {};

TEST_P(GeneratorEnemies, OnlyTheEnemiesOfTheHeightCome) {
  const EnemyGate g = GetParam();
  GeneratorScene s(13);
  s.e.runFrame(0);
  s.setPlayerY(g.height);
  const float y = s.gen->Current_Y;
  s.gen->Generate_Inimigo(6000);
  EXPECT_EQ(s.gen->Current_Y, y);
  auto counts = s.countByName();
  int total = 0;
  for (const char* name : {"Meleca01", "Meleca02", "Meleca03", "Conjuntivite01", "Conjuntivite02", "Conjuntivite03",
                           "RosaPink01", "RosaPink02", "RosaPink03"}) {
    const bool allowed = std::find_if(g.allowed.begin(), g.allowed.end(),
                                      [&](const char* a) { return std::string(a) == name; }) != g.allowed.end();
    const int c = counts.count(name) ? counts[name] : 0;
    total += c;
    if (allowed) {
      EXPECT_GT(c, 60) << name << " at " << g.height;  // 1 in 39 of 6000 is about 150
    } else {
      EXPECT_EQ(c, 0) << name << " at " << g.height;
    }
  }
  // The height saved before the batch still serves as the base, since enemies do not advance the
  // cursor.
  for (eng::GameObject* o : s.e.findAllWithTag("Enemy")) {
    EXPECT_GE(o->position().y, y + 0.3f - 1e-4f);
    EXPECT_LE(o->position().y, y + 1.0f + 1e-4f);
  }
  if (g.allowed.empty()) {
    EXPECT_EQ(total, 0);
  }
}

// Pairs such as 50 and 51, 1200 and 1201, or 1400 and 1401 pin a limit from both sides: at 1200
// Conjuntivite03 must be absent, one unit higher it must come.
INSTANTIATE_TEST_SUITE_P(
    ByHeight, GeneratorEnemies,
    ::testing::Values(EnemyGate{50, {}}, EnemyGate{51, {"Meleca01"}},
                      EnemyGate{171, {"Meleca01", "Conjuntivite01", "RosaPink01"}},
                      EnemyGate{400, {"Conjuntivite01", "RosaPink01", "Meleca02"}},
                      EnemyGate{1000, {"RosaPink01", "Conjuntivite02", "RosaPink02"}},
                      EnemyGate{1200, {"RosaPink02", "Meleca03"}},
                      EnemyGate{1201, {"RosaPink02", "Meleca03", "Conjuntivite03"}},
                      EnemyGate{1400, {"Meleca03", "Conjuntivite03"}},
                      EnemyGate{1401, {"Meleca03", "Conjuntivite03", "RosaPink03"}}));

}  // namespace
