#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/vec.h"

class b2Body;
class b2Fixture;

namespace eng {

class Physics;
class Rigidbody;

// A shape on the nearest Rigidbody of its object or an ancestor, placed where its object is
// relative to the body's object, plus `offset`. Without any Rigidbody above it the collider
// has a static body of its own that follows its object. It takes part only while enabled,
// shown and not destroyed. Its fields are read again before each step: a new size, radius
// or offset keeps the contacts under way, a new isTrigger starts them afresh.
class Collider : public Component, public TransformListener {
 public:
  bool isTrigger = false;
  // Solid from above only: bodies pass up through it and land on its top.
  bool oneWay = false;
  Vec2 offset{0, 0};

  ~Collider() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // The Rigidbody this collider belongs to; null when it has a static body of its own.
  Rigidbody* attachedBody() const;
  // The object whose body carries this collider.
  GameObject& bodyOwner() const;
  // Enabled, shown, not destroyed and in the world.
  bool live() const;

  void onCreate() override;
  void onDestroy() override;
  void onActiveInHierarchyChanged(bool active) override;
  void transformSet() override;

 protected:
  struct Geometry {
    bool circle = false;
    Vec2 halfSize{};
    float radius = 0;
    friend bool operator==(const Geometry&, const Geometry&) = default;
  };
  virtual Geometry geometry() const = 0;

 private:
  friend class Physics;
  friend class Rigidbody;
  struct Placement {
    Vec2 center{};
    float angle = 0;  // radians, in the body's frame
    Geometry shape;
    friend bool operator==(const Placement&, const Placement&) = default;
  };

  b2Body* body() const;
  bool wantsFixture() const;
  Placement placement() const;
  void resolveBody();
  void refresh();
  void makeFixture();
  void dropFixture();
  void bodyGone();
  void followObject();

  Physics* physics_ = nullptr;
  std::uint64_t id_ = 0;
  bool enabled_ = true;
  Rigidbody* rigidbody_ = nullptr;
  b2Body* ownBody_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  Placement placed_;
  bool placedTrigger_ = false;
};

// A box `size` wide and high, centred on its place and turned with its object.
class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};

 protected:
  Geometry geometry() const override;
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  Geometry geometry() const override;
};

}  // namespace eng
