#pragma once
#include "platform/core/vec.h"

namespace eng {

// The reference view every layout is made for: a portrait phone screen in pixels,
// (0, 0) at the lower-left corner, y up. Targets of another shape show it letterboxed.
inline constexpr Vec2 kCanvasSize{1080, 1920};

}  // namespace eng
