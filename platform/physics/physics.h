#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/vec.h"

class b2World;
class b2Contact;
class b2Body;
struct b2Transform;

namespace eng {

class GameObject;
class Rigidbody;
class Collider;

// The 2D physics world (Box2D underneath, in metres). Bodies come from Rigidbody and
// Collider components; contacts reach components as onTriggerEnter / onCollisionEnter.
class Physics {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  void setGravity(Vec2 g);
  Vec2 gravity() const;

  // Advances the world and writes body positions back to their objects. Game code never
  // runs inside.
  void step(float dt);
  // Delivers the contacts the last step began, with the world unlocked: calls may destroy,
  // hide, move or switch off anything.
  void dispatchContacts();

  // Where to draw `o`: between its body's last two step positions, `alpha` (0..1) of the way.
  // An object without a body of its own moves with its nearest body ancestor.
  Vec3 drawPosition(const GameObject& o, float alpha) const;

  int bodyCount() const;

 private:
  friend class Rigidbody;
  friend class Collider;
  class Listener;
  using Pair = std::pair<std::uint64_t, std::uint64_t>;

  b2World& world() { return *world_; }
  std::uint64_t enroll(Collider* c);
  void withdraw(std::uint64_t id);
  Collider* colliderById(std::uint64_t id) const;
  // A fixture went away: its overlaps must count as new if it comes back.
  void forgetOverlaps(std::uint64_t id);
  void findStillOverlaps();
  // Where a body stood when the last step began.
  static b2Transform stepStart(b2Body* b);
  void writeBack();

  std::unique_ptr<Listener> listener_;
  std::unique_ptr<b2World> world_;
  std::map<std::uint64_t, Collider*> colliders_;  // by id: creation order, and safe lookups
  std::uint64_t nextId_ = 1;
  std::vector<Rigidbody*> bodies_;
  std::vector<Pair> triggersBegun_;
  std::vector<b2Contact*> unreported_;  // solid contacts begun, not yet reported, not ended
  std::vector<Pair> stillOverlaps_;     // sorted: trigger overlaps between non-dynamic bodies
  bool writingBack_ = false;
};

}  // namespace eng
