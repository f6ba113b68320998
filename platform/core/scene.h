#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"

namespace eng {

// A loaded scene, as game code may hold and compare it.
struct SceneHandle {
  int id = -1;
  std::string name;
  int buildIndex = -1;
  bool valid() const { return id >= 0; }
  friend bool operator==(const SceneHandle& a, const SceneHandle& b) { return a.id == b.id; }
};

// The objects of one loaded scene, in creation order, with an index by tag.
class Scene {
 public:
  Scene(int id, std::string name, int buildIndex) : handle_{id, std::move(name), buildIndex} {}
  ~Scene();

  const SceneHandle& handle() const { return handle_; }
  const std::string& name() const { return handle_.name; }

  std::size_t objectCount() const { return objects_.size(); }
  GameObject& object(std::size_t i) const { return *objects_[i]; }

  GameObject* findByName(const std::string& name) const;
  const std::vector<GameObject*>& withTag(const std::string& tag) const;

  // Takes over an object (and nothing else: children move separately).
  void adopt(std::unique_ptr<GameObject> o);
  std::unique_ptr<GameObject> release(GameObject* o);
  // Removes every object marked destroyed; returns how many went.
  std::size_t sweepDestroyed();
  void destroyAll();

 private:
  friend class GameObject;
  void retag(GameObject* o, const std::string& from, const std::string& to);

  SceneHandle handle_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
};

}  // namespace eng
