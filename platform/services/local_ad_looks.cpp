/*
 * Describes the advert's art and controls as drawing functions and hands them out as shared looks.
 * The public functions each pass a key, a size and a drawing to cached(), which returns the look
 * already stored for that key and size or wraps the drawing in a new Painted. Nothing is drawn at
 * that point: the drawing runs when paint() is called on the look. It outlives the call that made
 * it, so sizes and colours are captured by value.
 */
#include "platform/services/local_ad_looks.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/render/painter.h"

namespace eng::adlooks {
namespace {

class Painted final : public Look {
 public:
  Painted(Vec2 size, std::function<void(Painter&)> draw) : size_(size), draw_(std::move(draw)) {}
  Vec2 pixelSize() const override { return size_; }
  void paint(Painter& p, const std::string&) const override { draw_(p); }

 private:
  Vec2 size_;
  std::function<void(Painter&)> draw_;
};

// One look per kind and size, so each is painted once however often a screen opens.
LookPtr cached(const std::string& key, Vec2 size, std::function<void(Painter&)> draw) {
  // The lock covers the lookup and the insert together, so two threads asking for the same look
  // get one object. Entries are not removed: the map grows with each new key and size.
  static std::mutex mutex;
  static std::map<std::string, LookPtr> looks;
  std::lock_guard lock(mutex);
  auto& slot = looks[key + "/" + std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y))];
  // Only the first drawing for a slot is kept and later ones are dropped, so a colour that changes
  // the picture has to be part of the key. A bubble of 40 is stored under "bubble/40x40".
  if (!slot) slot = std::make_shared<Painted>(size, std::move(draw));
  return slot;
}

Vec2 sz(int w, int h) { return {static_cast<float>(w), static_cast<float>(h)}; }

constexpr Color kWhite{255, 255, 255, 255};

void drawCloud(Painter& p, float x, float y, float w, float h, Color c) {
  p.fillEllipse(x + w * 0.30f, y + h * 0.62f, w * 0.26f, h * 0.34f, c);
  p.fillEllipse(x + w * 0.52f, y + h * 0.42f, w * 0.26f, h * 0.40f, c);
  p.fillEllipse(x + w * 0.74f, y + h * 0.62f, w * 0.22f, h * 0.30f, c);
  p.fillRoundedRect(x + w * 0.08f, y + h * 0.55f, w * 0.84f, h * 0.40f, h * 0.2f, c);
}

void drawCan(Painter& p, float w, float h) {
  // The outline grows with the can but never goes below 3: a can 84 wide would get 2.1 and takes
  // 3, one 380 wide gets 9.5.
  const float ow = std::max(3.f, w * 0.025f);
  const float x = w * 0.12f, bw = w * 0.76f, top = h * 0.06f, bh = h * 0.86f;
  // Lid and body, lit from the top left like everything else on screen.
  p.roundedRectStyled(x, top + bh * 0.06f, bw, bh * 0.94f, bw * 0.16f,
                      Paint::linear({x, 0}, shade(kSodaTeal, 0.25f), {x + bw, 0}, shade(kSodaTeal, -0.2f)), kInk, ow);
  // Drawn after the body because the two overlap: the body starts at 0.06 of the height and the
  // lid reaches down to 0.1.
  p.roundedRectStyled(x + bw * 0.08f, top, bw * 0.84f, bh * 0.1f, bw * 0.05f,
                      Paint::vertical(top, Color{236, 240, 245, 255}, top + bh * 0.1f, Color{170, 180, 196, 255}), kInk,
                      ow * 0.8f, false);
  // The label: a pink band with a white cloud, the soda's mark.
  const float by = top + bh * 0.36f, bandH = bh * 0.34f;
  // Inset by the outline's width on both sides, so the band does not paint over the can's dark
  // edge.
  p.fillRect(x + ow, by, bw - 2 * ow, bandH, kSodaPink);
  drawCloud(p, x + bw * 0.16f, by + bandH * 0.12f, bw * 0.68f, bandH * 0.72f, kWhite);
  // A highlight stripe down the left.
  p.fillRoundedRect(x + bw * 0.12f, top + bh * 0.16f, bw * 0.07f, bh * 0.66f, bw * 0.035f, Color{255, 255, 255, 110});
}

}  // namespace

LookPtr bannerStrip(int w, int h) {
  return cached("banner", sz(w, h), [w, h](Painter& p) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.roundedRectStyled(4, 4, fw - 10, fh - 12, fh * 0.22f,
                        Paint::vertical(0, Color{255, 255, 255, 255}, fh, Color{226, 246, 243, 255}), kInk, 4);
    // Bubbles along the right, behind the button.
    for (int i = 0; i < 6; ++i) {
      // The remainder scatters the heights without a random source, so each paint gives the same
      // picture: i from 0 to 5 yields 0, 7, 4, 1, 8, 5, which puts the centres between 0.25 and
      // 0.65 of the height.
      const float cx = fw * (0.60f + 0.06f * i), cy = fh * (0.25f + 0.5f * ((i * 37) % 10) / 10.f);
      p.ring(cx, cy, fh * 0.06f + i % 3 * 2.f, 3, Color{38, 196, 182, 90});
    }
  });
}

LookPtr can(int w, int h) {
  return cached("can", sz(w, h), [w, h](Painter& p) { drawCan(p, static_cast<float>(w), static_cast<float>(h)); });
}

LookPtr sky(int w, int h) {
  return cached("sky", sz(w, h), [w, h](Painter& p) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.fillRect(0, 0, fw, fh, Paint::vertical(0, Color{120, 214, 255, 255}, fh, Color{255, 224, 240, 255}));
    // Sun rays from behind the can's place.
    const Vec2 c{fw * 0.5f, fh * 0.48f};
    for (int i = 0; i < 12; ++i) {
      // A ray starts every 30 degrees and is 0.22 radians wide, about 12.6 degrees, which leaves a
      // gap of about 17.4 before the next.
      const float a0 = (i * 30.f) * 3.14159265f / 180.f, a1 = a0 + 0.22f;
      // The longer side is enough to carry the rays past the corners: at 880 by 1060 they are 1060
      // long, while the farthest corner is about 705 away.
      const float r = std::max(fw, fh);
      p.fillPolygon({c, {c.x + std::cos(a0) * r, c.y + std::sin(a0) * r}, {c.x + std::cos(a1) * r, c.y + std::sin(a1) * r}},
                    Color{255, 255, 255, 60});
    }
    // Painted over the rays, so the point where they meet is covered.
    p.fillCircle(c.x, c.y, fw * 0.26f, Color{255, 246, 196, 200});
    drawCloud(p, fw * 0.02f, fh * 0.80f, fw * 0.5f, fh * 0.16f, Color{255, 255, 255, 235});
    drawCloud(p, fw * 0.52f, fh * 0.84f, fw * 0.46f, fh * 0.14f, Color{255, 255, 255, 235});
  });
}

LookPtr card(int w, int h, Color top, Color bottom) {
  const std::string key = "card" + std::to_string(top.r) + "," + std::to_string(top.g) + "," + std::to_string(top.b) +
                          "," + std::to_string(bottom.r) + "," + std::to_string(bottom.g) + "," +
                          std::to_string(bottom.b) + "," + std::to_string(top.a);
  return cached(key, sz(w, h), [w, h, top, bottom](Painter& p) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The corner radius follows the shorter side up to a limit: 820 by 520 would give 93.6 and
    // gets 48.
    const float r = std::min(48.f, std::min(fw, fh) * 0.18f);
    p.roundedRectStyled(4, 4, fw - 12, fh - 14, r, Paint::vertical(0, top, fh, bottom), kInk, 5);
  });
}

LookPtr pill(int w, int h, Color fill) {
  // The fill is in the key because pills of one size come in several colours, such as the lit and
  // unlit progress pips of the video.
  const std::string key = "pill" + std::to_string(fill.r) + "," + std::to_string(fill.g) + "," + std::to_string(fill.b);
  return cached(key, sz(w, h), [w, h, fill](Painter& p) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // A radius of half the drawn height makes the ends full half circles: a 44 by 34 pill is drawn
    // 35 by 24 with radius 12.
    p.roundedRectStyled(3, 3, fw - 9, fh - 10, (fh - 10) / 2, Paint::lit(0, 0, fw, fh, fill), kInk, 4);
  });
}

LookPtr cloud(int w, int h) {
  return cached("cloud", sz(w, h), [w, h](Painter& p) {
    drawCloud(p, 0, 0, static_cast<float>(w), static_cast<float>(h), Color{255, 255, 255, 240});
  });
}

LookPtr bubble(int size) {
  return cached("bubble", sz(size, size), [size](Painter& p) {
    const float s = static_cast<float>(size);
    p.fillCircle(s / 2, s / 2, s * 0.44f, Color{255, 255, 255, 70});
    p.ring(s / 2, s / 2, s * 0.42f, std::max(2.f, s * 0.07f), Color{255, 255, 255, 220});
    p.fillCircle(s * 0.36f, s * 0.34f, s * 0.1f, Color{255, 255, 255, 230});
  });
}

LookPtr closeButton(int size) {
  return cached("close", sz(size, size), [size](Painter& p) {
    const float s = static_cast<float>(size), c = s / 2;
    p.circleStyled(c, c, s * 0.42f, Color{250, 250, 252, 255}, kInk, std::max(3.f, s * 0.05f));
    const float a = s * 0.17f, wdt = s * 0.1f;
    p.line({c - a, c - a}, {c + a, c + a}, wdt, kInk);
    p.line({c - a, c + a}, {c + a, c - a}, wdt, kInk);
  });
}

LookPtr countdownRing(int size) {
  return cached("ring", sz(size, size), [size](Painter& p) {
    const float s = static_cast<float>(size), c = s / 2;
    // Only the dark disc and a closed ring; the figure that counts down is a separate label laid
    // over it.
    p.fillCircle(c, c, s * 0.42f, Color{44, 30, 62, 170});
    p.ring(c, c, s * 0.38f, s * 0.06f, Color{255, 255, 255, 230});
  });
}

LookPtr check(int size) {
  return cached("check", sz(size, size), [size](Painter& p) {
    const float s = static_cast<float>(size), c = s / 2;
    p.circleStyled(c, c, s * 0.44f, Paint::lit(0, 0, s, s, Color{46, 204, 113, 255}), kInk, std::max(3.f, s * 0.045f));
    // Both strokes share the point at 0.45, 0.66, where the tick bends.
    p.line({s * 0.3f, s * 0.52f}, {s * 0.45f, s * 0.66f}, s * 0.1f, kWhite);
    p.line({s * 0.45f, s * 0.66f}, {s * 0.72f, s * 0.36f}, s * 0.1f, kWhite);
  });
}

LookPtr solid(Color c) {
  const std::string key = "solid" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                          std::to_string(c.a);
  // The size is fixed, so the colour alone tells these apart, alpha included: veils differ in how
  // much they let through.
  return cached(key, {16, 16}, [c](Painter& p) { p.fillRect(0, 0, 16, 16, c); });
}

}  // namespace eng::adlooks
