#include "platform/physics/physics.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <iterator>

#include "platform/core/game_object.h"
#include "platform/physics/box2d_glue.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace eng {

using b2glue::degrees;
using b2glue::fromB2;
using b2glue::toB2;

namespace {

// A body rising faster than this (relative to a one-way collider) goes through it.
constexpr float kRisingSpeed = 0.001f;
// Box2D's continuous collision leaves a landing box a slop above the top and a landing circle
// up to about a slop below it; a body deeper than this is on its way through and must not be
// lifted out.
constexpr float kOneWayDepth = 3.0f * b2_linearSlop;

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// Polygons collide with a skin around their outline; the outline is what the game sees.
float skin(const b2Shape* s) { return s->GetType() == b2Shape::e_polygon ? s->m_radius : 0.0f; }

bool passesThrough(const b2Fixture* platform, const b2Fixture* mover) {
  const b2Body* pb = platform->GetBody();
  const b2Body* mb = mover->GetBody();
  b2AABB pa, ma;
  platform->GetShape()->ComputeAABB(&pa, pb->GetTransform(), 0);
  mover->GetShape()->ComputeAABB(&ma, mb->GetTransform(), 0);
  const float top = pa.upperBound.y - skin(platform->GetShape());
  const float bottom = ma.lowerBound.y + skin(mover->GetShape());
  const float rising = mb->GetLinearVelocity().y - pb->GetLinearVelocityFromWorldPoint(mb->GetWorldCenter()).y;
  return rising > kRisingSpeed || bottom < top - kOneWayDepth;
}

}  // namespace

class Physics::Listener : public b2ContactListener {
 public:
  explicit Listener(Physics& physics) : physics_(physics) {}

  void BeginContact(b2Contact* c) override {
    const Collider* a = colliderOf(c->GetFixtureA());
    const Collider* b = colliderOf(c->GetFixtureB());
    if (!a || !b) return;
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
      physics_.triggersBegun_.push_back({a->id_, b->id_});
    else
      physics_.unreported_.push_back(c);
  }

  void EndContact(b2Contact* c) override {
    auto& v = physics_.unreported_;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
  }

  void PreSolve(b2Contact* c, const b2Manifold*) override {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    const Collider* a = colliderOf(fa);
    const Collider* b = colliderOf(fb);
    if (!a || !b) return;
    if ((a->oneWay && passesThrough(fa, fb)) || (b->oneWay && passesThrough(fb, fa))) c->SetEnabled(false);
  }

 private:
  Physics& physics_;
};

Physics::Physics()
    : listener_(std::make_unique<Listener>(*this)), world_(std::make_unique<b2World>(b2Vec2{0.0f, -9.81f})) {
  // Every trigger must keep reporting, and a resting body teleported away must fall.
  world_->SetAllowSleeping(false);
  world_->SetContactListener(listener_.get());
}

Physics::~Physics() = default;

void Physics::setGravity(Vec2 g) { world_->SetGravity(toB2(g)); }

Vec2 Physics::gravity() const { return fromB2(world_->GetGravity()); }

int Physics::bodyCount() const { return world_->GetBodyCount(); }

std::uint64_t Physics::enroll(Collider* c) {
  const std::uint64_t id = nextId_++;
  colliders_.emplace(id, c);
  return id;
}

void Physics::withdraw(std::uint64_t id) {
  colliders_.erase(id);
  forgetOverlaps(id);
}

Collider* Physics::colliderById(std::uint64_t id) const {
  auto it = colliders_.find(id);
  return it == colliders_.end() ? nullptr : it->second;
}

void Physics::forgetOverlaps(std::uint64_t id) {
  std::erase_if(stillOverlaps_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

void Physics::step(float dt) {
  for (Rigidbody* rb : bodies_) rb->applySettings();
  for (auto& entry : colliders_) entry.second->refresh();
  for (Rigidbody* rb : bodies_)
    if (rb->body_->IsEnabled()) rb->previous_ = fromB2(rb->body_->GetPosition());
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  findStillOverlaps();
  writeBack();
}

namespace {

b2AABB sweptBounds(const b2Fixture* f, const b2Transform& from, const b2Transform& to) {
  b2AABB a, b;
  f->GetShape()->ComputeAABB(&a, from, 0);
  f->GetShape()->ComputeAABB(&b, to, 0);
  a.Combine(b);
  return a;
}

// Whether two shapes that do not overlap at the end of the step touched on the way: moving
// in a straight line from where they began, as bodies do within one step. Turning within
// the step is not followed; the game's moving bodies do not turn.
bool touchedOnTheWay(const b2Fixture* f, const b2Transform& f0, const b2Transform& f1, const b2Fixture* g,
                     const b2Transform& g0, const b2Transform& g1) {
  const b2Vec2 travel = (f1.p - f0.p) - (g1.p - g0.p);
  if (travel.LengthSquared() < b2_epsilon * b2_epsilon) return false;
  // Placed into each other between steps and out again within this one.
  if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f0, g0)) return true;
  b2ShapeCastInput in;
  in.proxyA.Set(g->GetShape(), 0);
  in.proxyB.Set(f->GetShape(), 0);
  in.transformA = g0;
  in.transformB = f0;
  in.translationB = travel;
  b2ShapeCastOutput out;
  return b2ShapeCast(&out, &in) && out.lambda <= 1.0f;
}

}  // namespace

b2Transform Physics::stepStart(b2Body* b) {
  // Bodies of Rigidbodies remember it; a collider's own static body only ever moves with its
  // object, between steps.
  b2Transform xf = b->GetTransform();
  if (const auto* rb = reinterpret_cast<const Rigidbody*>(b->GetUserData().pointer)) xf.p = toB2(rb->previous_);
  return xf;
}

void Physics::findStillOverlaps() {
  // Box2D never pairs two bodies of which none is dynamic, yet the game's edge markers,
  // bullets and enemies are such bodies: their trigger overlaps are found here. Each pair
  // is tested along the path its bodies moved in the step, not only where they ended: a
  // bullet moves 1 m per step, more than the rim of a round enemy is deep, and Box2D's
  // continuous collision leaves sensors out.
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } query;
  std::vector<Pair> now;
  std::vector<Pair> crossed;
  for (const auto& [id, c] : colliders_) {
    b2Fixture* f = c->fixture_;
    if (!f || !f->IsSensor()) continue;
    b2Body* b = f->GetBody();
    if (b->GetType() == b2_dynamicBody || !b->IsEnabled()) continue;
    const b2Transform from = stepStart(b);
    query.found.clear();
    world_->QueryAABB(&query, sweptBounds(f, from, b->GetTransform()));
    for (b2Fixture* g : query.found) {
      b2Body* gb = g->GetBody();
      if (gb == b || gb->GetType() == b2_dynamicBody) continue;
      const Collider* other = colliderOf(g);
      if (!other) continue;
      const Pair pair = std::minmax(id, other->id_);
      if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, b->GetTransform(), gb->GetTransform()))
        now.push_back(pair);
      else if (touchedOnTheWay(f, from, b->GetTransform(), g, stepStart(gb), gb->GetTransform()))
        crossed.push_back(pair);
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  // A pair that met and parted within the step begins like one that still overlaps; it is
  // not remembered, so a later meeting begins again.
  std::sort(crossed.begin(), crossed.end());
  crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());
  std::vector<Pair> met;
  std::set_union(now.begin(), now.end(), crossed.begin(), crossed.end(), std::back_inserter(met));
  for (const Pair& p : met)
    if (!std::binary_search(stillOverlaps_.begin(), stillOverlaps_.end(), p)) triggersBegun_.push_back(p);
  stillOverlaps_ = std::move(now);
}

void Physics::writeBack() {
  // Parents first, so a body below another body lands where its own body is.
  std::vector<std::pair<int, Rigidbody*>> order;
  order.reserve(bodies_.size());
  for (Rigidbody* rb : bodies_) {
    int depth = 0;
    for (const GameObject* o = rb->gameObject().parent(); o; o = o->parent()) ++depth;
    order.push_back({depth, rb});
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  writingBack_ = true;
  for (const auto& entry : order) {
    Rigidbody* rb = entry.second;
    const b2Body* b = rb->body_;
    if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    rb->current_ = fromB2(b->GetPosition());
    GameObject& o = rb->gameObject();
    o.setPositionFromPhysics({rb->current_.x, rb->current_.y, o.position().z});
    if (!b->IsFixedRotation()) {
      const float deg = degrees(b->GetAngle());
      if (deg != o.rotation()) o.setRotation(deg);
    }
  }
  writingBack_ = false;
}

void Physics::dispatchContacts() {
  struct Report {
    bool trigger;
    std::uint64_t a, b;
    Vec2 velocityA, velocityB, normal;  // normal from a towards b
  };
  std::vector<Report> reports;
  for (const Pair& p : triggersBegun_) reports.push_back({true, p.first, p.second, {}, {}, {}});
  triggersBegun_.clear();
  // A contact a one-way collider switched off waits here until it really touches, if ever.
  for (auto it = unreported_.begin(); it != unreported_.end();) {
    b2Contact* c = *it;
    if (!c->IsTouching() || !c->IsEnabled()) {
      ++it;
      continue;
    }
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    reports.push_back({false, colliderOf(c->GetFixtureA())->id_, colliderOf(c->GetFixtureB())->id_,
                       fromB2(c->GetFixtureA()->GetBody()->GetLinearVelocity()),
                       fromB2(c->GetFixtureB()->GetBody()->GetLinearVelocity()), fromB2(wm.normal)});
    it = unreported_.erase(it);
  }

  // Each call may destroy, hide or switch off anything: everything is looked up again.
  auto deliver = [this](const Report& r, bool sideA) {
    const std::uint64_t ourId = sideA ? r.a : r.b;
    const std::uint64_t otherId = sideA ? r.b : r.a;
    for (int target = 0; target < 2; ++target) {
      const GameObject* receiver = nullptr;
      std::size_t count = 0;
      for (std::size_t k = 0;; ++k) {
        Collider* ours = colliderById(ourId);
        Collider* other = colliderById(otherId);
        if (!ours || !other || !ours->live() || !other->live()) return;
        GameObject& o = target == 0 ? ours->gameObject() : ours->bodyOwner();
        if (!receiver) {
          if (target == 1 && &o == &ours->gameObject()) break;
          receiver = &o;
          count = o.componentCount();
        }
        if (&o != receiver || k >= count || o.destroyed() || !o.activeInHierarchy()) break;
        Component& comp = o.component(k);
        if (!comp.created()) continue;
        if (r.trigger) {
          comp.onTriggerEnter(*other);
        } else {
          Collision col;
          col.other = &other->gameObject();
          col.otherCollider = other;
          col.collider = ours;
          col.relativeVelocity = sideA ? r.velocityA - r.velocityB : r.velocityB - r.velocityA;
          col.normal = sideA ? r.normal * -1.0f : r.normal;
          comp.onCollisionEnter(col);
        }
      }
    }
  };
  for (const Report& r : reports) {
    deliver(r, true);
    deliver(r, false);
  }
}

Vec3 Physics::drawPosition(const GameObject& o, float alpha) const {
  const Vec3 p = o.position();
  const Rigidbody* rb = o.getComponentInParent<Rigidbody>();
  if (!rb || !rb->body_) return p;
  const float t = std::clamp(alpha, 0.0f, 1.0f);
  const Vec2 lag = (rb->previous_ - rb->current_) * (1.0f - t);
  return {p.x + lag.x, p.y + lag.y, p.z};
}

}  // namespace eng
