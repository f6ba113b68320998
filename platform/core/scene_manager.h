#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace eng {

class Engine;

// The scene list: names, build indices and build functions.
class SceneManager {
 public:
  using Build = std::function<void(Engine&)>;

  void add(std::string name, int buildIndex, Build build);
  bool has(const std::string& name) const;
  int buildIndexOf(const std::string& name) const;  // -1 when unknown
  std::string nameAt(int buildIndex) const;         // empty when unknown
  int sceneCount() const { return static_cast<int>(entries_.size()); }

  // Requests a load; it takes effect at the end of the frame. False for an unknown scene.
  bool load(const std::string& name);
  bool load(int buildIndex);

  SceneHandle active() const;
  // The loaded scene of that name, or an invalid handle.
  SceneHandle byName(const std::string& name) const;

 private:
  friend class Engine;
  struct Entry {
    std::string name;
    int buildIndex;
    Build build;
  };
  const Entry* find(const std::string& name) const;

  std::vector<Entry> entries_;
  std::optional<std::string> pending_;
  const Scene* activeScene_ = nullptr;
};

}  // namespace eng
