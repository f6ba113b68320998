#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace eng {
class Label;
}

namespace game {

// The pages of a settings panel: one shown at a time, stepped through by the pager's
// arrows (wrapping round), with "2 / 3" between them.
class PaginasConfig : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> paginas;  // configured: the pages, in order
  eng::Ref<eng::Label> numero;                     // configured: shows which page of how many
  int atual = 0;

  void update() override;

  void Proxima();
  void Anterior();
};

}  // namespace game
