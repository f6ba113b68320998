#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "game/art/banner_band.h"
#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"
#include "game/art/sketch.h"

namespace game::art {

namespace {

constexpr float kTail = 0.55f;  // of the height, each tail's reach into the ribbon

void paintBanner(eng::Painter& p, float w, float h) {
  Sketch k(p, 1);
  const float ow = std::clamp(h * 0.045f, 3.f, 7.f);
  const auto ribbon = rgb(0xF2473F);
  const float tail = h * kTail, drop = h * 0.16f;
  const float bandTop = h * 0.06f, bandH = h * 0.72f;
  k.shadow(ow * 0.4f, ow * 1.2f, ow * 2, 0.3f);
  // The tails sit lower and behind, their notched ends and the dark folds make it a ribbon
  // rather than a button.
  for (float dir : {-1.f, 1.f}) {
    // Room for the shadow (gone 3 ow out, falling 0.4 ow right) past the notched ends.
    const float outer = dir < 0 ? ow * 2.6f + 1 : w - ow * 3.4f - 1;
    const float inner = dir < 0 ? tail * 1.6f : w - tail * 1.6f;
    const float t0 = bandTop + drop, t1 = bandTop + drop + bandH * 0.82f;
    k.polygonS({{inner, t0}, {outer, t0}, {outer - dir * tail * 0.45f, (t0 + t1) * 0.5f}, {outer, t1}, {inner, t1}},
               k.vertical(t0, deepen(ribbon, 0.35f), t1, deepen(ribbon, 0.6f)), ow);
    const float edge = dir < 0 ? tail : w - tail;
    k.polygonS({{edge, bandTop + bandH - ow}, {edge + dir * tail * 0.6f, bandTop + bandH - ow},
                {edge + dir * tail * 0.6f, t1}},
               deepen(ribbon, 0.9f), ow * 0.8f, false);
  }
  k.roundRectS(tail, bandTop, w - 2 * tail, bandH, std::min(bandH * 0.2f, 18.f),
               k.vertical(bandTop, eng::shade(ribbon, 0.25f), bandTop + bandH, deepen(ribbon, 0.25f)), ow);
  k.rect(tail + ow * 2, bandTop + ow * 1.6f, w - 2 * tail - ow * 4, std::max(2.f, h * 0.04f), withAlpha(kWhite, 110));
  k.rect(tail + ow * 2, bandTop + bandH - ow * 2.6f, w - 2 * tail - ow * 4, std::max(2.f, h * 0.025f), withAlpha(deepen(ribbon, 0.6f), 160));
}

}  // namespace

float titleBannerBand(float w, float h) { return std::max(0.f, w - 2 * h * kTail); }

eng::LookPtr titleBanner(int w, int h) {
  const int cw = std::max(w, 64), ch = std::max(h, 32);
  return cachedLook(std::pair{cw, ch}, [cw, ch] {
    return std::make_shared<DrawnLook>(eng::Vec2{static_cast<float>(cw), static_cast<float>(ch)},
                                       [cw, ch](eng::Painter& p, const std::string&) {
                                         paintBanner(p, static_cast<float>(cw), static_cast<float>(ch));
                                       });
  });
}

}  // namespace game::art
