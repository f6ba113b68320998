#pragma once
#include "platform/core/engine.h"

namespace game {

// The rubies shop "LojaRubis": the rubies panel as a screen of its own; its back and
// close buttons step back to the skin shop.
void buildLojaRubis(eng::Engine& engine);

}  // namespace game
