/*
 * Keeps the scene list in the order added and answers lookups by walking it, so the first entry
 * wins when names or indices repeat. A load request only notes the wanted name; no scene is built
 * during these calls.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/log.h"

namespace eng {

void SceneManager::add(std::string name, int buildIndex, Build build) {
  entries_.push_back({std::move(name), buildIndex, std::move(build)});
}

const SceneManager::Entry* SceneManager::find(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::has(const std::string& name) const { return find(name) != nullptr; }

int SceneManager::buildIndexOf(const std::string& name) const {
  const Entry* e = find(name);
  return e ? e->buildIndex : -1;
}

std::string SceneManager::nameAt(int buildIndex) const {
  for (auto& e : entries_)
    if (e.buildIndex == buildIndex) return e.name;
  return {};
}

bool SceneManager::load(const std::string& name) {
  if (!has(name)) {
    debugLog("scene load refused: no scene named " + name);
    return false;
  }
  // One request is held at a time: a second one made before the load happens replaces the first.
  pending_ = name;
  return true;
}

bool SceneManager::load(int buildIndex) {
  const std::string name = nameAt(buildIndex);
  // An empty name doubles as "not found", so a scene added without a name is refused by index.
  if (name.empty()) {
    debugLog("scene load refused: no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  return load(name);
}

SceneHandle SceneManager::active() const { return activeScene_ ? activeScene_->handle() : SceneHandle{}; }

SceneHandle SceneManager::byName(const std::string& name) const {
  if (activeScene_ && activeScene_->name() == name) return activeScene_->handle();
  return {};
}

}  // namespace eng
