#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vec.h"

namespace eng {

class Scene;

// Told when an object's position is set from outside the physics (a body follows it).
class TransformListener {
 public:
  virtual ~TransformListener() = default;
  virtual void transformSet() = 0;
};

// A scene object: name, tag, active flag, place in the hierarchy, components.
class GameObject {
 public:
  GameObject(Engine& engine, Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return engine_; }
  Scene* scene() const { return scene_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(const char* tag) const { return tag_ == tag; }

  // Show and hide.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // World position and rotation (degrees about z). Children follow their parent.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Vec3 localPosition() const { return local_; }
  void setLocalPosition(Vec3 p);
  float rotation() const;
  void setRotation(float degrees);
  float localRotation() const { return localRot_; }
  void rotate(float degrees) { setRotation(rotation() + degrees); }

  // The physics writes positions back through this, without echoing to the body.
  void setPositionFromPhysics(Vec3 p);

  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Reparents keeping the world position; nullptr makes it a root.
  void setParent(GameObject* parent);
  bool isDescendantOf(const GameObject* other) const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_) {
      if constexpr (std::is_final_v<T>) {
        // Nothing derives from it: its exact type is the one question, and a cheaper one.
        if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get())) {
        return t;
      }
    }
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  Ref<T> refTo(T* thing) const { return Ref<T>(thing, life_); }
  Ref<GameObject> ref() { return Ref<GameObject>(this, life_); }

  std::size_t componentCount() const { return components_.size(); }
  Component& component(std::size_t i) const { return *components_[i]; }

  void addTransformListener(TransformListener* l) { listeners_.push_back(l); }
  void removeTransformListener(TransformListener* l);

  // Pending removal at the end of the frame: gets no more calls.
  bool destroyed() const { return destroyed_; }

 private:
  friend class Engine;
  friend class Scene;
  void attach(std::unique_ptr<Component> c);
  void notifyActiveChanged(bool wasActive);
  void notifyTransformSet();

  Engine& engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool destroyed_ = false;
  Vec3 local_{};
  float localRot_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<TransformListener*> listeners_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace eng
