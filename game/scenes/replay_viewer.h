#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/replay/side_run.h"

#include "platform/audio/sound_source.h"
#include "platform/core/ref.h"
#include "platform/core/vec.h"

namespace eng {
class Engine;
class GameObject;
}

namespace game {

// The replay viewer's screen over the engine's current scene, playing `run` (whose bytes
// the race button races); see game/replay/viewer.h.
void buildReplayViewer(eng::Engine& engine, std::unique_ptr<replay::SideRun> run, std::vector<std::uint8_t> bytes);

// A leaderboard row's round play button at `at` in `row`, showing the replay at `path`.
void replayButton(eng::GameObject& row, const std::string& path, eng::Vec2 at, float size, eng::Ref<eng::SoundSource> click);

}  // namespace game
