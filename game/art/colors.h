#pragma once
#include "platform/core/vec.h"
#include "platform/render/painter.h"

namespace game::art {

// The one outline colour of every look: a deep plum reads as "dark" on any hue without
// the dead flatness of black.
inline constexpr eng::Color kInk{44, 30, 62, 255};
inline constexpr eng::Color kWhite{255, 255, 255, 255};
inline constexpr eng::Color kClear{255, 255, 255, 0};

inline constexpr eng::Color rgb(unsigned hex, unsigned char a = 255) {
  return {static_cast<unsigned char>(hex >> 16 & 255), static_cast<unsigned char>(hex >> 8 & 255),
          static_cast<unsigned char>(hex & 255), a};
}

inline eng::Color withAlpha(eng::Color c, unsigned char a) { return {c.r, c.g, c.b, a}; }

// Darkens the way paint does, by multiplying the colour with itself, so a yellow in shade
// turns amber instead of olive; a last touch of black keeps pale colours from staying flat.
inline eng::Color deepen(eng::Color c, float amount) {
  auto sq = [](unsigned char v) { return static_cast<unsigned char>(v * v / 255); };
  return eng::shade(eng::mix(c, {sq(c.r), sq(c.g), sq(c.b), c.a}, amount), -amount * 0.3f);
}

// Drains the hue towards a cool grey of the same lightness: how a defeated thing looks.
inline eng::Color greyed(eng::Color c, float amount = 0.8f) {
  const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  const eng::Color g{static_cast<unsigned char>(l * 0.92f), static_cast<unsigned char>(l * 0.95f),
                     static_cast<unsigned char>(l), c.a};
  return eng::mix(c, g, amount);
}

}  // namespace game::art
