/*
 * Builds a square icon from two separately painted pictures. The tile holds the sky and the
 * platform; the hero is painted at its own size, resampled down and blended by hand over the
 * tile's pixels. Placements are fractions of the side, so one layout serves every size.
 */
#include "game/art/app_icon.h"

#include <algorithm>
#include <cstdint>

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "platform/render/painter.h"

namespace game::art {

eng::Pixels appIcon(int size, bool fullBleed) {
  const int n = std::max(16, size);
  const float s = static_cast<float>(n);
  eng::Painter tile(n, n);
  const float k = fullBleed ? 0.8f : 1.0f;
  // Scales about the centre: with k = 0.8, 0.22 becomes 0.276 while 0.5 stays put.
  const auto at = [&](float f) { return s * (0.5f + (f - 0.5f) * k); };  // a fraction, drawn scaled
  if (fullBleed) {
    tile.fillRect(0, 0, s, s, eng::Paint::vertical(0, rgb(0x8FD3FF), s, rgb(0xD9F1FF)));
  } else {
    const float m = s * 0.04f, side = s - 2 * m;
    tile.roundedRectStyled(m, m, side, side, side * 0.22f, eng::Paint::vertical(m, rgb(0x8FD3FF), m + side, rgb(0xD9F1FF)),
                           kInk, s * 0.025f, false);
  }
  tile.fillRoundedRect(at(0.22f), at(0.74f), s * 0.56f * k, s * 0.09f * k, s * 0.045f * k,
                       eng::Paint::vertical(at(0.74f), rgb(0xFFD65C), at(0.83f), rgb(0xF2A81D)));

  const eng::LookPtr hero = character(0);
  const eng::Vec2 heroSize = hero->pixelSize();
  eng::Painter figure(static_cast<int>(heroSize.x), static_cast<int>(heroSize.y));
  hero->paint(figure, "");
  // The longer side sets the scale, which keeps the hero's proportions.
  const float fit = s * 0.6f * k / std::max(heroSize.x, heroSize.y);
  const int w = static_cast<int>(heroSize.x * fit), h = static_cast<int>(heroSize.y * fit);
  const eng::Pixels small =
      eng::resample({figure.width(), figure.height(), figure.pixels()}, w, h, eng::Edges::Clamp, false);

  eng::Pixels out{n, n, tile.pixels()};
  // The hero's picture ends at 0.76, just below the platform's top at 0.74, so the two overlap.
  const int x0 = (n - w) / 2, y0 = static_cast<int>(at(0.76f)) - h;
  // Straight-alpha "over", pixel by pixel.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t src = small.argb[static_cast<std::size_t>(y * w + x)];
      std::uint32_t& d = out.argb[static_cast<std::size_t>((y0 + y) * n + x0 + x)];
      const float sa = static_cast<float>(src >> 24) / 255, da = static_cast<float>(d >> 24) / 255;
      const float a = sa + da * (1 - sa);
      // Both pixels are fully transparent here; going on would divide by zero.
      if (a <= 0) continue;
      auto ch = [&](int shift) {
        // Colours are weighted by alpha, then divided by the combined alpha: 200 over 100, both
        // half opaque, gives 125 / 0.75, rounded to 167.
        const float sc = static_cast<float>(src >> shift & 255), dc = static_cast<float>(d >> shift & 255);
        return static_cast<std::uint32_t>(std::clamp((sc * sa + dc * da * (1 - sa)) / a + 0.5f, 0.0f, 255.0f));
      };
      d = static_cast<std::uint32_t>(a * 255 + 0.5f) << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
    }
  return out;
}

}  // namespace game::art
