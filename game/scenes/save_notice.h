#pragma once

namespace eng {
class GameObject;
}

namespace game {

// The notice that saving fails, on the start menu's canvas between the card and the
// play button; hidden while saves go through.
void buildAvisoSave(eng::GameObject& canvas);

}  // namespace game
