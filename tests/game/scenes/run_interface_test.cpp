#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/run/real_run.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/run_interface.h"
#include "platform/render/ui.h"
#include "support/test_engine.h"

namespace {

namespace ui = game::runui;

// Every interface image under `root`, shown or hidden, with the path that leads to it.
void imagesUnder(eng::GameObject& root, const std::string& path, std::vector<std::pair<std::string, eng::GameObject*>>& out) {
  const std::string here = path + "/" + root.name();
  if (auto* image = root.getComponent<eng::Image>(); image && image->look && !image->look->solidColour())
    out.emplace_back(here, &root);
  for (std::size_t i = 0; i < root.childCount(); ++i)
    if (eng::GameObject* c = root.child(i)) imagesUnder(*c, here, out);
}

// What the screens before a run paint ahead for it is what the run shows as it starts and at
// its end: the same looks, at the sizes they are drawn at. A picture left out (or painted at
// another size) would be painted while the panel is waited for.
TEST(RunLooksAhead, EveryPictureOfTheRunsFirstScreenAndItsGameOverPanelIsPaintedAheadAtItsSize) {
  testsupport::RealRun run;
  const std::vector<eng::LooksAhead::Ahead> ahead = game::runLooksAhead();
  for (const char* root : {ui::kHud, ui::kGameOverPanel}) {
    eng::GameObject* panel = run.find(root);
    ASSERT_NE(panel, nullptr) << root;
    std::vector<std::pair<std::string, eng::GameObject*>> images;
    imagesUnder(*panel, "", images);
    EXPECT_GE(images.size(), 4u) << root;
    for (const auto& [path, o] : images) {
      const eng::LookPtr& look = o->getComponent<eng::Image>()->look;
      const eng::Vec2 size = o->getComponent<eng::UiRect>()->size;
      const bool found = std::any_of(ahead.begin(), ahead.end(), [&](const eng::LooksAhead::Ahead& a) {
        return a.look == look && a.size.x == size.x && a.size.y == size.y;
      });
      EXPECT_TRUE(found) << path << " (" << size.x << " x " << size.y << ")";
    }
  }
}

TEST(RunLooksAhead, TheStartMenuPaintsThemAheadWhenItLeadsToARun) {
  for (const bool withRun : {true, false}) {
    testsupport::TestEngine t;
    t.engine.scenes().add("Menu", 0, [](eng::Engine& en) { game::buildMenu(en, game::GameSettings{false}); });
    if (withRun) t.engine.scenes().add("Jogo", 1, [](eng::Engine&) {});
    ASSERT_TRUE(t.engine.loadSceneNow("Menu"));
    eng::GameObject* canvas = t.engine.find("Canvas");
    ASSERT_NE(canvas, nullptr);
    const auto* ahead = canvas->getComponent<eng::LooksAhead>();
    EXPECT_EQ(ahead != nullptr, withRun);
    if (ahead) {
      EXPECT_EQ(ahead->looks.size(), game::runLooksAhead().size());
    }
  }
}

}  // namespace
