#pragma once
#include "platform/render/look.h"

namespace game::art {

enum class Network { TikTok, Instagram, Twitter, YouTube };

// The network's badge in its own colours: a rounded tile with the network's mark.
eng::LookPtr socialBadge(Network network, int size);

}  // namespace game::art
