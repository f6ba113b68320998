#pragma once
#include <cstdint>

namespace eng {
class Engine;
}

namespace game::replay {

// A 64-bit hash (FNV-1a) of where a run stands: the frame clock, how many draws the
// random source gave, and every object of the run's scene that takes part in the physics
// (a body or a collider), in creation order: name, tag, shown or not, position and
// rotation bits, a body's velocity bits, a collider's switch. The interface, which follows
// from these and the input, is left out, and so are objects kept across loads (the menu's
// tune player), which belong to whatever came before the run. Two engines that played the same run from the same start agree on
// it bit for bit; anything that went another way shows.
std::uint64_t stateHash(const eng::Engine& engine);

}  // namespace game::replay
