#pragma once

// The tuning of the climb. With gravity 10 x 2.8 = 28 m/s² and a mass of 1 kg, the bounce
// impulse of 15 gives 15 m/s and a rise of 15² / (2·28) ≈ 4.0 m (apex after 0.54 s); the
// 20 off a strong platform gives about 7.1 m. Main platforms are at most 1.8 m apart, so
// the next one is always within reach, with time to steer 5 m sideways at arrow speed.
namespace game::feel {
inline constexpr float kWorldGravity = -10.0f;
inline constexpr float kPlayerGravityScale = 2.8f;
inline constexpr float kPlayerMass = 1.0f;
inline constexpr float kCameraHalfHeight = 8.0f;
inline constexpr float kPlatformWidth = 1.6f;
inline constexpr float kPlatformThickness = 0.3f;
inline constexpr float kPlayerBoxWidth = 0.8f;
inline constexpr float kPlayerBoxHeight = 0.9f;
// The start: the character stands over a fixed platform; the first generated one is a
// step above it.
inline constexpr float kStartPlatformY = -6.0f;
inline constexpr float kPlayerStartY = -5.0f;
// A held steering key tilts like a phone leant about 24 degrees: 0.4 g, 12 m/s sideways.
inline constexpr float kKeyboardTilt = 0.4f;
}  // namespace game::feel
