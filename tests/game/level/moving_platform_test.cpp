#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/level/plataforma_azul.h"
#include "game/run/real_run.h"
#include "game/run/tags.h"
#include "game/scenes/jogo_templates.h"
#include "platform/physics/collider.h"

namespace {

// The markers start 4.18 from the middle and a platform is 1.6 wide, so a platform turns
// with its centre about 3.38 out.
constexpr float kTurnX = 3.38f;

// A moving platform in the real run, beside the real edge markers on the camera.
struct MovingPlatform : ::testing::Test {
  testsupport::RealRun run;
  void SetUp() override {
    run.holdHero();
    run.steps(1);
  }
  eng::GameObject* place(eng::Vec3 at) {
    eng::GameObject* p = run.e.spawn(game::templates::plataformaAzul(), at);
    run.steps(1);
    return p;
  }
  // Where the platform turned back during `frames` frames.
  std::vector<float> turns(eng::GameObject* p, int frames) {
    std::vector<float> at;
    float x = p->position().x, dir = 0;
    for (int i = 0; i < frames; ++i) {
      run.steps(1);
      const float nx = p->position().x;
      const float d = nx > x ? 1.0f : (nx < x ? -1.0f : 0.0f);
      if (d != 0 && dir != 0 && d != dir) at.push_back(x);
      if (d != 0) dir = d;
      x = nx;
    }
    return at;
  }
};

TEST_F(MovingPlatform, SetsOffLeftAtTwoUnitsASecondAndKeepsItsHeight) {
  eng::GameObject* p = place({1, 2, 0});
  const float x0 = p->position().x;
  run.steps(50);
  EXPECT_NEAR(p->position().x - x0, -2.0f, 0.01f);
  EXPECT_EQ(p->position().y, 2.0f);
}

TEST_F(MovingPlatform, TurnsOnlyAtTheMarkersAtAnyHeightTheyCover) {
  // The camera's height changes nothing: the markers travel with it.
  run.hero()->setPosition({0, 40, 0});
  run.steps(2);
  const float cam = run.e.find("Main Camera")->position().y;
  ASSERT_GT(cam, 30.0f);
  for (float y : {cam - 8.5f, cam, cam + 12, cam + 20}) {
    // Other things in its path, tagged like what it meets on the way, turn nothing.
    for (const char* tag : {game::tags::kEnemy, game::tags::kPlat, game::tags::kObj}) {
      eng::GameObject& thing = run.e.createObject("NoCaminho");
      thing.setTag(tag);
      thing.setPosition({-1.5f, y, 0});
      thing.addComponent<eng::BoxCollider>().isTrigger = true;
    }
    eng::GameObject* p = place({0, y, 0});
    const std::vector<float> at = turns(p, 600);  // 12 s: about three crossings
    ASSERT_GE(at.size(), 3u) << y;
    for (std::size_t i = 0; i < at.size(); ++i) {
      EXPECT_NEAR(std::fabs(at[i]), kTurnX, 0.06f) << "height " << y;
      EXPECT_EQ(at[i] < 0, i % 2 == 0) << "height " << y;  // left first, then alternating
    }
    run.e.destroy(p);
  }
}

// Each marker sets one direction, whatever the platform was doing.
TEST_F(MovingPlatform, AMarkerSetsItsDirectionEvenWhenAlreadyGoingThatWay) {
  eng::GameObject* p = place({0, 2, 0});
  auto direction = [&] {
    const float x = p->position().x;
    run.steps(3);
    return p->position().x > x ? 1 : -1;
  };
  // Left at the right marker, the way it already goes; then the left marker turns it.
  p->setPosition({3.6f, 2, 0});
  EXPECT_EQ(direction(), -1);
  p->setPosition({0, 2, 0});
  EXPECT_EQ(direction(), -1);
  p->setPosition({-3.6f, 2, 0});
  EXPECT_EQ(direction(), 1);
  // Going right, it meets the left marker again: still right.
  p->setPosition({0, 2, 0});
  EXPECT_EQ(direction(), 1);
  p->setPosition({-3.6f, 2, 0});
  EXPECT_EQ(direction(), 1);
}

TEST_F(MovingPlatform, CarriesThePickupsAndCoinsPlacedOnIt) {
  eng::GameObject* p = place({0, 2, 0});
  eng::GameObject* coins = run.e.spawn(game::templates::moedas(), {0, 2.54f, 0});
  coins->setParent(p);
  eng::GameObject* pickup = run.e.spawn(game::templates::trampoline(), {0, 2.54f, 0});
  pickup->setParent(p);
  run.steps(40);
  ASSERT_LT(p->position().x, -1.5f);
  for (eng::GameObject* rider : {coins, pickup}) {
    EXPECT_NEAR(rider->position().x, p->position().x, 1e-3f);
    EXPECT_NEAR(rider->position().y, 2.54f, 1e-3f);
  }
}

}  // namespace
