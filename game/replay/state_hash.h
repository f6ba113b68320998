#pragma once
#include <cstdint>

namespace eng {
class Engine;
}

namespace game::replay {

// A 64-bit hash (FNV-1a) of where a run stands: the frame clock, how many draws the
// random source gave, and every object of the run's scene in creation order (name, tag,
// shown or not, position and rotation bits, a body's velocity bits, a collider's
// switch). Objects kept across loads (the menu's tune player) belong to whatever came
// before the run and are left out. Two engines that played the same run from the same start agree on
// it bit for bit; anything that went another way shows.
std::uint64_t stateHash(const eng::Engine& engine);

}  // namespace game::replay
