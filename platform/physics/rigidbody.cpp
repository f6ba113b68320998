/*
 * Keeps a Box2D body in step with its game object. onCreate builds the body from the public
 * fields, offers it to the colliders below the object and registers with Physics; onDestroy takes
 * this apart again, telling the colliders before the body goes. In between, transformSet pushes
 * moves of the object into the body, and applySettings pushes the fields that differ from their
 * applied copies. While there is no body, velocity_ alone holds the speed.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/physics/box2d_glue.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace eng {

using b2glue::fromB2;
using b2glue::radians;
using b2glue::toB2;

namespace {

// Box2D turns a non-positive mass into 1 kg; a tiny one keeps the intent.
constexpr float kMinMass = 0.001f;

b2BodyType toB2Type(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

// The walk does not stop at nested bodies, so it also finds colliders that have a nearer one;
// picking the body is left to resolveBody.
void collectColliders(GameObject& o, std::vector<Collider*>& out) {
  for (std::size_t i = 0; i < o.componentCount(); ++i)
    if (auto* c = dynamic_cast<Collider*>(&o.component(i))) out.push_back(c);
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* ch = o.child(i)) collectColliders(*ch, out);
}

}  // namespace

Rigidbody::~Rigidbody() = default;

Vec2 Rigidbody::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(toB2(v));
}

// Dividing by at least kMinMass keeps a zero mass from dividing by zero and a negative one from
// reversing the push. An impulse of 6 at mass 2 adds 3.
void Rigidbody::addImpulse(Vec2 impulse) { setVelocity(velocity() + impulse * (1.0f / std::max(mass, kMinMass))); }

bool Rigidbody::wantsEnabled() const {
  return created() && !gameObject().destroyed() && gameObject().activeInHierarchy();
}

void Rigidbody::resetInterpolation() {
  // With both ends equal, any blend between them gives the present position, so a jump is not
  // shown as a slide.
  if (body_) previous_ = current_ = fromB2(body_->GetPosition());
}

void Rigidbody::onCreate() {
  physics_ = &engine().physics();
  const Vec3 p = gameObject().position();
  b2BodyDef def;
  def.type = toB2Type(type);
  def.position = {p.x, p.y};
  def.angle = radians(gameObject().rotation());
  if (type != BodyType::Static) def.linearVelocity = toB2(velocity_);
  def.gravityScale = gravityScale;
  def.fixedRotation = fixedRotation;
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = physics_->world().CreateBody(&def);
  // What the body was built with, for applySettings to compare against.
  appliedType_ = type;
  appliedMass_ = mass;
  appliedGravityScale_ = gravityScale;
  appliedFixedRotation_ = fixedRotation;
  resetInterpolation();
  physics_->bodies_.push_back(this);
  gameObject().addTransformListener(this);

  // Colliders made before this body (on this object, below it, or with a body of their
  // own until now) move onto it.
  std::vector<Collider*> found;
  collectColliders(gameObject(), found);
  for (Collider* c : found)
    if (c->created()) c->resolveBody();
  // Needed even when no collider was found, since the configured mass must hold without fixtures
  // too.
  refreshMass();
  if (!wantsEnabled()) body_->SetEnabled(false);
}

void Rigidbody::onDestroy() {
  if (!body_) return;
  // Read while the body still exists: velocity() falls back on this field afterwards, and a later
  // onCreate starts from it.
  velocity_ = velocity();
  gameObject().removeTransformListener(this);
  // The fixtures go with the body: the colliders must not keep pointers to them.
  std::vector<Collider*> attached;
  // With colliders_ emptied first, a release() during the loop could not invalidate the iteration.
  attached.swap(colliders_);
  for (Collider* c : attached) c->bodyGone();
  physics_->world().DestroyBody(body_);
  body_ = nullptr;
  auto& all = physics_->bodies_;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Rigidbody::onActiveInHierarchyChanged(bool) {
  if (!body_) return;
  // Worked out afresh, not taken from the argument, because creation and destruction count as
  // well.
  const bool on = wantsEnabled();
  if (body_->IsEnabled() != on) body_->SetEnabled(on);
  resetInterpolation();
}

void Rigidbody::transformSet() {
  // A position copied from body to object must not echo back as SetTransform, which would also
  // wipe the interpolation pair.
  if (!body_ || physics_->writingBack_) return;
  const Vec3 p = gameObject().position();
  body_->SetTransform({p.x, p.y}, radians(gameObject().rotation()));
  resetInterpolation();
}

void Rigidbody::applySettings() {
  if (!body_) return;
  bool massChanged = mass != appliedMass_;
  appliedMass_ = mass;
  // SetType and SetFixedRotation make Box2D recompute the mass from the fixtures, so both need
  // refreshMass even when mass itself is unchanged.
  if (type != appliedType_) {
    appliedType_ = type;
    body_->SetType(toB2Type(type));
    massChanged = true;
  }
  if (gravityScale != appliedGravityScale_) {
    appliedGravityScale_ = gravityScale;
    body_->SetGravityScale(gravityScale);
  }
  if (fixedRotation != appliedFixedRotation_) {
    appliedFixedRotation_ = fixedRotation;
    body_->SetFixedRotation(fixedRotation);
    massChanged = true;
  }
  if (massChanged) refreshMass();
}

void Rigidbody::refreshMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Box2D would derive mass from the solid fixtures alone, leaving a body with only
  // sensors (or none) weightless; the configured mass holds whatever the fixtures are.
  const float m = std::max(mass, kMinMass);
  float area = 0, inertia = 0;
  b2Vec2 moment{0, 0};
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2MassData unit;
    // At density 1 the mass equals the area. The inertia is about the body's origin, as
    // SetMassData expects, so the sums need no shift.
    f->GetShape()->ComputeMass(&unit, 1.0f);
    area += unit.mass;
    moment += unit.mass * unit.center;
    inertia += unit.I;
  }
  b2MassData data;
  data.mass = m;
  data.center = {0, 0};
  data.I = 0;
  if (area > 0) {
    data.center = (1.0f / area) * moment;
    data.I = inertia * (m / area);
    // One shared density makes the solid fixtures add up to m: areas 1 and 3 with mass 2 get 0.5
    // each, giving 0.5 + 1.5.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(f->IsSensor() ? 0.0f : m / area);
  }
  body_->SetMassData(&data);
}

// Losing a collider does not lighten the body: the same configured mass is spread over the
// fixtures still on it.
void Rigidbody::release(Collider* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  refreshMass();
}

}  // namespace eng
