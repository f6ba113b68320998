/*
 * Wraps a scene's builder: once the scene is built, the tree under its Canvas is searched for back
 * buttons, and these go to a new VoltarTecla. A scene without a Canvas gets none.
 */
#include "game/scenes/back_key.h"

#include <string>
#include <vector>

#include "game/menus/voltar_tecla.h"
#include "game/scenes/scene_list.h"
#include "platform/render/ui.h"

namespace game {
namespace {

void backButtons(eng::GameObject& o, std::vector<eng::Ref<eng::Button>>& out) {
  // Compared with the text that describes a button's tap, so a change of that wording at the
  // binding must be made here too.
  static const std::string kBack[] = {"MudarCena.VolarC()", std::string("MudarCena.ChangeS(") + scenes::kMenu + ")"};
  if (auto* b = o.getComponent<eng::Button>())
    for (const std::string& a : kBack)
      if (b->action == a) out.push_back(o.refTo(b));
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (eng::GameObject* c = o.child(i)) backButtons(*c, out);
}

}  // namespace

eng::SceneManager::Build withBackKey(eng::SceneManager::Build build) {
  return [build = std::move(build)](eng::Engine& e) {
    build(e);
    eng::GameObject* canvas = e.find("Canvas");
    if (!canvas) return;
    auto& back = e.createObject("TeclaVoltar").addComponent<VoltarTecla>();
    backButtons(*canvas, back.botoes);
  };
}

}  // namespace game
