/*
 * Writes each caption in the chosen language, skipping labels whose reference is empty.
 */
#include "game/menus/captions.h"

#include "platform/render/ui.h"

namespace game {

void applyCaptions(int idioma, std::initializer_list<Caption> captions) {
  for (const Caption& c : captions)
    if (eng::Label* l = c.label.get()) l->text = idioma == 0 ? c.portugues : c.english;
}

}  // namespace game
