/*
 * Tests five scenery generators for how much decor they allow, where they put it and from which
 * height. DecorScene sets up a camera, a character at a chosen height and one generator with bare
 * templates. frames() drives update(), where the cap applies, while picks() calls a single spawn
 * group directly and returns the copies it made. Copies are recognised by tag and by the name
 * templateOf() recovers. The checks on chance use enough draws that a missing result points to a
 * rule and not to luck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/run/tags.h"
#include "game/scenery/cena01_obj.h"
#include "game/scenery/cena02_obj.h"
#include "game/scenery/cena03_obj.h"
#include "game/scenery/cena04_obj.h"
#include "game/scenery/cena05_obj.h"
#include "platform/render/camera.h"
#include "support/test_engine.h"

namespace {

using testsupport::TestEngine;

// A bare decor template: only its name and the tag the cap counts.
eng::Template bare(const std::string& name) {
  // With nothing to move them, copies stay where the generator put them and their positions can be
  // compared directly.
  return {name, [](eng::GameObject& o) { o.setTag(game::tags::kObj); }};
}

// A camera at the origin (the view's left edge at x = -4.5), a stand-in character whose
// height the test sets, and one generator with bare templates.
template <class G>
struct DecorScene {
  TestEngine t;
  // Member order matters: e refers to t, and player is created through e.
  eng::Engine& e = t.engine;
  eng::GameObject& player = e.createObject("Heroi");
  G* gen = nullptr;
  std::vector<eng::GameObject*> fillers;

  explicit DecorScene(float height = 0) {
    e.createObject("Main Camera").addComponent<eng::Camera>().halfHeight = 8;
    player.setTag(game::tags::kPlay);
    player.setPosition({0, height, 0});
    gen = &e.createObject("Gerador").addComponent<G>();
    // The overload is chosen by the generator's type. Templates are set before the first frame,
    // because that frame may already spawn.
    fill(*gen);
    t.frames(1);  // the generator's start
    clear();
  }
  void setHeight(float h) { player.setPosition({0, h, 0}); }
  std::vector<eng::GameObject*> spawned() const {
    std::vector<eng::GameObject*> out;
    // Fillers carry the same tag as real decor so that the cap counts them; here they are told
    // apart by pointer.
    for (eng::GameObject* o : e.findAllWithTag(game::tags::kObj))
      if (std::find(fillers.begin(), fillers.end(), o) == fillers.end()) out.push_back(o);
    return out;
  }
  void clear() {
    for (eng::GameObject* o : spawned()) e.destroy(o);
    e.runFrame(0);  // removes them; the generator's own frame may add new ones
    for (eng::GameObject* o : spawned()) e.destroy(o);
    e.runFrame(0);
  }
  void holdDecorAt(int n) {
    // Only adds: a smaller n than before removes nothing. clear() leaves the fillers alone, since
    // spawned() skips them.
    while (static_cast<int>(fillers.size()) < n) {
      fillers.push_back(&e.createObject("Decor"));
      fillers.back()->setTag(game::tags::kObj);
    }
  }

  // The fill overloads are static so that a test can equip a generator without building a
  // DecorScene.
  static void fill(game::Cena01_Obj& g) {
    g.nuvem01 = bare("nuvem01"), g.nuvem02 = bare("nuvem02"), g.nuvem03 = bare("nuvem03");
    g.Flappy00 = bare("Flappy00"), g.Flappy01 = bare("Flappy01");
    g.Balao01 = bare("Balao01"), g.Balao02 = bare("Balao02");
    g.CasaBalao = bare("CasaBalao"), g.Nvoadora = bare("Nvoadora"), g.Cachorro = bare("Cachorro");
    g.Aviao = bare("Aviao");
  }
  static void fill(game::Cena02_Obj& g) {
    g.Cipo01 = bare("Cipo01"), g.Galho01 = bare("Galho01"), g.ArvoreE = bare("ArvoreE");
    g.ArvoreD = bare("ArvoreD"), g.GalhoEster = bare("GalhoEster");
  }
  static void fill(game::Cena03_Obj& g) {
    g.Planetas00 = bare("Planetas00"), g.Planetas01 = bare("Planetas01"), g.Planetas02 = bare("Planetas02");
    g.Planetas03 = bare("Planetas03"), g.Planetas04 = bare("Planetas04"), g.Planetas05 = bare("Planetas05");
    g.Planetas06 = bare("Planetas06");
    g.Foguete = bare("Foguete"), g.NaveFight = bare("NaveFight"), g.Naves = bare("Naves"), g.NaveMae = bare("NaveMae");
  }
  static void fill(game::Cena04_Obj& g) {
    g.peixe01 = bare("peixe01"), g.peixe02 = bare("peixe02"), g.peixe03 = bare("peixe03"), g.peixe04 = bare("peixe04");
    g.AguaViva = bare("AguaViva"), g.baleia01 = bare("baleia01"), g.Tubarao01 = bare("Tubarao01");
  }
  static void fill(game::Cena05_Obj& g) {
    g.Obj0 = bare("Obj0"), g.Obj1 = bare("Obj1"), g.Obj2 = bare("Obj2");
    g.Obj3 = bare("Obj3"), g.Obj4 = bare("Obj4"), g.Obj5 = bare("Obj5");
  }
};

// Cuts the seven characters of "(Clone)" off the end, so "nuvem01(Clone)" gives "nuvem01". The
// suffix is not checked for, so this is meant for copies only.
std::string templateOf(const eng::GameObject& o) {
  const std::string& n = o.name();
  return n.substr(0, n.size() - std::string("(Clone)").size());
}

// What the generator's own frames do with `present` decor objects kept in the scene:
// how many frames spawned anything, and the most decor seen after one frame.
struct Frames {
  int spawningFrames = 0;
  int most = 0;
};

// Calls update() alone instead of whole engine frames, and destroys what was spawned after each
// count, so that each round starts from `present` objects again. This relies on destroyed objects
// dropping out of the tag count at once.
template <class G>
Frames frames(int present, int n, std::uint64_t seed = 1) {
  DecorScene<G> s;
  // Seeded after the scene is built, so draws made during its first frame do not shift the
  // sequence.
  s.t.engine.random().seed(seed);
  s.holdDecorAt(present);
  Frames f;
  for (int i = 0; i < n; ++i) {
    s.gen->update();
    const int count = s.e.countWithTag(game::tags::kObj);
    // The fillers are included: 7 held and 2 spawned in one round give 9.
    f.most = std::max(f.most, count);
    if (count > present) ++f.spawningFrames;
    for (eng::GameObject* o : s.spawned()) s.e.destroy(o);
    // Destroyed objects wait for a frame to be removed, so one now and then keeps them from piling
    // up. Decor spawned by that frame itself stays for the next count, but cannot lift it past the
    // reach, because nothing spawns at the cap.
    if (i % 4096 == 0) s.e.runFrame(0);
  }
  return f;
}

struct CapCase {
  const char* generator;
  std::function<Frames(int present, int n)> run;
  int cap;
  int reach;  // the most decor a frame can leave: the cap plus one with two draws a frame
};

class DecorCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(DecorCap, SpawnsBelowItsCapOnlyAndOneFrameCanGoOnePast) {
  const CapCase& c = GetParam();
  EXPECT_EQ(c.run(c.cap, 20000).spawningFrames, 0) << c.generator << " at its cap";
  EXPECT_EQ(c.run(c.cap + 3, 20000).spawningFrames, 0) << c.generator << " past its cap";
  // Twenty times the rounds used above, because going one past the cap takes two hits in one
  // round. For Cena01_Obj, 7 held objects become 9 only if the cap of 8 is tested before both
  // draws and not between them.
  const Frames below = c.run(c.cap - 1, 400000);
  EXPECT_GT(below.spawningFrames, 0) << c.generator << " one under its cap";
  EXPECT_EQ(below.most, c.reach) << c.generator;
}

// The lambdas supply the default seed, which a plain pointer to frames would lose. Cena05_Obj has
// its reach equal to its cap, as one draw a frame cannot overshoot. The generator names become
// test names, so they must be unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Generators, DecorCap,
    ::testing::Values(CapCase{"Cena01_Obj", [](int p, int n) { return frames<game::Cena01_Obj>(p, n); }, 8, 9},
                      CapCase{"Cena02_Obj", [](int p, int n) { return frames<game::Cena02_Obj>(p, n); }, 7, 8},
                      CapCase{"Cena03_Obj", [](int p, int n) { return frames<game::Cena03_Obj>(p, n); }, 11, 12},
                      CapCase{"Cena04_Obj", [](int p, int n) { return frames<game::Cena04_Obj>(p, n); }, 11, 12},
                      CapCase{"Cena05_Obj", [](int p, int n) { return frames<game::Cena05_Obj>(p, n); }, 6, 6}),
    [](const auto& info) { return std::string(info.param.generator); });

// Where a spawn group puts each template: a fixed x or a drawn range, and the height
// above the character.
struct Placement {
  std::string name;
  float xMin, xMax;  // equal for a fixed x
  float above;
  int values = 1;  // how many draw values pick it
  // Set when x is drawn from whole numbers; the test then wants both ends hit exactly, without
  // slack.
  bool wholeX = false;
};

struct GroupCase {
  const char* group;
  int drawRange;  // the pick's draw has this many values
  std::vector<Placement> rows;
  // Runs `picks` picks of the group with the character at `h`; returns the copies made.
  std::function<std::vector<eng::GameObject*>(float h, int picks)> run;
};

template <class G>
std::function<std::vector<eng::GameObject*>(float, int)> picks(void (G::*group)(int)) {
  // The group is called directly, past the cap, so hundreds of copies can gather in one scene for
  // the statistics.
  return [group](float h, int n) {
    // There is one such scene for each generator type, shared by all its groups. The next call for
    // the same type replaces it and leaves earlier pointers dangling, so a result has to be used
    // up before the next call.
    static std::unique_ptr<DecorScene<G>> scene;  // outlives the returned pointers
    scene = std::make_unique<DecorScene<G>>(h);
    for (int i = 0; i < n; ++i) (scene->gen->*group)(1);
    return scene->spawned();
  };
}

class SpawnGroup : public ::testing::TestWithParam<GroupCase> {};

TEST_P(SpawnGroup, PlacesEachTemplateWhereItsRowSaysAsOftenAsItsValues) {
  const GroupCase& c = GetParam();
  constexpr float h = 1000;  // above every height gate
  const int n = 400 * c.drawRange;
  std::map<std::string, std::vector<eng::GameObject*>> made;
  for (eng::GameObject* o : c.run(h, n)) made[templateOf(*o)].push_back(o);
  std::set<std::string> expected;
  for (const Placement& row : c.rows) {
    expected.insert(row.name);
    // Indexing adds an empty list for a template that never came up. It then fails the count
    // below, and the last loop skips it as not made.
    const auto& copies = made[row.name];
    // For a drawRange of 40, n is 16000 and the mean 16000 / 39, about 410. The 25% margin accepts
    // roughly 308 to 512 copies, some five standard deviations each way.
    const double mean = static_cast<double>(n) * row.values / (c.drawRange - 1);
    EXPECT_NEAR(static_cast<double>(copies.size()), mean, mean * 0.25) << c.group << " " << row.name;
    // Starts inside out, so the first copy sets both ends. With no copies the range stays inverted
    // and the checks on its ends fail.
    float lo = 1e9f, hi = -1e9f;
    for (eng::GameObject* o : copies) {
      const eng::Vec3 p = o->position();
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
      EXPECT_FLOAT_EQ(p.y, h + row.above) << row.name;
      EXPECT_EQ(p.z, 0) << row.name;
      if (row.wholeX) EXPECT_EQ(p.x, std::round(p.x)) << row.name;
    }
    EXPECT_GE(lo, row.xMin) << row.name;
    EXPECT_LE(hi, row.xMax) << row.name;
    // Both ends of a range come up.
    const float slack = row.wholeX ? 0.0f : (row.xMax - row.xMin) * 0.02f;
    // nuvem01 spans 6.6, which gives a slack of 0.132: one copy must lie at or below -3.168 and
    // another at or above 3.168. A fixed x has no slack, so the four checks together pin it to
    // that value.
    EXPECT_LE(lo, row.xMin + slack) << row.name;
    EXPECT_GE(hi, row.xMax - slack) << row.name;
  }
  for (const auto& [name, copies] : made)
    if (!copies.empty()) EXPECT_TRUE(expected.count(name)) << c.group << " made " << name;
}

// Each row reads name, lowest x, highest x and height above the character, then optionally the
// number of draw values and whether x is whole. Balao01 thus lands on a whole x from -2 to 2, at
// 1010 for a character at 1000.
INSTANTIATE_TEST_SUITE_P(
    Groups, SpawnGroup,
    ::testing::Values(
        GroupCase{"Cena01_Generate_Cenario01", 40,
                  {{"nuvem01", -3.3f, 3.3f, 10}, {"nuvem02", -3.3f, 3.3f, 10}, {"nuvem03", -3.3f, 3.3f, 10}},
                  picks(&game::Cena01_Obj::Generate_Cenario01)},
        GroupCase{"Cena01_Generate_Cenario02", 60,
                  {{"Flappy00", -3.15f, -3.15f, 15}, {"Flappy01", 5.5f, 5.5f, 15}},
                  picks(&game::Cena01_Obj::Generate_Cenario02)},
        GroupCase{"Cena01_Generate_Cenario03", 80,
                  {{"Balao01", -2, 2, 10, 1, true}, {"Balao02", -2, 2, 10, 1, true}},
                  picks(&game::Cena01_Obj::Generate_Cenario03)},
        GroupCase{"Cena01_Generate_Cnario04", 80,
                  {{"CasaBalao", -3.15f, -3.15f, 25}, {"Nvoadora", -3.15f, -3.15f, 15}, {"Cachorro", -2, 2, 10, 1, true}},
                  picks(&game::Cena01_Obj::Generate_Cnario04)},
        GroupCase{"Cena02_Generate_Cenario01", 20, {{"Cipo01", 0, 0, 10}}, picks(&game::Cena02_Obj::Generate_Cenario01)},
        GroupCase{"Cena02_Generate_Cenario02", 30,
                  {{"Galho01", 0, 0, 15}, {"ArvoreD", 1.7f, 1.7f, 15}, {"ArvoreE", -1.8f, -1.8f, 15}},
                  picks(&game::Cena02_Obj::Generate_Cenario02)},
        GroupCase{"Cena02_Generate_Cenario03", 80, {{"GalhoEster", 0, 0, 15}}, picks(&game::Cena02_Obj::Generate_Cenario03)},
        GroupCase{"Cena03_Generate_Cenario01", 80,
                  {{"Planetas00", -3.6f, 3.5f, 10}, {"Planetas01", -3.6f, 3.5f, 10}, {"Planetas02", -3.6f, 3.5f, 10},
                   {"Planetas03", -3.6f, 3.5f, 10}, {"Planetas04", -3.6f, 3.5f, 10}, {"Planetas05", -3.6f, 3.5f, 10},
                   {"Planetas06", -3.6f, 3.5f, 10}},
                  picks(&game::Cena03_Obj::Generate_Cenario01)},
        GroupCase{"Cena03_Generate_Cenario02", 50,
                  {{"Foguete", 3.8f, 3.8f, 15}, {"NaveFight", 4.1f, 4.1f, 6}, {"Naves", 3.9f, 3.9f, 6},
                   {"NaveMae", 3.7f, 3.7f, 6}},
                  picks(&game::Cena03_Obj::Generate_Cenario02)},
        GroupCase{"Cena04_Generate_Cenario01", 20,
                  {{"peixe01", 3.8f, 3.8f, 8}, {"peixe02", 3.8f, 3.8f, 8}, {"peixe03", -3.8f, -3.8f, 8},
                   {"peixe04", -4.3f, -4.3f, 8}, {"AguaViva", -3, 2, 15, 1, true}},
                  picks(&game::Cena04_Obj::Generate_Cenario01)},
        GroupCase{"Cena04_Generate_Cenario02", 50,
                  {{"baleia01", -3.8f, -3.8f, 15}, {"Tubarao01", -3.8f, -3.8f, 15}},
                  picks(&game::Cena04_Obj::Generate_Cenario02)},
        GroupCase{"Cena05_Generate_Cenario0", 60,
                  {{"Obj0", 5.5f, 5.5f, 15}, {"Obj1", -3.15f, -3.15f, 15}, {"Obj2", -3.15f, -3.15f, 15},
                   {"Obj3", -3.15f, -3.15f, 15}, {"Obj4", -3.15f, -3.15f, 15}, {"Obj5", -3.15f, -3.15f, 15}},
                  picks(&game::Cena05_Obj::Generate_Cenario0)}),
    [](const auto& info) { return std::string(info.param.group); });

// Goes further than the check on the ends: each whole number in between must come up too, and
// nothing else. AguaViva's range is lopsided, from -3 to 2.
TEST(DecorXRange, TheWholeNumberPlacesAreExactlyTheirRange) {
  const struct {
    const char* name;
    std::function<std::vector<eng::GameObject*>(float, int)> run;
    std::set<float> xs;
  } cases[] = {
      {"Balao", picks(&game::Cena01_Obj::Generate_Cenario03), {-2, -1, 0, 1, 2}},
      {"AguaViva", picks(&game::Cena04_Obj::Generate_Cenario01), {-3, -2, -1, 0, 1, 2}},
  };
  for (const auto& c : cases) {
    std::set<float> seen;
    // The name is matched as a prefix, so "Balao" gathers Balao01 and Balao02. Together they make
    // about 1000 copies in 40000 picks, or some 200 for each of the five places.
    for (eng::GameObject* o : c.run(0, 40000))
      if (templateOf(*o).rfind(c.name, 0) == 0) seen.insert(o->position().x);
    EXPECT_EQ(seen, c.xs) << c.name;
  }
}

// Which templates of a gated group come up at a height: every gate is strict.
struct GateCase {
  float h;
  std::set<std::string> made;
};

TEST(DecorHeightGates, EachGateOpensOnlyAboveItsHeight) {
  // Each gate is tried at its height and 0.01 above it: at 200 nothing comes, at 200.01 CasaBalao
  // does. Gates add up, so above 500 all three templates are possible.
  const GateCase sky[] = {{0, {}},
                          {200, {}},
                          {200.01f, {"CasaBalao"}},
                          {400, {"CasaBalao"}},
                          {400.01f, {"CasaBalao", "Nvoadora"}},
                          {500, {"CasaBalao", "Nvoadora"}},
                          {500.01f, {"CasaBalao", "Nvoadora", "Cachorro"}}};
  for (const GateCase& c : sky) {
    std::set<std::string> made;
    // About 100 copies are due for each open template in 8000 picks, so a missing name means a
    // closed gate and not bad luck.
    for (eng::GameObject* o : picks(&game::Cena01_Obj::Generate_Cnario04)(c.h, 8000)) made.insert(templateOf(*o));
    EXPECT_EQ(made, c.made) << "Generate_Cnario04 at " << c.h;
  }
  const GateCase forest[] = {{300, {}}, {300.01f, {"GalhoEster"}}};
  for (const GateCase& c : forest) {
    std::set<std::string> made;
    for (eng::GameObject* o : picks(&game::Cena02_Obj::Generate_Cenario03)(c.h, 8000)) made.insert(templateOf(*o));
    EXPECT_EQ(made, c.made) << "Generate_Cenario03 at " << c.h;
  }
}

TEST(DecorPlane, FliesOncePerRunFifteenAboveTheStart) {
  // Built by hand because DecorScene clears the decor after its first frame, which could remove
  // the plane before it is seen.
  TestEngine t;
  eng::Engine& e = t.engine;
  e.createObject("Main Camera").addComponent<eng::Camera>();
  eng::GameObject& hero = e.createObject("Heroi");
  hero.setTag(game::tags::kPlay);
  // A start away from zero tells a height relative to the character from a fixed one: -5 plus 15
  // gives the 10 expected below.
  hero.setPosition({0, -5, 0});
  DecorScene<game::Cena01_Obj>::fill(e.createObject("Gerador").addComponent<game::Cena01_Obj>());
  t.frames(1);
  std::vector<eng::GameObject*> planes;
  for (int i = 0; i < 3000; ++i) {
    for (eng::GameObject* o : e.findAllWithTag(game::tags::kObj)) {
      // The plane is left alive, so a second one would have to sit at another address and be
      // counted apart.
      if (templateOf(*o) == "Aviao") planes.push_back(o);
      else e.destroy(o);  // keeps the cap from stopping the other spawns
    }
    t.frames(1);
  }
  // The same plane is collected again on each pass, so repeated pointers are dropped before
  // counting.
  std::sort(planes.begin(), planes.end());
  planes.erase(std::unique(planes.begin(), planes.end()), planes.end());
  ASSERT_EQ(planes.size(), 1u);
  EXPECT_FLOAT_EQ(planes[0]->position().x, -4.15f);
  EXPECT_FLOAT_EQ(planes[0]->position().y, 10.0f);
}

TEST(DecorTemplates, AnUnsetTemplateSpawnsNothing) {
  DecorScene<game::Cena05_Obj> s;
  // Emptied after the generator's start, so the templates are looked at when a spawn is due.
  s.gen->Obj1 = {};
  s.gen->Obj2 = {};
  // Around 500 picks fall to each template, so the two missing names are no accident. The others
  // still come up, so an empty template does not stop the group.
  for (int i = 0; i < 30000; ++i) s.gen->Generate_Cenario0(1);
  std::set<std::string> made;
  for (eng::GameObject* o : s.spawned()) made.insert(templateOf(*o));
  EXPECT_EQ(made, (std::set<std::string>{"Obj0", "Obj3", "Obj4", "Obj5"}));
}

}  // namespace
