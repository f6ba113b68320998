#include "game/state/ajustes.h"

#include <gtest/gtest.h>

namespace {

using game::ajustes::shapeTilt;
using game::ajustes::unshapeTilt;

TEST(TiltShaping, DeadZoneSwallowsSmallTiltsAndSensitivityScalesTheRest) {
  const struct {
    float raw;
    int sensitivity, deadZone;
    float shaped;
  } cases[] = {
      {0.3f, 0, 0, 0.3f},      // the defaults change nothing
      {-0.5f, 0, 0, -0.5f},
      {0.05f, 0, 2, 0},        // inside a dead zone of 0.08 g
      {0.54f, 0, 2, 0.5f},     // past it the tilt counts from nothing again
      {0.4f, 2, 0, 0.625f},    // 1.25² as sensitive
      {0.9f, 2, 0, 1},         // never past a full tilt
      {-0.8f, -2, 0, -0.512f}, // 1.25⁻² as sensitive
      {1, -2, 4, 0.64f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(shapeTilt(c.raw, c.sensitivity, c.deadZone), c.shaped, 1e-5)
        << c.raw << " " << c.sensitivity << " " << c.deadZone;
    if (c.shaped != 0 && c.shaped != 1) {
      EXPECT_NEAR(unshapeTilt(c.shaped, c.sensitivity, c.deadZone), c.raw, 1e-5) << "inverse of " << c.raw;
    }
  }
}

}  // namespace
