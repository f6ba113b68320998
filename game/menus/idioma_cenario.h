#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The scenario shop's captions, in the language of "Idioma", set once before the first
// frame: the names of the four themes and the first four play buttons.
class IdiomaCenario : public eng::Component {
 public:
  int IdiomaSelecionado = 0;
  eng::Ref<eng::Label> Ceu;
  eng::Ref<eng::Label> Flo;
  eng::Ref<eng::Label> Spa;
  eng::Ref<eng::Label> Mar;
  std::vector<eng::Ref<eng::Label>> Jogar;  // elements past 3 keep their configured text

  void start() override;
};

}  // namespace game
