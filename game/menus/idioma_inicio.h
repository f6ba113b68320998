#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The start menu's captions, in the language of "Idioma" on every frame, so a tap on a
// flag shows at once.
class IdiomaInicio : public eng::Component {
 public:
  int idiomaSelecionado = 0;
  eng::Ref<eng::Label> musica;     // configured, as every label below
  eng::Ref<eng::Label> efeitos;
  eng::Ref<eng::Label> confg;
  eng::Ref<eng::Label> controles;
  eng::Ref<eng::Label> idioma;
  eng::Ref<eng::Label> Redes;

  void update() override;
};

}  // namespace game
