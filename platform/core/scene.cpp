/*
 * Owns a scene's objects and keeps a second index of them by tag, which has to change whenever an
 * object joins, leaves or is retagged. An object marked destroyed stays in both until the sweep,
 * which cuts its links and handles before freeing anything, because the destructors call
 * onDestroy() on components.
 */
#include "platform/core/scene.h"

#include <algorithm>

namespace eng {

Scene::~Scene() { destroyAll(); }

GameObject* Scene::findByName(const std::string& name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// This is the live list, with hidden objects and ones marked destroyed still in it; adding or
// removing objects of the tag while walking it breaks the walk.
const std::vector<GameObject*>& Scene::withTag(const std::string& tag) const {
  static const std::vector<GameObject*> none;
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? none : it->second;
}

void Scene::adopt(std::unique_ptr<GameObject> o) {
  o->scene_ = this;
  byTag_[o->tag_].push_back(o.get());
  objects_.push_back(std::move(o));
}

std::unique_ptr<GameObject> Scene::release(GameObject* o) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  auto& tagged = byTag_[o->tag_];
  tagged.erase(std::remove(tagged.begin(), tagged.end(), o), tagged.end());
  o->scene_ = nullptr;
  return out;
}

void Scene::retag(GameObject* o, const std::string& from, const std::string& to) {
  auto& old = byTag_[from];
  old.erase(std::remove(old.begin(), old.end(), o), old.end());
  byTag_[to].push_back(o);
}

std::size_t Scene::sweepDestroyed() {
  // Detach first so no surviving parent keeps a pointer to a removed child.
  std::size_t gone = 0;
  for (auto& o : objects_) {
    if (!o->destroyed_) continue;
    ++gone;
    if (o->parent_ && !o->parent_->destroyed_) {
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o.get()), sib.end());
    }
    auto& tagged = byTag_[o->tag_];
    tagged.erase(std::remove(tagged.begin(), tagged.end(), o.get()), tagged.end());
    // Refs to the object and its components read as empty from here, before any onDestroy() of
    // this sweep.
    o->life_.reset();
  }
  if (gone == 0) return 0;
  // Components may look at the hierarchy while they go; free the objects afterwards.
  std::vector<std::unique_ptr<GameObject>> doomed;
  // Stable, so the survivors keep their creation order.
  auto keep = std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed_; });
  std::move(keep, objects_.end(), std::back_inserter(doomed));
  objects_.erase(keep, objects_.end());
  // Doomed relatives are freed one by one, so a link left in place could point at one already
  // gone.
  for (auto& o : doomed) o->parent_ = nullptr, o->children_.clear();
  doomed.clear();
  return gone;
}

void Scene::destroyAll() {
  // All are marked before the first is freed, so an onDestroy() that looks at another object here
  // finds it destroyed.
  for (auto& o : objects_) {
    o->destroyed_ = true;
    o->life_.reset();
  }
  for (auto& o : objects_) o->parent_ = nullptr, o->children_.clear();
  byTag_.clear();
  // Free in reverse creation order so later objects (often children) go first.
  while (!objects_.empty()) objects_.pop_back();
}

}  // namespace eng
