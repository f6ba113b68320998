#pragma once

namespace eng {
class Engine;
}

namespace app {

// When another Altura already saves into this engine's data directory, tells the
// player so (on stderr, and in a message box when playing in a window) and returns
// true: the caller then exits with 2. Two copies saving the same wallet would each
// overwrite the other's coins, and a copy that ran without saving would lose every
// coin earned in it, so the second one does not start at all.
bool refuseSecondInstance(eng::Engine& engine, bool windowed);

}  // namespace app
