/*
 * Supplies rendering tests with looks that paint flat, easily told colours and with a fixture that
 * draws them into an offscreen target. A test places objects with sprite(), runs frames on the
 * engine, then reads colours back through worldPixel() and compares them using near(). Since a
 * look fills its area with one or two plain colours, a single sampled pixel tells which sprite,
 * half or variant was drawn there.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/animation_flags.h"
#include "platform/render/camera.h"
#include "platform/render/look.h"
#include "platform/render/painter.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "support/test_engine.h"

namespace rendertest {

// One colour all over.
struct FlatLook : eng::Look {
  eng::Color color;
  explicit FlatLook(eng::Color c) : color(c) {}
  eng::Vec2 pixelSize() const override { return {16, 16}; }
  void paint(eng::Painter& p, const std::string&) const override { p.clear(color); }
};

// The left half one colour and the right half another: shows mirroring, turning and tiling.
struct SplitLook : eng::Look {
  eng::Color left, right;
  SplitLook(eng::Color l, eng::Color r) : left(l), right(r) {}
  eng::Vec2 pixelSize() const override { return {16, 16}; }
  void paint(eng::Painter& p, const std::string&) const override {
    p.clear(left);
    p.fillRect(8, 0, 8, 16, right);
  }
};

// Red normally, blue while the "Squash" flag is on; counts its paintings.
struct FlagLook : eng::Look {
  // Counts paintings by frame name. It is mutable because paint() is const, and it lets a test
  // tell a reused picture from one painted again.
  mutable std::map<std::string, int> paints;
  eng::Vec2 pixelSize() const override { return {8, 8}; }
  std::string frame(const eng::AnimationFlags* flags) const override {
    // An object without flags counts as having the flag off. The returned name is the one that
    // paint() compares and counts.
    return flags && flags->get("Squash") ? "squash" : "";
  }
  void paint(eng::Painter& p, const std::string& frame) const override {
    ++paints[frame];
    p.clear(frame == "squash" ? eng::Color{0, 0, 255, 255} : eng::Color{255, 0, 0, 255});
  }
  int totalPaints() const {
    int n = 0;
    for (auto& [f, k] : paints) n += k;
    return n;
  }
};

inline constexpr eng::Color kRed{230, 40, 40, 255};
inline constexpr eng::Color kBlue{40, 60, 230, 255};
inline constexpr eng::Color kGreen{40, 200, 60, 255};
inline constexpr eng::Color kYellow{240, 220, 40, 255};
inline constexpr eng::Color kSky{20, 30, 40, 255};

inline bool near(eng::Color a, eng::Color b, int tolerance = 3) {
  auto d = [](int x, int y) { return std::abs(x - y); };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}

inline std::string str(eng::Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

// A 540x960 offscreen target (half the canvas) with a camera at the origin seeing
// 9 x 16 world units, so one world unit is 60 pixels.
struct RenderFixture : ::testing::Test {
  testsupport::TestEngine t;
  // These references are bound in declaration order, so t has to stay first and renderer after e.
  eng::Engine& e = t.engine;
  eng::Renderer& renderer = e.renderer();
  eng::Camera* camera = nullptr;

  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so tests can use camera without a
    // null check.
    ASSERT_TRUE(renderer.useOffscreen(540, 960));
    camera = &e.createObject("Main Camera").addComponent<eng::Camera>();
    camera->background = kSky;
  }

  eng::Sprite& sprite(eng::LookPtr look, eng::Vec3 at, eng::Vec2 size = {2, 2}, int order = 0) {
    eng::GameObject& o = e.createObject("Sprite");
    o.setPosition(at);
    auto& s = o.addComponent<eng::Sprite>();
    s.look = std::move(look);
    s.size = size;
    s.sortingOrder = order;
    return s;
  }

  // Counts from the middle of the view, pixel (270, 480), with y upwards: (1, 2) reads pixel (330,
  // 360). This equals a world position only while the camera is at the origin.
  eng::Color worldPixel(float x, float y) const {
    return renderer.pixelAt(static_cast<int>(270 + x * 60), static_cast<int>(480 - y * 60));
  }
};

}  // namespace rendertest
