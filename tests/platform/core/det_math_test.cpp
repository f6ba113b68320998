#include "platform/core/det_math.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Within one float unit of the double-precision library's value, over every range a
// game angle comes from (a planet turns on without bound).
TEST(DetMath, SineAndCosineAreWithinAUnitOfTheTrueValue) {
  for (float x = -20000.0f; x <= 20000.0f; x += 0.37f) {
    for (const float a : {x, x * 1e-3f, x * 1e-6f}) {
      const double s = std::sin(static_cast<double>(a)), c = std::cos(static_cast<double>(a));
      const float ds = eng::det::sin(a), dc = eng::det::cos(a);
      EXPECT_LE(std::fabs(ds - s), std::nextafter(static_cast<float>(std::fabs(s)), 2.0f) - std::fabs(static_cast<float>(s)) + 1e-30)
          << a;
      EXPECT_LE(std::fabs(dc - c), std::nextafter(static_cast<float>(std::fabs(c)), 2.0f) - std::fabs(static_cast<float>(c)) + 1e-30)
          << a;
      if (::testing::Test::HasFailure()) return;
    }
  }
}

struct Exact {
  float x, s, c;
};

TEST(DetMath, ExactPointsAreExact) {
  for (const Exact& e : {Exact{0.0f, 0.0f, 1.0f}, Exact{-0.0f, -0.0f, 1.0f}}) {
    EXPECT_EQ(bits(eng::det::sin(e.x)), bits(e.s)) << e.x;
    EXPECT_EQ(bits(eng::det::cos(e.x)), bits(e.c)) << e.x;
  }
  EXPECT_TRUE(std::isnan(eng::det::sin(INFINITY)));
  EXPECT_TRUE(std::isnan(eng::det::cos(NAN)));
}

// The same numbers in every build: a few values pinned to their bits (the browser build
// runs this too, through its replays' hashes).
TEST(DetMath, ValuesArePinnedToTheirBits) {
  struct Pin {
    float x;
    std::uint32_t s, c;
  };
  for (const Pin& p : {Pin{0.5f, 0x3ef57744u, 0x3f60a940u}, Pin{1.0f, 0x3f576aa4u, 0x3f0a5140u},
                       Pin{-2.5f, 0xbf193578u, 0xbf4d17bfu}, Pin{100.0f, 0xbf01a12eu, 0x3f5cc0eeu}}) {
    EXPECT_EQ(bits(eng::det::sin(p.x)), p.s) << p.x;
    EXPECT_EQ(bits(eng::det::cos(p.x)), p.c) << p.x;
  }
}

// Box2D turns bodies and shapes with the C library's sinf and cosf (sincosf where the
// compiler joins them): in every program linking the simulation they are ours, Box2D's
// own copy included.
TEST(DetMath, Box2DRotatesWithOurSineAndCosine) {
  for (const float a : {0.3f, 1.7f, -2.9f, 123.456f}) {
    const b2Rot q(a);
    EXPECT_EQ(bits(q.s), bits(eng::det::sin(a))) << a;
    EXPECT_EQ(bits(q.c), bits(eng::det::cos(a))) << a;
    b2BodyDef def;
    def.angle = a;
    b2World world(b2Vec2(0, 0));
    b2Body* body = world.CreateBody(&def);
    world.Step(0.02f, 1, 1);  // inside Debian's library
    const b2Transform& t = body->GetTransform();
    EXPECT_EQ(bits(t.q.s), bits(eng::det::sin(a))) << a;
    EXPECT_EQ(bits(t.q.c), bits(eng::det::cos(a))) << a;
    EXPECT_EQ(bits(sinf(a)), bits(eng::det::sin(a))) << a;
  }
}

}  // namespace
