#include "game/menus/aviso_save.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "game/scenes/menu_scene.h"
#include "game/state/moedas_script.h"
#include "game/state/pref_keys.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"
#include "support/disk_stand_in.h"
#include "support/test_engine.h"

namespace {

using testsupport::DiskStep;

// The start menu, with its test-coins button, in one language.
struct StartMenu {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;

  explicit StartMenu(int idioma) {
    e.prefs().setInt(game::prefs::kIdioma, idioma);
    e.scenes().add("Menu", 0, [](eng::Engine& en) { game::buildMenu(en, game::GameSettings{true}); });
    e.loadSceneNow("Menu");
    e.runFrame(1.0f / 60);
  }
  // A save: the test action adds coins and saves the wallet at once.
  void addTestCoins() {
    eng::GameObject* o = e.find(game::menu::kTestCoinsButton);
    ASSERT_TRUE(o);
    const eng::Vec2 at = o->getComponent<eng::UiRect>()->canvasCenter();
    e.renderer().pointerDown(0, at);
    e.renderer().pointerUp(0, at);
    e.runFrame(1.0f / 60);
  }
  // The notice's caption while it shows, "" while it is hidden.
  std::string notice() const {
    eng::GameObject* o = e.find("AvisoSaveTexto");
    auto* l = o ? o->getComponent<eng::Label>() : nullptr;
    return l ? l->text : "";
  }
};

// While the wallet cannot reach the disk the start menu says so, in the player's
// language; the first save that goes through takes the notice away.
TEST(SaveNotice, ShowsWhileSavesFailInEitherLanguage) {
  struct Case {
    const char* what;
    DiskStep step;
    int error;
    int idioma;
    const char* caption;
  };
  const Case cases[] = {
      {"read-only, Portuguese", DiskStep::CreateTemp, EROFS, 0, "Não foi possível salvar. Tentando de novo."},
      {"full, English", DiskStep::Write, ENOSPC, 1, "Saving failed. Trying again."},
  };
  for (const Case& c : cases) {
    StartMenu menu(c.idioma);
    EXPECT_EQ(menu.notice(), "") << c.what;
    {
      testsupport::DiskStandIn disk(testsupport::failEvery(c.step, c.error));
      menu.addTestCoins();
      EXPECT_EQ(menu.notice(), c.caption) << c.what;
      menu.addTestCoins();
      EXPECT_EQ(menu.notice(), c.caption) << c.what;
      EXPECT_EQ(game::MoedasScript::instance->activeCoins.Coins, 20000) << c.what;
    }
    menu.addTestCoins();  // the disk takes saves again
    EXPECT_EQ(menu.notice(), "") << c.what;
  }
}

}  // namespace
