#pragma once
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace game {

// A screen between runs built with this gets the back key: it presses the screen's back
// button (the one bound to `MudarCena.VolarC` or to `MudarCena.ChangeS` to "Menu").
eng::SceneManager::Build withBackKey(eng::SceneManager::Build build);

}  // namespace game
