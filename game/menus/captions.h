#pragma once
#include <initializer_list>

#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// One label and its text in both languages.
struct Caption {
  const eng::Ref<eng::Label>& label;
  const char* portugues;
  const char* english;
};

// "Idioma" 0 is Portuguese; any other value English.
void applyCaptions(int idioma, std::initializer_list<Caption> captions);

}  // namespace game
