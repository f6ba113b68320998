#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The labels of a screen that its own localising component leaves alone (button texts,
// titles), in the language of "Idioma": once before the first frame, and on every frame
// where the screen follows the flags at once (the start menu).
class Legendas : public eng::Component {
 public:
  struct Texto {
    eng::Ref<eng::Label> label;
    std::string portugues;
    std::string english;
  };
  std::vector<Texto> textos;  // configured
  bool todoQuadro = false;    // configured: follow the setting on every frame

  void start() override;
  void update() override;

 private:
  void apply();
};

}  // namespace game
