/*
 * Paints square badges for four social networks, each a rounded tile with a mark built from plain
 * shapes. The drawing functions share a 100 x 100 space and know nothing of the final size.
 * socialBadge picks one of them by network and scales that space to the size asked for, going
 * through a cache keyed on both.
 */
#include "game/art/social_looks.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/geometry.h"
#include "game/art/look_cache.h"
#include "game/art/sketch.h"

namespace game::art {
namespace {

constexpr float kOw = 5;

// A quaver with a cyan and a pink echo, offset as a glitch.
void tiktok(Sketch& k) {
  k.roundRectS(8, 8, 84, 84, 20, k.lit(rgb(0x1B1426), 8, 8, 84, 84, 0.2f, 0.1f), kOw);
  // The offset moves the whole note, so its parts stay joined: the head's right edge, 44 + 12,
  // falls on the stem's centre line at 56.
  const auto mark = [&](float dx, float dy, eng::Color c) {
    k.line({56 + dx, 24 + dy}, {56 + dx, 64 + dy}, 9, c);
    k.circle(44 + dx, 66 + dy, 12, c);
    k.arc(68 + dx, 24 + dy, 12, 8, 180, 270, c);
  };
  // Order matters: the white note goes last and covers the echoes except where they stick out.
  mark(-3, -2, rgb(0x25F4EE));
  mark(3, 2, rgb(0xFE2C55));
  mark(0, 0, kWhite);
  k.circle(44, 66, 5, rgb(0x1B1426));
}

// A camera outline with a lens and a flash dot on the warm gradient.
void instagram(Sketch& k) {
  k.roundRectS(8, 8, 84, 84, 22, k.linear({8, 92}, rgb(0xFEC53A), {92, 8}, rgb(0xB62ECF)), kOw);
  k.polygon(roundedRectPoints(24, 24, 52, 52, 15), kWhite);
  // Painted over the white square, this leaves a frame 7 units thick (31 - 24).
  k.polygon(roundedRectPoints(31, 31, 38, 38, 10), k.linear({24, 76}, rgb(0xF4743B), {76, 24}, rgb(0xD0338F)));
  k.ring(50, 50, 11, 7, kWhite);
  k.circle(66, 34, 4, kWhite);
}

// A round bird: body, head, wing and a short beak.
void twitter(Sketch& k) {
  k.roundRectS(8, 8, 84, 84, 22, k.lit(rgb(0x1DA1F2), 8, 8, 84, 84), kOw);
  k.ellipse(48, 56, 24, 17, kWhite);
  k.circle(64, 40, 12, kWhite);
  k.polygon({{72, 34}, {84, 31}, {75, 41}}, kWhite);
  k.polygon({{26, 44}, {44, 50}, {30, 60}}, kWhite);
  k.polygon({{30, 64}, {52, 70}, {22, 72}}, kWhite);
  k.circle(67, 38, 2.5f, rgb(0x1DA1F2));
}

// The red rounded screen with the white play triangle.
void youtube(Sketch& k) {
  k.roundRectS(8, 8, 84, 84, 22, k.lit(kWhite, 8, 8, 84, 84, 0.0f, 0.08f), kOw);
  k.roundRect(16, 28, 68, 44, 14, k.lit(rgb(0xFF2A2A), 16, 28, 68, 44));
  k.polygon(roundCorners({{43, 38}, {62, 50}, {43, 62}}, 3), kWhite);
}

}  // namespace

eng::LookPtr socialBadge(Network network, int size) {
  // Zero, negative and small sizes become 32 before the key is made, so they share one entry.
  const int s = std::max(size, 32);
  return cachedLook(std::tuple{network, s}, [network, s] {
    return std::make_shared<DrawnLook>(eng::Vec2{static_cast<float>(s), static_cast<float>(s)},
                                       [network, s](eng::Painter& p, const std::string&) {
                                         // At size 32 the scale is 0.32, making the 84-unit tile
                                         // about 27 wide.
                                         Sketch k(p, static_cast<float>(s) / 100.f);
                                         switch (network) {
                                           case Network::TikTok: return tiktok(k);
                                           case Network::Instagram: return instagram(k);
                                           case Network::Twitter: return twitter(k);
                                           case Network::YouTube: return youtube(k);
                                         }
                                       });
  });
}

}  // namespace game::art
