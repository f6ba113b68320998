/*
 * Owns the engine's systems and two scenes, the active one and one whose objects outlive scene
 * loads, and drives both frame by frame. A component passes through onCreate, then start, then the
 * per-frame calls, with flags on it recording how far it has come. Destroying only marks an
 * object; its memory goes in a sweep near the frame's end, so pointers held during the frame's
 * walks stay good. A requested scene change likewise waits until after that sweep.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/sound_device.h"
#include "platform/core/log.h"
#include "platform/core/memory.h"
#include "platform/input/input.h"
#include "platform/input/input_devices.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "platform/services/services.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/prefs.h"
#include "platform/storage/storage.h"

namespace eng {

// Storage is made before the services, which are told whether it can be written. A backend left
// null leaves its device unattached, and the engine runs without it.
Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (options_.backends) backends_ = *options_.backends;
  if (!options_.inMemory) dataDir_ = resolveDataDir(options_.dataDir);
  if (options_.seed) random_.seed(*options_.seed);
  storage_ = options_.inMemory ? std::make_unique<Storage>(Storage::InMemory{}) : std::make_unique<Storage>(dataDir_);
  physics_ = std::make_unique<Physics>();
  renderer_ = std::make_unique<Renderer>(*this);
  audio_ = std::make_unique<Audio>();
  if (options_.audioDevice && backends_.soundDevice) {
    if (!backends_.soundAllowed || backends_.soundAllowed())
      audio_->attachDevice(backends_.soundDevice());
    else
      audio_->awaitDevice();
  }
  input_ = std::make_unique<Input>();
  if (backends_.inputDevices) input_->attachDevices(backends_.inputDevices());
  services_ = std::make_unique<Services>(*this, dataDir_, storage_->writable());
  // Both scenes exist from here on, so lookups and createObject need no null check before the
  // first load.
  kept_ = std::make_unique<Scene>(nextSceneId_++, "(kept)", -1);
  active_ = std::make_unique<Scene>(nextSceneId_++, "(empty)", -1);
}

Engine::~Engine() {
  // The game is closing: whatever a component still owes the disk goes there now,
  // while every object is still in place.
  forEachLive([](Component& c) { c.onQuit(); });
  // Components reach the systems while they go, so the scenes go first.
  active_.reset();
  kept_.reset();
  // One more try at unsaved data, after the components' last chance to write has passed.
  storage_->retryPending();
}

Prefs& Engine::prefs() { return storage_->prefs(); }

// The new object belongs to the active scene, even under a kept parent. The reference outlives the
// move, since only the owning pointer changes hands.
GameObject& Engine::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, active_.get(), std::move(name));
  GameObject& o = *owned;
  active_->adopt(std::move(owned));
  if (parent) o.setParent(parent);
  return o;
}

GameObject* Engine::spawn(const Template& t, Vec3 position) {
  if (!t) {
    debugLog("spawn refused: template without a recipe");
    return nullptr;
  }
  // While the count is above zero, nested spawns are built but not woken; the outermost spawn or
  // the scene load wakes them with the rest. Waking comes last so onCreate sees the finished
  // object at its final position.
  ++building_;
  GameObject& o = createObject(t.name + "(Clone)");
  t.build(o);
  --building_;
  o.setRotation(0);
  o.setPosition(position);
  if (!building()) wake(o);
  return &o;
}

// Creates a parent's components before its children's. The flag is set before onCreate, so a wake
// from inside it cannot create the same component twice. If onCreate destroys or hides the object,
// the rest of its subtree is left uncreated.
void Engine::wake(GameObject& root) {
  if (root.destroyed() || !root.activeInHierarchy()) return;
  for (std::size_t i = 0; i < root.componentCount(); ++i) {
    Component& c = root.component(i);
    if (c.created_) continue;
    c.created_ = true;
    startsDue_ = true;
    c.onCreate();
    if (root.destroyed() || !root.activeInHierarchy()) return;
  }
  for (std::size_t i = 0; i < root.childCount(); ++i)
    if (GameObject* ch = root.child(i)) wake(*ch);
}

// An object already marked returns at once, so its hooks are not called a second time when both it
// and its parent are destroyed.
void Engine::markDestroyed(GameObject* o) {
  if (o->destroyed_) return;
  const bool was = o->activeInHierarchy();
  o->destroyed_ = true;
  sweepNeeded_ = true;
  // Gone for the rest of the frame: colliders and sprites stop at once.
  if (was)
    for (std::size_t i = 0; i < o->componentCount(); ++i) o->component(i).onActiveInHierarchyChanged(false);
  for (GameObject* c : o->children_) markDestroyed(c);
}

void Engine::destroy(GameObject* o, float delay) {
  if (!o || o->destroyed_) return;
  if (delay > 0) {
    // Held by reference, not pointer, as the object may be gone before it is due. The delay is in
    // game time: asked at 10.0 with 0.5, it goes in the first frame whose time reaches 10.5.
    delayed_.push_back({o->ref(), clock_.time() + delay});
    return;
  }
  markDestroyed(o);
}

// Takes roots only, since a child moved alone would be split from its parent's scene. The list
// grows while it is walked, so it is indexed: parents come before their children, and the whole
// subtree moves.
void Engine::keepAcrossLoads(GameObject* o) {
  if (!o || o->parent() || o->scene() == kept_.get()) return;
  std::vector<GameObject*> subtree{o};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (GameObject* c : subtree[i]->children_) subtree.push_back(c);
  for (GameObject* g : subtree)
    if (auto owned = active_->release(g)) kept_->adopt(std::move(owned));
}

GameObject* Engine::find(const std::string& name) const {
  if (GameObject* o = active_->findByName(name)) return o;
  return kept_->findByName(name);
}

GameObject* Engine::findWithTag(const std::string& tag) const {
  for (const Scene* s : {active_.get(), kept_.get()})
    for (GameObject* o : s->withTag(tag))
      if (!o->destroyed_ && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const Scene* s : {active_.get(), kept_.get()})
    for (GameObject* o : s->withTag(tag))
      if (!o->destroyed_ && o->activeInHierarchy()) out.push_back(o);
  return out;
}

int Engine::countWithTag(const std::string& tag) const {
  int n = 0;
  for (const Scene* s : {active_.get(), kept_.get()})
    for (GameObject* o : s->withTag(tag))
      if (!o->destroyed_ && o->activeInHierarchy()) ++n;
  return n;
}

std::size_t Engine::liveObjectCount() const { return active_->objectCount() + kept_->objectCount(); }

// The count is taken first, so objects added during a scene's walk wait for the next one; the
// second test covers a scene that shrinks. A component whose quiet bit matches is skipped, and a
// call that destroys or hides its object ends that object's turn.
void Engine::forEachLive(void (*call)(Component&), unsigned char quiet) {
  for (Scene* s : {kept_.get(), active_.get()}) {
    const std::size_t n = s->objectCount();
    for (std::size_t i = 0; i < n && i < s->objectCount(); ++i) {
      GameObject& o = s->object(i);
      for (std::size_t k = 0; k < o.componentCount(); ++k) {
        Component& c = o.component(k);
        if (c.quiet_ & quiet) continue;
        if (o.destroyed_ || !o.activeInHierarchy()) break;
        if (c.created_ && c.started_) call(c);
      }
    }
  }
}

void Engine::runStarts() {
  if (!startsDue_) return;
  startsDue_ = false;
  // A start may spawn or show objects whose own start is due before this frame's updates.
  for (int pass = 0; pass < 8; ++pass) {
    bool any = false;
    for (Scene* s : {kept_.get(), active_.get()}) {
      for (std::size_t i = 0; i < s->objectCount(); ++i) {
        GameObject& o = s->object(i);
        for (std::size_t k = 0; k < o.componentCount(); ++k) {
          if (o.destroyed_ || !o.activeInHierarchy()) break;
          Component& c = o.component(k);
          if (!c.created_ || c.started_) continue;
          c.started_ = true;
          any = true;
          c.start();
        }
      }
    }
    if (!any) return;
  }
  startsDue_ = true;  // still more after the last pass: next frame goes on
}

// The shortest request wins: 2.0 then 0.5 leaves 0.5, and a negative one counts as 0. Requests
// made between frames are stored apart, because runFrame replaces wakeIn_ as it begins.
void Engine::wakeWithin(double seconds) {
  double& wake = inFrame_ ? wakeIn_ : wakeBetween_;
  wake = std::min(wake, std::max(0.0, seconds));
}

// In real seconds, infinity when nothing is waiting. Due times are in game time, hence the
// division: 1 s away at scale 0.5 is 2 s. At scale 0 the game clock stands still, so delayed
// destroys do not count.
double Engine::nextWake() const {
  double next = wakeIn_;
  const float scale = clock_.timeScale();
  if (scale > 0)
    for (const Delayed& d : delayed_)
      if (d.object.get()) next = std::min(next, std::max(0.0, static_cast<double>(d.due - clock_.time()) / scale));
  return next;
}

void Engine::runFrame(float dt) {
  frameStartedAt_ = std::chrono::steady_clock::now();
  ++frames_;
  inFrame_ = true;
  wakeIn_ = std::exchange(wakeBetween_, std::numeric_limits<double>::infinity());
  if (quantisedFrames_) dt = InputFrame::seconds(InputFrame::ticksOf(dt));
  // The sound comes before the game sees the tap that lets it, so that tap's own sounds play.
  if (audio_->awaitingDevice() && backends_.soundAllowed && backends_.soundAllowed())
    audio_->attachDevice(backends_.soundDevice());
  input_->advance(dt);
  // Watchers are called from a copy of the list, so one may add or remove watchers during the
  // call.
  for (FrameWatcher* w : std::vector<FrameWatcher*>(watchers_)) w->frameInput(input_->frame());
  renderer_->followKeys(*input_);
  services_->beginFrame(dt);
  runStarts();
  const int steps = clock_.beginFrame(dt);
  for (int i = 0; i < steps; ++i) {
    clock_.setInFixedStep(true);
    forEachLive([](Component& c) { c.fixedUpdate(); }, Component::kQuietFixedUpdate);
    physics_->step(FrameClock::kFixedStep);
    clock_.setInFixedStep(false);
    // Contacts go out after the fixed-step flag is cleared, and before the next step moves the
    // bodies again.
    physics_->dispatchContacts();
  }
  forEachLive([](Component& c) { c.update(); }, Component::kQuietUpdate);
  forEachLive([](Component& c) { c.lateUpdate(); }, Component::kQuietLateUpdate);

  const float now = clock_.time();
  std::vector<Delayed> due;
  // Due entries leave delayed_ before any object is marked, because the hooks marking calls may
  // add new delayed destroys to it. The stable partition keeps them in the order asked.
  auto notDue = std::stable_partition(delayed_.begin(), delayed_.end(), [now](const Delayed& d) { return d.due > now; });
  std::move(notDue, delayed_.end(), std::back_inserter(due));
  delayed_.erase(notDue, delayed_.end());
  for (auto& d : due)
    if (GameObject* o = d.object.get()) markDestroyed(o);

  renderer_->renderFrame(clock_.interpolation());
  audio_->advance(clock_.unscaledDeltaTime());
  sweep();
  if (scenes_.pending_) {
    // The name is copied and the request cleared first, so a scene that asks for another while
    // loading has that request kept for the next frame.
    const std::string name = *scenes_.pending_;
    scenes_.pending_.reset();
    performLoad(name);
  }
  storage_->flushPrefsIfDue();
  inFrame_ = false;
  for (FrameWatcher* w : std::vector<FrameWatcher*>(watchers_)) w->frameDone();
}

void Engine::sweep() {
  if (!sweepNeeded_) return;
  // Cleared before the sweep, so an object destroyed by a component on its way out asks for
  // another one.
  sweepNeeded_ = false;
  active_->sweepDestroyed();
  kept_->sweepDestroyed();
}

// Loads at once instead of at the frame's end. The active scene's objects are freed before it
// returns, so it must not be called from one of their components. An unknown name leaves the
// current scene in place.
bool Engine::loadSceneNow(const std::string& name) {
  if (!scenes_.has(name)) {
    debugLog("scene load refused: no scene named " + name);
    return false;
  }
  sweep();
  performLoad(name);
  return true;
}

void Engine::performLoad(const std::string& name) {
  const SceneManager::Entry* entry = scenes_.find(name);
  if (!entry) return;
  debugLog("loading scene " + name);
  for (FrameWatcher* w : std::vector<FrameWatcher*>(watchers_)) w->sceneLoading(name);
  // A change of screen is a good moment to try again what could not be saved.
  if (storage_->failing()) storage_->retryPending();
  // The old scene is freed before the new one is built, so the two are not held together. The
  // manager's pointer is cleared first, so components going away do not find a half-destroyed
  // scene through it.
  scenes_.activeScene_ = nullptr;
  active_.reset();
  // Drops waits whose object went with the old scene; those for kept objects stay.
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return !d.object; }),
                 delayed_.end());
  active_ = std::make_unique<Scene>(nextSceneId_++, entry->name, entry->buildIndex);
  scenes_.activeScene_ = active_.get();
  ++building_;
  entry->build(*this);
  --building_;
  // Every creation step of the scene runs before any first-frame step. A creation step
  // may move its object to the kept scene, so the walk goes over the objects as built.
  std::vector<GameObject*> built;
  built.reserve(active_->objectCount());
  for (std::size_t i = 0; i < active_->objectCount(); ++i) built.push_back(&active_->object(i));
  for (GameObject* object : built) {
    GameObject& o = *object;
    if (o.destroyed_ || !o.activeInHierarchy()) continue;
    for (std::size_t k = 0; k < o.componentCount(); ++k) {
      Component& c = o.component(k);
      // An earlier onCreate may already have woken this one. Objects spawned from here on are not
      // in the list: building is over, so spawn wakes them itself.
      if (c.created_) continue;
      c.created_ = true;
      startsDue_ = true;
      c.onCreate();
      if (o.destroyed_ || !o.activeInHierarchy()) break;
    }
  }
  // What the scene before held is free now; a window's process gives it back.
  if (renderer_->hasWindow()) returnFreedMemory();
}

}  // namespace eng
