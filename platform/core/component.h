#pragma once

namespace eng {

class Engine;
class GameObject;
class Collider;
struct Collision;

// Behaviour attached to an object. The engine calls the moments a component overrides;
// a hidden object's components get no calls.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Engine& engine() const;

  // When the scene loads or the copy is spawned (or first shown), before anything else of it.
  virtual void onCreate() {}
  // Once, before its first frame.
  virtual void start() {}
  // The three per-frame moments. A component that has nothing to do at one does not
  // override it, and the engine stops calling it there after the first time (these
  // empty versions note that): an override never calls them.
  virtual void update() { quiet_ |= kQuietUpdate; }
  virtual void fixedUpdate() { quiet_ |= kQuietFixedUpdate; }
  // Every frame, after all updates.
  virtual void lateUpdate() { quiet_ |= kQuietLateUpdate; }
  // Another object's collider entered a trigger area of this object (or of its body).
  virtual void onTriggerEnter(Collider& /*other*/) {}
  // A physical collision with another object began.
  virtual void onCollisionEnter(const Collision& /*contact*/) {}
  // The game is closing (window closed, quit signal, end of a scripted run), after the
  // last frame and before anything is torn down: the last moment to save.
  virtual void onQuit() {}

  // Engine-level hooks for the presentation and physics parts of the engine layer.
  virtual void onActiveInHierarchyChanged(bool /*active*/) {}
  virtual void onDestroy() {}

  bool created() const { return created_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  static constexpr unsigned char kQuietUpdate = 1, kQuietFixedUpdate = 2, kQuietLateUpdate = 4;
  GameObject* owner_ = nullptr;
  bool created_ = false;
  bool started_ = false;
  unsigned char quiet_ = 0;  // the moments it does not override
};

}  // namespace eng
