#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The missions screen's captions, in the language of "Idioma", set once before the
// first frame.
class IdiomaMissi : public eng::Component {
 public:
  int IdiomaSelecionado = 0;
  eng::Ref<eng::Label> missoes;
  eng::Ref<eng::Label> m0;
  eng::Ref<eng::Label> m1;
  eng::Ref<eng::Label> m2;
  eng::Ref<eng::Label> m3;
  eng::Ref<eng::Label> m4;
  eng::Ref<eng::Label> m5;

  void start() override;
};

}  // namespace game
