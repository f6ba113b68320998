#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/run/tags.h"
#include "game/scenes/feel.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/storage/prefs.h"

namespace app {
namespace {

constexpr float kGravity = -game::feel::kWorldGravity * game::feel::kPlayerGravityScale;
constexpr float kHalfHeight = game::feel::kPlayerBoxHeight / 2;
constexpr float kPlatformHalfThickness = game::feel::kPlatformThickness / 2;
// How far the character's centre may be off a platform's centre and still land on it.
constexpr float kLandingReach = game::feel::kPlatformWidth / 2 + game::feel::kPlayerBoxWidth / 2 - 0.25f;
constexpr float kArrowSpeed = 10;
constexpr float kTiltSpeed = 30;
constexpr float kEnemyClearance = 1.25f;

// When, falling, the character's feet reach height `top`; negative when they never do.
float timeToFeet(float y, float vy, float top) {
  const float rise = top + kHalfHeight - y;  // how far the centre must be above where it is
  const float disc = vy * vy - 2 * kGravity * rise;
  if (disc < 0) return -1;
  const float t = (vy + std::sqrt(disc)) / kGravity;
  return t;
}

bool isShown(const eng::GameObject* o) { return o && o->activeInHierarchy() && !o->destroyed(); }

}  // namespace

Autoplay::Autoplay(eng::Engine& engine) : engine_(engine) {}

void Autoplay::steer(float desiredVx) {
  eng::Input& in = engine_.input();
  const int mode = engine_.prefs().getInt(game::prefs::kCont);
  if (mode == 1) {
    in.setAxis("Horizontal", std::clamp(desiredVx / kArrowSpeed, -1.0f, 1.0f));
    in.setTiltX(0);
  } else {
    in.setTiltX(std::clamp(desiredVx / kTiltSpeed, -1.0f, 1.0f));
    in.setAxis("Horizontal", 0);
  }
}

bool Autoplay::pathIsClear(eng::Vec2 at, eng::Vec2 v, eng::Vec2 goal, float landTime) const {
  const float speed = engine_.prefs().getInt(game::prefs::kCont) == 1 ? kArrowSpeed : kTiltSpeed;
  for (eng::GameObject* enemy : engine_.findAllWithTag(game::tags::kEnemy)) {
    const eng::Vec3 e = enemy->position();
    auto seen = enemies_.find(enemy);
    const float evx = seen == enemies_.end() ? 0.0f : seen->second.vx;
    // Slightly past landing too: the bounce off the goal rises through whatever hovers there.
    for (int i = 0; i <= 16; ++i) {
      const float t = landTime * static_cast<float>(i) / 12.0f;
      const float dx = goal.x - at.x;
      const float x = at.x + std::clamp(dx, -speed * t, speed * t);
      const float y = i <= 12 ? at.y + v.y * t - 0.5f * kGravity * t * t : goal.y + 15.0f * (t - landTime);
      const float ex = e.x + evx * t;
      if (std::fabs(x - ex) < kEnemyClearance && std::fabs(y - e.y) < kEnemyClearance) return false;
    }
  }
  return true;
}

void Autoplay::watchEnemies() {
  const std::uint64_t frame = engine_.frameCount();
  for (eng::GameObject* enemy : engine_.findAllWithTag(game::tags::kEnemy)) {
    const float x = enemy->position().x;
    auto [it, fresh] = enemies_.try_emplace(enemy, Seen{x, 0, frame});
    if (!fresh && frame > it->second.frame) {
      const float dt = static_cast<float>(frame - it->second.frame) / 60.0f;
      const float vx = (x - it->second.x) / dt;
      // A jump of several metres is a wrap or a reused address, not motion.
      if (std::fabs(vx) < 10) it->second.vx = vx;
      it->second.x = x;
      it->second.frame = frame;
    }
  }
  // Forget what has left the screen so addresses reused by new objects start fresh.
  for (auto it = enemies_.begin(); it != enemies_.end();)
    it = frame - it->second.frame > 2 ? enemies_.erase(it) : std::next(it);
}

void Autoplay::choose(eng::Vec2 at, eng::Vec2 v, bool shielded, bool daring) {
  const eng::Camera* cam = engine_.renderer().mainCamera();
  const float viewBottom = cam ? cam->gameObject().position().y - cam->halfHeight : at.y - 8;
  const float viewTop = cam ? cam->gameObject().position().y + cam->halfHeight : at.y + 8;
  const float speed = engine_.prefs().getInt(game::prefs::kCont) == 1 ? kArrowSpeed : kTiltSpeed;

  float bestScore = -1e9f;
  eng::GameObject* best = nullptr;
  for (const char* tag : {game::tags::kPlat, game::tags::kPlat2}) {
    for (eng::GameObject* p : engine_.findAllWithTag(tag)) {
      const eng::Vec3 pp = p->position();
      if (pp.y < viewBottom || pp.y > viewTop) continue;
      const float top = pp.y + kPlatformHalfThickness;
      if (top > at.y - kHalfHeight + 6.5f) continue;
      const float t = timeToFeet(at.y, v.y, top + 0.2f);  // some room above the top
      if (t <= 0.05f) continue;
      const float need = std::max(0.0f, std::fabs(pp.x - at.x) - kLandingReach + 0.2f);
      if (need > speed * 0.8f * t) continue;
      if (!shielded && !daring && !pathIsClear(at, v, {pp.x, top + kHalfHeight}, t)) continue;
      // Higher is better; a pickup or coins on it add a little; a long reach costs.
      float score = pp.y;
      if (p->childCount() > 0) score += 0.6f;
      score -= need * 0.05f;
      if (score > bestScore) {
        bestScore = score;
        best = p;
      }
    }
  }
  target_ = best ? best->ref() : eng::Ref<eng::GameObject>();
  framesSincePlan_ = 0;
}

void Autoplay::beforeFrame() {
  eng::GameObject* hero = engine_.findWithTag(game::tags::kPlay);
  auto* rb = hero ? hero->getComponent<eng::Rigidbody>() : nullptr;
  if (!rb) {
    steer(0);
    return;
  }
  const eng::Vec3 p = hero->position();
  const eng::Vec2 v = rb->velocity();
  const bool shielded = isShown(hero->child(1));

  // A new plan at each bounce, when the old target is gone, and now and then on the way.
  watchEnemies();
  const bool bounced = v.y > 5 && lastVy_ <= 1;
  eng::GameObject* target = target_.get();
  // After a few seconds without getting any higher, a person takes a chance.
  if (p.y > bestY_ + 0.5f) {
    bestY_ = p.y;
    framesWithoutProgress_ = 0;
  }
  const bool daring = ++framesWithoutProgress_ > 300;
  if (bounced || !isShown(target) || ++framesSincePlan_ > 6) choose(p.xy(), v, shielded, daring);
  lastVy_ = v.y;

  target = target_.get();
  if (!target) {
    steer(-p.x * 2);  // nothing in reach: drift back to the middle
    return;
  }
  const eng::Vec3 tp = target->position();
  const float dx = tp.x - p.x;
  // Aim at the platform's centre, slowing in the last stretch so the bot doesn't overshoot.
  steer(std::clamp(dx * 8.0f, -kTiltSpeed, kTiltSpeed));
}

}  // namespace app
