#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// The scenario shop's page switcher: one page of `CenaC` shown at a time.
class ChamarCenario : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> CenaC;  // the pages

  // Button action: shows `Cena` alone; an object not in the list leaves every page hidden.
  void Desativar(eng::GameObject* Cena);
};

}  // namespace game
