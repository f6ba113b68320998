/*
 * Stores each object's position and rotation relative to its parent and works out world values by
 * walking up the parents on every call, so children need no rewriting when an ancestor moves. News
 * travels the other way: an object that moves, or is shown or hidden, tells its own listeners or
 * components first, then its children. Showing an object or attaching a component can also run
 * creation steps, but not while the engine is building.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace eng {

Engine& Component::engine() const { return owner_->engine(); }

GameObject::GameObject(Engine& engine, Scene* scene, std::string name)
    : engine_(engine), scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
  for (auto& c : components_) c->onDestroy();
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  // Done while tag_ still holds the old tag, since the scene finds the list to take the object out
  // of by it.
  if (scene_) scene_->retag(this, tag_, tag);
  tag_ = std::move(tag);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (active == active_) return;
  const bool was = activeInHierarchy();
  active_ = active;
  notifyActiveChanged(was);
  if (active && activeInHierarchy() && !engine_.building()) engine_.wake(*this);
}

// `wasActive` is the state from before the change. A child whose own flag is on shared its
// parent's state, so the same value serves for it; one switched off stays hidden either way and is
// skipped.
void GameObject::notifyActiveChanged(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now == wasActive) return;
  if (now) engine_.startsDue_ = true;
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->onActiveInHierarchyChanged(now);
  for (GameObject* c : children_)
    if (c->active_) c->notifyActiveChanged(wasActive);
}

Vec3 GameObject::position() const {
  if (!parent_) return local_;
  const Vec3 p = parent_->position();
  const Vec2 off = rotated(local_.xy(), parent_->rotation());
  return {p.x + off.x, p.y + off.y, p.z + local_.z};
}

void GameObject::setPosition(Vec3 p) {
  setPositionFromPhysics(p);
  notifyTransformSet();
}

void GameObject::setPositionFromPhysics(Vec3 p) {
  if (!parent_) {
    local_ = p;
    return;
  }
  const Vec3 pp = parent_->position();
  // Undoes position(): with a parent at (10, 0) turned 180 degrees, world (13, 0) lies (3, 0) away
  // and is stored as (-3, 0).
  const Vec2 off = rotated(Vec2{p.x - pp.x, p.y - pp.y}, -parent_->rotation());
  local_ = {off.x, off.y, p.z - pp.z};
}

void GameObject::setLocalPosition(Vec3 p) {
  local_ = p;
  notifyTransformSet();
}

float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRot_ : localRot_; }

void GameObject::setRotation(float degrees) {
  localRot_ = parent_ ? degrees - parent_->rotation() : degrees;
  notifyTransformSet();
}

void GameObject::notifyTransformSet() {
  for (TransformListener* l : listeners_) l->transformSet();
  for (GameObject* c : children_) c->notifyTransformSet();
}

void GameObject::removeTransformListener(TransformListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

bool GameObject::isDescendantOf(const GameObject* other) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == other) return true;
  return false;
}

void GameObject::setParent(GameObject* parent) {
  // Hanging an object under its own descendant would close a loop, and the walks up the parents
  // would never end.
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
  const Vec3 world = position();
  const float worldRot = rotation();
  const bool was = activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  localRot_ = parent_ ? worldRot - parent_->rotation() : worldRot;
  setPositionFromPhysics(world);
  notifyActiveChanged(was);
  notifyTransformSet();
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& added = *c;
  components_.push_back(std::move(c));
  // Added to a live, shown object outside any build: it is created at once.
  if (!engine_.building() && activeInHierarchy() && !destroyed_) {
    // Marked before onCreate() runs, so a wake() reached from inside it does not create the
    // component twice.
    added.created_ = true;
    engine_.startsDue_ = true;
    added.onCreate();
  }
}

}  // namespace eng
