#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The captions of the three ruby packs, in the language of "Idioma", set once.
class IdiomaRubis : public eng::Component {
 public:
  int IdiomaSelecionado = 0;
  eng::Ref<eng::Label> Rpequeno;
  eng::Ref<eng::Label> Rmedio;
  eng::Ref<eng::Label> Rgrande;

  void start() override;
};

}  // namespace game
