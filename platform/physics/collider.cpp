/*
 * Keeps a Box2D fixture matching each collider component. Creation enrolls the collider with the
 * physics world, and resolveBody then attaches it either to the nearest Rigidbody's body or to a
 * static body it owns, never both. Transform, activation and enabling changes all end in refresh,
 * which makes, edits or drops the fixture, and which the physics step also calls to pick up
 * changed fields. A nonzero id_ marks the time between creation and destruction; outside it no
 * fixture is made.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/physics/box2d_glue.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace eng {

using b2glue::radians;
using b2glue::toB2;

namespace {
// Box2D aborts on a degenerate polygon: a vanishing size still needs a valid shape.
constexpr float kMinExtent = 0.005f;
}  // namespace

Collider::Geometry BoxCollider::geometry() const {
  Geometry g;
  // Sizes count by magnitude: -2 gives a half extent of 1, and 0 gives 0.005.
  g.halfSize = {std::max(std::abs(size.x) * 0.5f, kMinExtent), std::max(std::abs(size.y) * 0.5f, kMinExtent)};
  return g;
}

Collider::Geometry CircleCollider::geometry() const {
  Geometry g;
  g.circle = true;
  g.radius = std::max(std::abs(radius), kMinExtent);
  return g;
}

Collider::~Collider() = default;

void Collider::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  refresh();
}

Rigidbody* Collider::attachedBody() const {
  // Once enrolled, the resolved body is the answer, null included; before that the hierarchy is
  // searched.
  if (id_) return rigidbody_;
  return gameObject().getComponentInParent<Rigidbody>();
}

GameObject& Collider::bodyOwner() const {
  Rigidbody* rb = attachedBody();
  return rb ? rb->gameObject() : gameObject();
}

b2Body* Collider::body() const { return rigidbody_ ? rigidbody_->body_ : ownBody_; }

bool Collider::wantsFixture() const {
  return id_ && enabled_ && !gameObject().destroyed() && gameObject().activeInHierarchy() && body();
}

bool Collider::live() const { return fixture_ && wantsFixture(); }

Collider::Placement Collider::placement() const {
  Placement p;
  p.shape = geometry();
  // Summing local transforms up to the body's object stays exact while the body moves.
  Vec2 rel{0, 0};
  float turn = 0;
  if (rigidbody_) {
    const GameObject* owner = &rigidbody_->gameObject();
    for (const GameObject* o = &gameObject(); o && o != owner; o = o->parent()) {
      // Each step turns the sum by the object's rotation, then adds its position. A collider at
      // (1,0) under a parent at (0,2) turned 90 degrees, itself directly below the body, gives
      // (1,0), then (0,1) + (0,2) = (0,3). On the body's own object the loop does nothing and only
      // `offset` counts.
      rel = rotated(rel, o->localRotation()) + o->localPosition().xy();
      turn += o->localRotation();
    }
  }
  p.center = rel + rotated(offset, turn);
  p.angle = radians(turn);
  return p;
}

void Collider::onCreate() {
  physics_ = &engine().physics();
  id_ = physics_->enroll(this);
  gameObject().addTransformListener(this);
  resolveBody();
}

void Collider::onDestroy() {
  if (!id_) return;
  // The fixture goes while its body still exists, since destroying a body frees its fixtures. id_
  // is cleared last because dropFixture and withdraw need it; zero then makes a second call
  // harmless.
  dropFixture();
  if (rigidbody_) rigidbody_->release(this);
  rigidbody_ = nullptr;
  if (ownBody_) physics_->world().DestroyBody(ownBody_);
  ownBody_ = nullptr;
  gameObject().removeTransformListener(this);
  physics_->withdraw(id_);
  id_ = 0;
}

void Collider::onActiveInHierarchyChanged(bool) {
  if (id_) refresh();
}

void Collider::transformSet() {
  if (!id_) return;
  // Reparenting arrives here too and may bring the collider under another body.
  resolveBody();
  followObject();
}

void Collider::resolveBody() {
  Rigidbody* wanted = gameObject().getComponentInParent<Rigidbody>();
  // With no Rigidbody above, an own static body is already the right one; otherwise the body must
  // be exactly the one found.
  const bool settled = wanted ? wanted == rigidbody_ : ownBody_ != nullptr;
  if (!settled) {
    dropFixture();
    if (rigidbody_) rigidbody_->release(this);
    rigidbody_ = nullptr;
    if (ownBody_) physics_->world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    if (wanted) {
      rigidbody_ = wanted;
      wanted->colliders_.push_back(this);
    } else {
      const Vec3 p = gameObject().position();
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = {p.x, p.y};
      def.angle = radians(gameObject().rotation());
      ownBody_ = physics_->world().CreateBody(&def);
    }
  }
  // Runs even when the body stayed the same, as the collider may have moved relative to it.
  refresh();
}

void Collider::followObject() {
  if (!ownBody_) return;
  const Vec3 p = gameObject().position();
  const b2Vec2 at{p.x, p.y};
  const float angle = radians(gameObject().rotation());
  // Setting an unchanged transform would only cost a needless broad-phase update.
  if (!(ownBody_->GetPosition() == at) || ownBody_->GetAngle() != angle) ownBody_->SetTransform(at, angle);
}

void Collider::refresh() {
  if (!wantsFixture()) {
    dropFixture();
    return;
  }
  // A changed trigger flag drops the fixture here, and the next branch makes a new one.
  if (fixture_ && isTrigger != placedTrigger_) dropFixture();
  if (!fixture_) {
    makeFixture();
    return;
  }
  // A change of shape or place keeps the fixture, so ongoing contacts do not begin again.
  const Placement now = placement();
  if (now == placed_) return;
  placed_ = now;
  b2Shape* shape = fixture_->GetShape();
  if (now.shape.circle && shape->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<b2CircleShape*>(shape);
    c->m_radius = now.shape.radius;
    c->m_p = toB2(now.center);
  } else if (!now.shape.circle && shape->GetType() == b2Shape::e_polygon) {
    static_cast<b2PolygonShape*>(shape)->SetAsBox(now.shape.halfSize.x, now.shape.halfSize.y, toB2(now.center),
                                                  now.angle);
  } else {
    dropFixture();
    makeFixture();
    return;
  }
  b2Body* b = fixture_->GetBody();
  b->SetTransform(b->GetPosition(), b->GetAngle());  // refreshes the broad-phase bounds
  if (rigidbody_) rigidbody_->refreshMass();
}

void Collider::makeFixture() {
  placed_ = placement();
  placedTrigger_ = isTrigger;
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (placed_.shape.circle) {
    circle.m_radius = placed_.shape.radius;
    circle.m_p = toB2(placed_.center);
    def.shape = &circle;
  } else {
    box.SetAsBox(placed_.shape.halfSize.x, placed_.shape.halfSize.y, toB2(placed_.center), placed_.angle);
    def.shape = &box;
  }
  def.isSensor = isTrigger;
  def.friction = 0;
  def.restitution = 0;
  def.density = 0;  // the body's mass is set explicitly below
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  // Box2D copies the shape, so the local box and circle may go out of scope afterwards.
  fixture_ = body()->CreateFixture(&def);
  if (rigidbody_) rigidbody_->refreshMass();
}

void Collider::dropFixture() {
  if (!fixture_) return;
  b2Fixture* f = fixture_;
  // Cleared before Box2D destroys the fixture, so live() is already false while its contacts end.
  fixture_ = nullptr;
  physics_->forgetOverlaps(id_);
  f->GetBody()->DestroyFixture(f);  // ends its contacts at once
  if (rigidbody_) rigidbody_->refreshMass();
}

// Only forgets the pointers and destroys nothing in Box2D. Without a body, wantsFixture stays
// false until resolveBody finds or makes another.
void Collider::bodyGone() {
  if (fixture_) physics_->forgetOverlaps(id_);
  fixture_ = nullptr;
  rigidbody_ = nullptr;
}

}  // namespace eng
