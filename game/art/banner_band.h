#pragma once

namespace game::art {

// The width of the flat red band of a titleBanner(w, h), between its tails: the room its
// title has, so a caller can size the title's label to the band rather than the ribbon.
float titleBannerBand(float w, float h);

}  // namespace game::art
