#pragma once
#include "platform/audio/clip.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game {

// The run's tune takes longer to make than a frame has, so in a window with sound it is
// made beside the game, from when the start menu's own tune is done: a run never waits
// for it, and the first run hardly ever starts before it is there.
void startMakingRunTune();
// The run tune if it is made. Without a sound device (tests, headless runs, where a run
// must go the same way every time) or without threads it is made now.
eng::ClipPtr runTuneIfReady(eng::Engine& e);
// Gives the object's sound source the run tune once made, and plays it if it plays on start.
void joinRunTuneWhenReady(eng::GameObject& o);
// Whether nothing can ever hear a tune: no sound device, and the mix is not recorded.
bool tunesUnheard(eng::Engine& e);
// What plays instead of a tune nobody can hear: a short silence of the tune's name, so the
// plays (and a headless run) go exactly as with the tune, without the time making it takes.
eng::ClipPtr unheardTune(const char* name);

}  // namespace game
