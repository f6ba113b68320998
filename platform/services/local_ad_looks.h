#pragma once
#include "platform/render/look.h"

// What the local advertising service paints on its own screens: the advertiser's art for
// an imaginary soda, and the service's own controls. Sizes in canvas pixels.
namespace eng::adlooks {

LookPtr bannerStrip(int w, int h);
LookPtr can(int w, int h);             // the soda can, standing
LookPtr sky(int w, int h);             // the advert's backdrop: sky with sun rays
LookPtr card(int w, int h, Color top, Color bottom);
LookPtr pill(int w, int h, Color fill);
LookPtr cloud(int w, int h);
LookPtr bubble(int size);
LookPtr closeButton(int size);
LookPtr countdownRing(int size);
LookPtr check(int size);
LookPtr solid(Color c);                // a flat square to stretch over an area

inline constexpr Color kInk{44, 30, 62, 255};
inline constexpr Color kSodaTeal{38, 196, 182, 255};
inline constexpr Color kSodaPink{255, 93, 143, 255};
inline constexpr Color kTagYellow{255, 210, 63, 255};

}  // namespace eng::adlooks
