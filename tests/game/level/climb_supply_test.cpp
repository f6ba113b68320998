#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <unordered_set>

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/scenes/feel.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/frame_clock.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation_flags.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

namespace feel = game::feel;
constexpr float kGravity = -feel::kWorldGravity * feel::kPlayerGravityScale;
constexpr float kArrowSpeed = 10;  // what full arrow steering gives
constexpr float kStep = 1.8f;      // the generator's largest step between main platforms

// A player who climbs the way people do: one platform at a time, with the arrows. On
// every bounce it picks the lowest platform above the one it left and steers under it,
// passing over one whose fuse is already burning.
// Enemies are cleared as they come, so the run measures the level alone.
class SlowClimber {
 public:
  explicit SlowClimber(eng::Engine& e) : e_(e) { e_.prefs().setInt(game::prefs::kCont, 1); }

  void beforeFrame() {
    for (eng::GameObject* enemy : e_.findAllWithTag(game::tags::kEnemy)) e_.destroy(enemy);
    eng::GameObject* hero = e_.findWithTag(game::tags::kPlay);
    auto* rb = hero ? hero->getComponent<eng::Rigidbody>() : nullptr;
    if (!rb) return;
    const eng::Vec3 p = hero->position();
    const float vy = rb->velocity().y;
    const float feet = p.y - feel::kPlayerBoxHeight / 2;
    eng::GameObject* target = target_.get();
    // A new bounce, the platform it made for is gone, or it fell past it: pick again.
    const bool missed = target && vy < 0 && feet < topOf(*target) - 0.1f;
    if (!target || (vy > 0 && lastVy_ <= 0) || missed) target = pick(feet, vy);
    lastVy_ = vy;
    target_ = target ? target->ref() : eng::Ref<eng::GameObject>();
    // It keeps clear of the screen edges, which would wrap it round to the other side.
    const float aim = target ? std::clamp(target->position().x, -3.2f, 3.2f) : p.x;
    // Closing most of the gap in one frame and no more, so long frames do not overshoot.
    const float frame = std::max(e_.clock().unscaledDeltaTime(), 1.0f / 60);
    const float gain = std::min(1.5f, 0.8f / (kArrowSpeed * frame));
    e_.input().setAxis("Horizontal", std::clamp((aim - p.x) * gain, -1.0f, 1.0f));
  }

 private:
  static float topOf(const eng::GameObject& plat) { return plat.position().y + feel::kPlatformThickness / 2; }
  static bool burning(const eng::GameObject& o) {
    auto* flags = o.getComponent<eng::AnimationFlags>();
    return flags && flags->get("Explosao");
  }

  // The lowest platform above within reach of this bounce; failing that, the highest one
  // below to fall back on.
  eng::GameObject* pick(float feet, float vy) const {
    const float rise = std::max(vy, 0.0f);
    const float apex = feet + rise * rise / (2 * kGravity);
    eng::GameObject* up = nullptr;
    eng::GameObject* down = nullptr;
    for (const char* tag : {game::tags::kPlat, game::tags::kPlat2})
      for (eng::GameObject* o : e_.findAllWithTag(tag)) {
        if (burning(*o)) continue;  // it will be gone before it is reached
        const float top = topOf(*o);
        if (top >= feet + 0.5f && top <= apex - 0.3f && (!up || top < topOf(*up))) up = o;
        if (top < feet && (!down || top > topOf(*down))) down = o;
      }
    return up ? up : down;
  }

  eng::Engine& e_;
  eng::Ref<eng::GameObject> target_;
  float lastVy_ = 0;
};

struct ClimbReport {
  int height = 0;           // the run's height record
  bool stuck = false;       // no new record for a long time
  bool fell = false;        // the run ended
  float worstGap = 1e9f;    // the least room between the highest platform and the top of the view
  int worstGapAt = 0;       // the height where it was least
  int framesShort = 0;      // frames whose top of the view lacked a platform (see below)
  int setOff = 0;           // exploding platforms it landed on
};

// Climbs the real run scene with the slow climber to `goal` metres, with frame times from
// `frameTime(frame)`.
ClimbReport climb(std::uint64_t seed, int goal, float (*frameTime)(int)) {
  testsupport::TestEngine t(seed);
  eng::Engine& e = t.engine;
  game::registerScenes(e, {});
  EXPECT_TRUE(e.loadSceneNow("Jogo"));
  SlowClimber player(e);
  ClimbReport r;
  float lastRecordAt = 0;
  float camLast = 0, camBefore = 0;  // where the camera stood one and two frames ago
  std::unordered_set<std::uint64_t> lit;
  for (int frame = 0;; ++frame) {
    player.beforeFrame();
    e.runFrame(frameTime(frame));
    eng::GameObject* hero = e.findWithTag(game::tags::kPlay);
    auto* control = hero ? hero->getComponent<game::ControlPlayer>() : nullptr;
    if (!control || control->GameOver) {
      r.fell = true;
      break;
    }
    if (control->topScore > r.height) r.height = control->topScore, lastRecordAt = e.clock().time();
    if (r.height >= goal) break;
    if (e.clock().time() - lastRecordAt > 30) {
      r.stuck = true;
      break;
    }
    const float viewTop = e.renderer().mainCamera()->gameObject().position().y + feel::kCameraHalfHeight;
    float highest = -1e9f;
    for (const char* tag : {game::tags::kPlat, game::tags::kPlat2})
      for (eng::GameObject* o : e.findAllWithTag(tag)) {
        highest = std::max(highest, o->position().y);
        if (auto* flags = o->getComponent<eng::AnimationFlags>(); flags && flags->get("Explosao"))
          lit.insert(std::bit_cast<std::uint32_t>(o->position().y));  // no two share a height
      }
    const float gap = highest - viewTop;
    if (gap < r.worstGap) r.worstGap = gap, r.worstGapAt = r.height;
    // Platforms ask for their successors as the view passes them, seeing the camera where
    // the last frame left it, and successors come a step apart: the top of the view shows a
    // platform within a step, less however far the camera rose in the last two frames.
    const float camY = viewTop - feel::kCameraHalfHeight;
    if (frame >= 2 && gap < -kStep - std::max(0.0f, camY - camBefore)) ++r.framesShort;
    camBefore = camLast;
    camLast = camY;
  }
  r.setOff = static_cast<int>(lit.size());
  return r;
}

std::string describe(const ClimbReport& r) {
  char text[240];
  std::snprintf(text, sizeof text,
                "reached %d m%s%s through %d exploding platforms; least room above the view %.2f m (at %d m); "
                "%d frames short",
                r.height, r.stuck ? ", stuck" : "", r.fell ? ", fell" : "", r.setOff, r.worstGap, r.worstGapAt,
                r.framesShort);
  return text;
}

constexpr int kGoal = 2000;
constexpr float kSlowestFrame = eng::FrameClock::kMaxStepsPerFrame * eng::FrameClock::kFixedStep;

struct Pace {
  const char* name;
  float (*frameTime)(int frame);
};

void PrintTo(const Pace& p, std::ostream* os) { *os << p.name; }

class ClimbSupply : public ::testing::TestWithParam<Pace> {};

TEST_P(ClimbSupply, ASlowClimberFindsPlatformsUpToTheTopOfTheView) {
  const Pace& pace = GetParam();
  const ClimbReport r = climb(3, kGoal, pace.frameTime);
  std::printf("%s: %s\n", pace.name, describe(r).c_str());
  EXPECT_GE(r.height, kGoal) << describe(r);
  EXPECT_GT(r.setOff, 20) << describe(r);
  EXPECT_EQ(r.framesShort, 0) << describe(r);
}

INSTANTIATE_TEST_SUITE_P(
    Paces, ClimbSupply,
    ::testing::Values(Pace{"60fps", [](int) { return 1.0f / 60; }}, Pace{"30fps", [](int) { return 1.0f / 30; }},
                      Pace{"20fps", [](int) { return 1.0f / 20; }},
                      // 60 fps with two stalls of the slowest frame about every second and a
                      // half, at varying moments of the bounce.
                      Pace{"stalls",
                           [](int f) { return f % 61 == 60 || f % 97 == 96 ? kSlowestFrame : 1.0f / 60; }}),
    [](const ::testing::TestParamInfo<Pace>& info) { return std::string(info.param.name); });

}  // namespace
