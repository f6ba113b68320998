#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace eng {
class Label;
}

namespace game {

// A setting of a few steps kept in one preference, from `minimo` to `maximo`; a stored
// value outside them reads as 0, the default. Mais and Menos step it (stopping at the
// ends), `valor` shows the step's name from `nomes` (first name for `minimo`).
class Regulador : public eng::Component {
 public:
  std::string chave;               // configured: the preference key
  int minimo = 0, maximo = 0;      // configured
  std::vector<std::string> nomes;  // configured: one per step
  eng::Ref<eng::Label> valor;      // configured

  void update() override;

  void Mais();
  void Menos();

  int atual() const;

 private:
  void set(int value);
};

}  // namespace game
