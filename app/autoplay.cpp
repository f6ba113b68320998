#include "app/autoplay.h"

#include <algorithm>
#include <cmath>

#include "game/run/tags.h"
#include "game/scenes/feel.h"
#include "game/state/ajustes.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation_flags.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace app {
namespace {

namespace feel = game::feel;

// The game's motion, as a player learns it.
constexpr float kStep = 0.02f;  // physics runs at 50 steps a second
constexpr float kGravity = -feel::kWorldGravity * feel::kPlayerGravityScale;
constexpr float kHalfHeight = feel::kPlayerBoxHeight / 2;
constexpr float kTiltSpeed = 30;
constexpr float kArrowSpeed = 10;
constexpr float kBounce = 15, kStrongBounce = 20, kBoosterKick = 20;
// The character lands while any part of its box is over the slab.
constexpr float kLandReach = feel::kPlatformWidth / 2 + feel::kPlayerBoxWidth / 2;
// Box2D stops a falling box a skin above a slab and lets one sunk deeper than this through.
constexpr float kSkin = 0.01f, kSunk = 0.015f;
// The carried booster reaches a little below the feet and meets the slab first.
constexpr float kBoosterBelowFeet = 0.05f;
// Tilt steering stops the character here, but the edge areas it touches first wrap it
// round to the other side (a step after it touches them).
constexpr float kMinX = -4.1f, kMaxX = 3.98f;
constexpr float kWrapLeftAt = -4.0f, kWrapLeftTo = 3.13f;
constexpr float kWrapRightAt = 3.9f, kWrapRightTo = -2.9f;
// Everything that patrols turns back when its edge reaches this far from the middle.
constexpr float kTurnEdge = 4.18f;
constexpr float kUsualPatrolSpeed = 2;
constexpr float kFuse = 2;  // a burning platform lasts this long
constexpr float kBulletSpeed = 50, kBulletReach = 5;
constexpr float kShieldTime = 12;
// The part of the character an enemy kills through, and the part of an enemy that kills
// in proportion to its drawn width (box or round eye alike).
constexpr float kBodyHalfW = 0.35f, kBodyHalfH = 0.425f;
constexpr float kEnemyHalfW = 0.4f, kEnemyHalfH = 0.38f;
// Within 2 cm counts as a touch; closer than the spare room counts as a risk, since the
// bot cannot time everything exactly.
constexpr float kSpare = 0.2f, kTouch = 0.02f, kRiskCost = 8, kFar = 1e9f;
constexpr float kViewHalfHeight = feel::kCameraHalfHeight;
// Frames come 60 times a second and physics steps 50 times, so every sixth frame has none.
constexpr int kFramesPerIdle = 6;

// How the bot steers and how far ahead it looks.
constexpr float kGain = 12;                      // per second: closes a gap without overshooting
constexpr float kAimMin = -3.8f, kAimMax = 3.7f;  // never steer into an edge by accident
constexpr float kHorizon = 3;
constexpr float kEscapeTime = 0.45f;  // long enough to rise clear of what hovers over a platform
constexpr float kEscapeDash = 2;      // metres aside
constexpr float kPickupHalf = 0.3f, kSureTouch = 0.05f;
// Worth, in metres of height. Boosted bounces climb past the enemies' rows faster than
// bouncing from platform to platform, so fewer of them are met on the way.
constexpr float kShieldValue = 6, kGunValue = 3, kBoosterValue = 4;
constexpr float kStallTime = 15;  // seconds without a new best height
constexpr float kOffsetCost = 0.2f, kWaitCost = 1, kWrapCost = 0.1f, kStickiness = 0.3f;
constexpr float kOffsets[] = {0, -0.45f, 0.45f, -0.9f, 0.9f};
constexpr float kHolds[] = {0.15f, 0.3f, 0.5f};

// Passing closer to an enemy than the spare room trusts the prediction more than it deserves.
float riskCost(float closest) { return closest < kSpare ? kRiskCost * (kSpare - closest) / kSpare : 0; }

// The bot's finger in arrow and touch steering, and where it holds each half of the
// screen or each arrow.
constexpr int kFinger = 77;
eng::Vec2 halfAt(int dir) { return {dir < 0 ? 270.0f : 810.0f, 700.0f}; }
eng::Vec2 arrowAt(const eng::Engine& e, int dir) {
  const eng::GameObject* arrow = e.find(dir < 0 ? "SetaEsquerda" : "SetaDireita");
  const eng::UiRect* rect = arrow ? arrow->getComponent<eng::UiRect>() : nullptr;
  return rect ? rect->canvasCenter() : halfAt(dir);
}

bool isShown(const eng::GameObject* o) { return o && o->activeInHierarchy() && !o->destroyed(); }

}  // namespace

float Autoplay::Mover::xAt(float t) const {
  float at = std::clamp(x, -turnX, turnX) + vx * t;
  // Fold the free motion back at each edge; the bot never looks far enough ahead for many folds.
  while (turnX > 0 && std::fabs(at) > turnX) at = (at > 0 ? 2 : -2) * turnX - at;
  return at;
}

Autoplay::Autoplay(eng::Engine& engine, bool heedEnemies) : engine_(engine), heedEnemies_(heedEnemies) {}

float Autoplay::seenSpeed(eng::GameObject* o, float x) {
  auto [it, fresh] = tracks_.try_emplace(o);
  Track& tr = it->second;
  // A new object may reuse a forgotten one's address.
  if (fresh || tr.ref.get() != o) {
    tr = Track{};
    tr.ref = o->ref();
    tr.lastX = tr.fromX = x;
    tr.lastT = tr.fromT = now_;
  }
  const float moved = x - tr.lastX;
  if (std::fabs(moved) > 1e-4f) {
    const int dir = moved > 0 ? 1 : -1;
    if (dir != tr.dir) {  // set off or turned: measure the new stretch afresh
      tr.dir = dir;
      tr.fromX = tr.lastX;
      tr.fromT = tr.lastT;
    }
  }
  tr.lastX = x;
  tr.lastT = now_;
  if (tr.dir == 0) return 0;
  // Physics moves things 50 times a second and frames come 60 times, so a short look
  // misjudges the speed; until there is a longer one, take the usual.
  const float span = now_ - tr.fromT;
  const float speed = span > 0.15f ? std::fabs(x - tr.fromX) / span : kUsualPatrolSpeed;
  return static_cast<float>(tr.dir) * speed;
}

void Autoplay::look(const eng::GameObject& hero) {
  now_ = engine_.clock().time();
  const int mode = engine_.prefs().getInt(game::prefs::kCont);
  arrows_ = mode == 1 || mode == 2;
  touch_ = mode == 2;
  speed_ = arrows_ ? kArrowSpeed : kTiltSpeed;
  const eng::Camera* cam = engine_.renderer().mainCamera();
  camY_ = cam ? cam->gameObject().position().y : y_;
  viewTop_ = camY_ + kViewHalfHeight;
  const auto inView = [&](float y, float half) { return std::fabs(y - camY_) < kViewHalfHeight + half; };

  // A climb that has stalled means whatever the bot is after is not working out, and a
  // pickup it keeps coming back for is the likeliest: it forgets them till it climbs again.
  if (y_ > bestY_ + 1) {
    bestY_ = y_;
    lastRecordAt_ = now_;
  }
  const bool chasePickups = now_ - lastRecordAt_ < kStallTime;

  booster_ = isShown(hero.child(0));
  // The shield is known to last 12 s from the moment it appears.
  if (!isShown(hero.child(1))) shieldSince_ = -1;
  else if (shieldSince_ < 0) shieldSince_ = now_;
  shieldLeft_ = shieldSince_ < 0 ? 0 : kShieldTime - (now_ - shieldSince_) - 0.3f;
  const bool gunShown = isShown(hero.child(3));
  const bool shieldShown = shieldSince_ >= 0;

  platforms_.clear();
  withPickup_.clear();
  lowestTop_ = kFar;
  for (const char* tag : {game::tags::kPlat, game::tags::kPlat2}) {
    for (eng::GameObject* o : engine_.findAllWithTag(tag)) {
      const eng::Vec3 at = o->position();
      if (!inView(at.y, 0)) continue;
      Platform p;
      p.object = o;
      p.x = at.x;
      p.vx = seenSpeed(o, at.x);
      p.turnX = kTurnEdge - feel::kPlatformWidth / 2;
      p.top = at.y + feel::kPlatformThickness / 2;
      const bool strong = tag == game::tags::kPlat2;
      p.bounce = strong ? kStrongBounce : (booster_ ? kBounce + kBoosterKick : kBounce);
      Track& tr = tracks_[o];
      if (auto* flags = o->getComponent<eng::AnimationFlags>(); flags && flags->get("Explosao")) {
        if (tr.litAt < 0) tr.litAt = now_;
        p.goneAt = tr.litAt + kFuse - now_ - 0.05f;
      }
      for (std::size_t i = 0; i < o->childCount(); ++i) {
        const eng::GameObject* c = o->child(i);
        if (!isShown(c)) continue;
        float value = 0;
        if (c->compareTag(game::tags::kEscudao) && !shieldShown) value = kShieldValue;
        if (c->compareTag(game::tags::kTitoIco) && !gunShown) value = kGunValue;
        if (c->compareTag(game::tags::kTramp) && !booster_) value = kBoosterValue;
        if (value == 0 || !chasePickups) continue;
        p.pickupValue = value;
        p.pickupDx = c->position().x - at.x;
        p.pickupDy = c->position().y - p.top;
      }
      lowestTop_ = std::min(lowestTop_, p.top);
      if (p.pickupValue != 0 && platforms_.size() < 64) withPickup_.push_back(static_cast<int>(platforms_.size()));
      platforms_.push_back(p);
    }
  }

  enemies_.clear();
  for (eng::GameObject* o : engine_.findAllWithTag(game::tags::kEnemy)) {
    if (!heedEnemies_) break;
    const auto* sprite = o->getComponent<eng::Sprite>();
    if (!sprite || !sprite->visible) continue;  // a shot enemy vanishes and can no longer kill
    const eng::Vec3 at = o->position();
    Enemy e;
    e.x = at.x;
    e.y = at.y;
    e.halfW = kEnemyHalfW * sprite->size.x;
    e.halfH = kEnemyHalfH * sprite->size.x;
    if (!inView(e.y, e.halfH)) continue;
    e.turnX = kTurnEdge - e.halfW;
    e.vx = seenSpeed(o, at.x);
    if (e.vx != 0) {
      enemies_.push_back(e);
      continue;
    }
    // Not yet seen moving: it may go either way.
    e.vx = kUsualPatrolSpeed;
    enemies_.push_back(e);
    e.vx = -kUsualPatrolSpeed;
    enemies_.push_back(e);
  }

  bullets_.clear();
  for (eng::GameObject* o : engine_.findAllWithTag(game::tags::kBtiro))
    if (inView(o->position().y, 0)) bullets_.push_back(o->position());
  predictShots();

  for (auto it = tracks_.begin(); it != tracks_.end();)
    it = now_ - it->second.lastT > 0.5f ? tracks_.erase(it) : std::next(it);
}

// A bullet flies straight up and is gone 5 m above the character; an enemy whose path
// it crosses on the way will not be there to touch.
void Autoplay::predictShots() {
  for (const eng::Vec3& b : bullets_) {
    for (Enemy& e : enemies_) {
      const float t = (e.y - b.y) / kBulletSpeed;
      if (t < 0 || e.y - e.halfH > y_ + kBulletReach) continue;
      if (std::fabs(b.x - e.xAt(t)) < e.halfW) e.harmlessFrom = std::min(e.harmlessFrom, t + 0.05f);
    }
  }
}

float Autoplay::command(const Body& b, const Steering& s) const {
  if (b.t < s.holdUntil) return 0;
  if (b.t < s.dashUntil) return static_cast<float>(s.dashDir) * speed_;
  if (s.wrapDir != 0 && !b.wrapped) return static_cast<float>(s.wrapDir) * speed_;
  if (s.platform < 0) return 0;
  const float aim = std::clamp(platforms_[s.platform].xAt(b.t) + s.offset, kAimMin, kAimMax);
  const float v = std::clamp(kGain * (aim - b.x), -speed_, speed_);
  // A finger on an arrow or a half of the screen steers at full speed or not at all.
  if (arrows_) return std::fabs(v) < speed_ / 2 ? 0 : std::copysign(speed_, v);
  return v;
}

bool Autoplay::stepsIn(const Body& b) const {
  return (framesSinceIdle_ + 1 + b.frame) % kFramesPerIdle != 0;
}

Autoplay::Flight Autoplay::fly(Body& b, const Steering& s, float until, bool stopOnLanding) const {
  Flight f;
  while (b.t < until) {
    // A frame: the bot asks for a speed, which the game takes up only after the frame's
    // physics step has moved the character at the speed asked for a frame earlier.
    const float asked = command(b, s);
    if (stepsIn(b)) {
      const int landed = step(b);
      f.closest = std::min(f.closest, clearance(b));
      f.gained = b.gained;
      f.at = b.t;
      if (f.closest < kTouch) {
        f.end = End::Hit;
        return f;
      }
      // A boosted bounce rises past the top of the view, where the bot sees nothing.
      if (b.vy > 0 && b.y - kHalfHeight > viewTop_) {
        f.end = End::Beyond;
        return f;
      }
      // Below the view, or falling below every slab there is, nothing will catch it.
      if (b.y < b.camY - kViewHalfHeight - 0.5f || (b.vy < 0 && b.y - kHalfHeight < lowestTop_ - 0.1f)) {
        f.end = End::Fell;
        return f;
      }
      if (landed >= 0 && stopOnLanding) {
        b.v = asked;
        ++b.frame;
        f.end = End::Landed;
        f.platform = landed;
        return f;
      }
    }
    b.v = asked;
    ++b.frame;
  }
  f.at = b.t;
  return f;
}

int Autoplay::step(Body& b) const {
  b.t += kStep;
  const float xBefore = b.x;
  const bool wrapsNow = b.wrapTo != 0;
  if (wrapsNow) {
    b.x = b.wrapTo;
    b.wrapTo = 0;
    b.wrapped = true;
  } else {
    b.x += b.v * kStep;
    if (!arrows_) b.x = std::clamp(b.x, kMinX, kMaxX);
    if (b.x < kWrapLeftAt) b.wrapTo = kWrapLeftTo;
    if (b.x > kWrapRightAt) b.wrapTo = kWrapRightTo;
  }
  // Box2D's order: speed first, then position. A slab lets through what rises or is
  // already sunk into it, and stops what comes within a skin of its top.
  const bool rising = b.vy > 0.001f;
  const float reach = kHalfHeight + (booster_ ? kBoosterBelowFeet : 0);
  const float feetBefore = b.y - reach;
  b.vy -= kGravity * kStep;
  b.y += b.vy * kStep;
  b.camY = std::max(b.camY, b.y - 1);
  int landed = -1;
  const float feet = b.y - reach;
  for (std::size_t i = 0; i < platforms_.size() && !rising; ++i) {
    const Platform& p = platforms_[i];
    if (b.t >= p.goneAt || feetBefore < p.top - kSunk || feet > p.top + kSkin) continue;
    // Box2D finds the touch part way through the step, where the feet meet the top.
    const float part = feetBefore > feet ? std::clamp((feetBefore - p.top) / (feetBefore - feet), 0.0f, 1.0f) : 0;
    const float x = wrapsNow ? b.x : xBefore + (b.x - xBefore) * part;
    if (std::fabs(x - p.xAt(b.t)) >= kLandReach) continue;
    if (landed < 0 || p.top > platforms_[landed].top) landed = static_cast<int>(i);
  }
  if (landed >= 0) {
    b.y += platforms_[landed].top + kSkin - feet;
    b.vy = platforms_[landed].bounce;
  }
  touchPickups(b);  // where the character really ends up, never sunk into a slab
  return landed;
}

// A pickup is taken by touching it, on the way up through its platform as well as by
// landing next to it. Only a sure touch counts: one expected but missed by a hair would
// keep the bot coming back for it.
void Autoplay::touchPickups(Body& b) const {
  for (int i : withPickup_) {
    const Platform& p = platforms_[i];
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (b.taken & bit) continue;
    if (std::fabs(b.y - p.top - p.pickupDy) < kPickupHalf + kHalfHeight - kSureTouch &&
        std::fabs(b.x - p.xAt(b.t) - p.pickupDx) < kPickupHalf + feel::kPlayerBoxWidth / 2 - kSureTouch) {
      b.taken |= bit;
      b.gained += p.pickupValue;
    }
  }
}

float Autoplay::clearance(const Body& b) const {
  float closest = kFar;
  if (b.t < shieldLeft_) return closest;
  for (const Enemy& e : enemies_) {
    if (b.t >= e.harmlessFrom) continue;
    const float gapY = std::fabs(b.y - e.y) - e.halfH - kBodyHalfH;
    const float gapX = std::fabs(b.x - e.xAt(b.t)) - e.halfW - kBodyHalfW;
    closest = std::min(closest, std::max(gapX, gapY));
  }
  return closest;
}

// After a landing the bot picks its next move; it is enough that some move gets the
// character clear of whatever hovers over the platform: bouncing in place or darting
// to either side. The best of them is what the landing is worth.
Autoplay::Flight Autoplay::escape(const Body& landed) const {
  // Surviving the whole look ahead, or rising out of sight, is getting away.
  const auto away = [](const Flight& g) { return g.end == End::Timeout || g.end == End::Beyond; };
  const auto worth = [](const Flight& g) { return g.gained - riskCost(g.closest); };
  Flight best;
  best.end = End::Hit;
  best.at = 0;
  for (int dir : {0, -1, 1}) {
    Body c = landed;
    Steering s;
    s.dashDir = dir;
    s.dashUntil = dir != 0 ? c.t + kEscapeDash / speed_ : 0;
    const Flight f = fly(c, s, landed.t + kEscapeTime, false);
    if (away(f) && (!away(best) || worth(f) > worth(best))) best = f;
    if (!away(f) && !away(best)) best.at = std::max(best.at, f.at);  // when the last hope runs out
  }
  if (away(best)) best.end = End::Timeout;
  return best;
}

Autoplay::Option Autoplay::evaluate(const Steering& s) const {
  Body b;
  b.x = x_;
  b.y = y_;
  b.vy = vy_;
  b.v = vx_;
  b.camY = camY_;
  if (x_ < kWrapLeftAt) b.wrapTo = kWrapLeftTo;
  if (x_ > kWrapRightAt) b.wrapTo = kWrapRightTo;

  Option o;
  o.steering = s;
  const Flight f = fly(b, s, kHorizon, true);
  o.score = -kOffsetCost * std::fabs(s.offset) - kWaitCost * s.holdUntil - (s.wrapDir != 0 ? kWrapCost : 0);
  if (f.end == End::Beyond) {
    // Flown clear of everything on screen: as good as any landing the bot can see.
    o.safe = true;
    o.score += viewTop_ + f.gained - riskCost(f.closest);
    return o;
  }
  if (f.end != End::Landed) {
    o.failAt = f.at;
    return o;
  }
  const Flight away = escape(b);
  if (away.end != End::Timeout) {
    o.failAt = away.at;
    return o;
  }
  const Platform& p = platforms_[f.platform];
  o.safe = true;
  o.score += p.top + away.gained;  // what it picks up on the way and on the bounce after
  if (p.object == target_) o.score += kStickiness;
  o.score -= riskCost(std::min(f.closest, away.closest));
  o.landed = f.platform;
  return o;
}

Autoplay::Option Autoplay::choose() const {
  // Nothing above the top of this bounce can be reached, however the bot steers. Box2D's
  // steps fall short of the smooth arc by half a step's rise.
  const float rise = vy_ > 0 ? vy_ * vy_ / (2 * kGravity) - vy_ * kStep / 2 : 0;
  const float apexFeet = y_ + rise - kHalfHeight - (booster_ ? kBoosterBelowFeet : 0);
  const auto bound = [&](int i) {
    const Platform& p = platforms_[i];
    return p.top + std::max(p.pickupValue, 0.0f) + (p.object == target_ ? kStickiness : 0);
  };
  std::vector<int> order;
  for (std::size_t i = 0; i < platforms_.size(); ++i)
    if (platforms_[i].top < apexFeet) order.push_back(static_cast<int>(i));
  std::sort(order.begin(), order.end(), [&](int a, int b) { return bound(a) > bound(b); });

  Option best, fallback;
  for (int i : order) {
    // Sorted by the best each could score: once one is safe, lower ones cannot beat it.
    if (best.safe && bound(i) <= best.score) break;
    std::vector<Steering> ways;
    for (float offset : kOffsets) ways.push_back({.platform = i, .offset = offset});
    for (int dir : {-1, 1})
      for (float offset : kOffsets) ways.push_back({.platform = i, .offset = offset, .wrapDir = dir});
    for (float hold : kHolds)
      for (float offset : kOffsets) ways.push_back({.platform = i, .offset = offset, .holdUntil = hold});
    for (const Steering& s : ways) {
      const Option o = evaluate(s);
      if (o.safe && o.score > best.score) best = o;
      if (!o.safe && o.failAt > fallback.failAt) fallback = o;
      // The later ways to the same platform, or up out of sight, only cost more.
      if (o.safe && (o.landed == i || o.landed < 0)) break;
    }
  }
  return best.safe ? best : fallback;
}

void Autoplay::liftFinger() {
  if (fingerDir_ != 0) engine_.renderer().pointerUp(kFinger, fingerAt_);
  fingerDir_ = 0;
}

void Autoplay::steer(float vx) {
  eng::Input& in = engine_.input();
  if (arrows_) {
    // As a player would: a finger held on the arrow, or the half of the screen, of the side
    // it wants to go to, and lifted to stop.
    const int dir = vx > 0 ? 1 : (vx < 0 ? -1 : 0);
    if (dir != fingerDir_) {
      eng::Renderer& r = engine_.renderer();
      if (fingerDir_ != 0) r.pointerUp(kFinger, fingerAt_);
      if (dir != 0) {
        fingerAt_ = touch_ ? halfAt(dir) : arrowAt(engine_, dir);
        r.pointerDown(kFinger, fingerAt_);
      }
      fingerDir_ = dir;
    }
    in.clearOverrides();
    return;
  }
  liftFinger();
  // The tilt that, through the player's sensitivity and dead zone, gives this speed.
  const eng::Prefs& prefs = engine_.prefs();
  in.setTiltX(game::ajustes::unshapeTilt(std::clamp(vx / kTiltSpeed, -1.0f, 1.0f),
                                         game::ajustes::sensibilidade(prefs), game::ajustes::zonaMorta(prefs)));
  in.setAxis("Horizontal", 0);
}

void Autoplay::beforeFrame() {
  eng::GameObject* hero = engine_.findWithTag(game::tags::kPlay);
  auto* rb = hero ? hero->getComponent<eng::Rigidbody>() : nullptr;
  if (!rb) {
    liftFinger();
    engine_.input().clearOverrides();
    return;
  }
  // A restarted run brings a new character: what was remembered of the old one is void.
  if (hero_.get() != hero) {
    hero_ = hero->ref();
    bestY_ = -1e9f;
    shieldSince_ = -1;
    target_ = nullptr;
    tracks_.clear();
  }
  x_ = hero->position().x;
  y_ = hero->position().y;
  vx_ = rb->velocity().x;
  vy_ = rb->velocity().y;
  // A frame without a physics step leaves the character exactly where it was.
  if (x_ == lastX_ && y_ == lastY_ && vy_ == lastVy_) framesSinceIdle_ = 0;
  else framesSinceIdle_ = (framesSinceIdle_ + 1) % kFramesPerIdle;
  lastX_ = x_, lastY_ = y_, lastVy_ = vy_;
  look(*hero);

  const Option o = choose();
  target_ = o.landed >= 0 ? platforms_[o.landed].object : nullptr;
  Body now;
  now.x = x_;
  steer(command(now, o.steering));
}

}  // namespace app
