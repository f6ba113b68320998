#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The run's panel captions, in the language of "Idioma" as the run starts.
class IdiomaGame : public eng::Component {
 public:
  int IdiomaSelecionado = 0;
  eng::Ref<eng::Label> pausado;   // configured, as every label below
  eng::Ref<eng::Label> musica;
  eng::Ref<eng::Label> efeitos;
  eng::Ref<eng::Label> anuncio;   // the rewarded-video offer
  eng::Ref<eng::Label> parabens;  // the reward notice
  eng::Ref<eng::Label> controls;

  void start() override;
};

}  // namespace game
