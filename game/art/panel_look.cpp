#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"
#include "game/art/sketch.h"
#include "platform/render/solid_look.h"

namespace game::art {

namespace {

// The shadow's margin of a panel w x h.
float shadowMargin(float w, float h) { return std::clamp(std::min(w, h) * 0.02f, 6.f, 16.f); }

void paintPanel(eng::Painter& p, float w, float h) {
  Sketch k(p, 1);
  const float ow = std::clamp(std::min(w, h) * 0.012f, 4.f, 8.f);
  const float m = shadowMargin(w, h);
  // The shadow (sigma 0.4 m, so gone 1.2 m out) falls 0.3 m right and 0.9 m down: the
  // card leaves that much room on each side, or the texture's edge cuts the shadow off.
  const float x = m * 0.9f, y = m * 0.5f, bw = w - m * 2.4f, bh = h - m * 2.6f;
  const float r = std::clamp(std::min(bw, bh) * 0.08f, 16.f, 56.f);
  k.shadow(m * 0.3f, m * 0.9f, m * 0.8f, 0.3f);
  k.rimLight(0.5f);
  k.roundRectS(x, y, bw, bh, r, k.vertical(y, rgb(0xFFFDF7), y + bh, rgb(0xFBEFDC)), ow);
  // A recessed inner frame keeps content off the rim, the way a card's printed border does.
  const float in = std::max(ow * 2.5f, r * 0.45f);
  k.roundRect(x + in, y + in, bw - 2 * in, bh - 2 * in, std::max(4.f, r - in * 0.6f), rgb(0xF1E2C8));
  k.roundRect(x + in + 3, y + in + 4, bw - 2 * in - 6, bh - 2 * in - 7, std::max(4.f, r - in * 0.6f - 3),
              k.vertical(y + in, rgb(0xFFF8EC), y + bh - in, rgb(0xFDF3E3)));
}

}  // namespace

PanelAround panelAround(eng::Vec2 content, float rim) {
  // The margin depends on the panel's size, which depends on the margin: it is only
  // clamped and proportional, so twice round settles it.
  float m = shadowMargin(content.x, content.y);
  eng::Vec2 size;
  for (int i = 0; i < 2; ++i) {
    size = content + eng::Vec2{2 * rim + 2.4f * m, 2 * rim + 2.6f * m};
    m = shadowMargin(size.x, size.y);
  }
  size = content + eng::Vec2{2 * rim + 2.4f * m, 2 * rim + 2.6f * m};
  // The card's centre is 0.3 m left of the look's and 0.8 m above it.
  return {size, {0.3f * m, -0.8f * m}};
}

eng::LookPtr panel(int w, int h) {
  const int cw = std::max(w, 32), ch = std::max(h, 32);
  return cachedLook(std::pair{cw, ch}, [cw, ch] {
    return std::make_shared<DrawnLook>(eng::Vec2{static_cast<float>(cw), static_cast<float>(ch)},
                                       [cw, ch](eng::Painter& p, const std::string&) {
                                         paintPanel(p, static_cast<float>(cw), static_cast<float>(ch));
                                       });
  });
}

eng::LookPtr veil() {
  // Between the top and bottom of the card's inner gradient (FFF8EC to FDF3E3).
  static const eng::LookPtr look = std::make_shared<eng::SolidLook>(rgb(0xFEF6E8));
  return look;
}

}  // namespace game::art
