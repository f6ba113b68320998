/*
 * Lists the reachable buttons, then the world board's summary and rows when that screen is found,
 * with the fields of a button separated by spaces. Button positions come from the renderer with y
 * pointing up and are printed with y pointing down.
 */
#include "app/print_ui.h"

#include <cmath>
#include <string>

#include "game/services/placar_online.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"

namespace app {
namespace {

// Keeps each line splittable at spaces.
std::string word(std::string s, const char* none) {
  // The placeholder keeps the number of fields in a line constant.
  if (s.empty()) return none;
  for (char& c : s)
    if (c == ' ' || c == '\t' || c == '\n') c = '_';
  return s;
}

}  // namespace

void printUi(eng::Engine& engine, std::ostream& out) {
  for (const eng::Renderer::ShownButton& b : engine.renderer().reachableButtons()) {
    const long left = std::lround(b.center.x - b.size.x / 2);
    // The top edge is the centre plus half the height, then flipped: a centre y of 1800 and a
    // height of 100 give 1920 - 1850 = 70.
    const long top = std::lround(eng::kCanvasSize.y - (b.center.y + b.size.y / 2));
    out << "button " << word(b.button->gameObject().name(), "-") << ' ' << word(b.button->action, "-") << ' '
        << left << ' ' << top << ' ' << std::lround(b.size.x) << ' ' << std::lround(b.size.y) << '\n';
  }
  // The world board's rows as it shows them.
  if (eng::GameObject* board = engine.find(game::kWorldBoardScreen))
    if (auto* shown = board->getComponent<game::PlacarOnline>()) {
      out << shown->summary() << '\n';
      for (const std::string& line : shown->listed()) out << line << '\n';
    }
}

}  // namespace app
