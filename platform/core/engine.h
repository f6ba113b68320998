#pragma once
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/backends.h"
#include "platform/core/frame_clock.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/template.h"

namespace eng {

class Physics;
class Renderer;
class Audio;
class Input;
class Prefs;
class Storage;
class Services;

struct InputFrame;

// Sees the engine's frames from outside the game: a replay recorder, a replay player.
class FrameWatcher {
 public:
  virtual ~FrameWatcher() = default;
  // A scene is about to be built (a load, now or at the end of a frame).
  virtual void sceneLoading(const std::string& name) { (void)name; }
  // A frame's input has been taken, before any of the frame's work.
  virtual void frameInput(const InputFrame& input) { (void)input; }
  // A frame is over: its work, drawing, removals and any load are done.
  virtual void frameDone() {}
};

struct EngineOptions {
  std::string dataDir;                // empty: ALTURA_DATA_DIR, else the per-user directory
  std::optional<std::uint64_t> seed;  // unset: seeded from entropy
  bool audioDevice = false;           // open a real sound device (the window runner does)
  // The machine's devices; none (nothing drawn, heard or opened) when null.
  const Backends* backends = nullptr;
  // No data directory at all: records, settings and the leaderboard live in memory and
  // go with the engine (dataDir is ignored). Replays are checked this way.
  bool inMemory = false;
};

// The engine: scenes and objects, the frame loop, and the systems the game reaches
// the machine through. One per process in the game; tests make as many as they like.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  FrameClock& clock() { return clock_; }
  Random& random() { return random_; }
  // Whether the options gave a seed (runs of a seeded engine come out the same each time).
  bool seeded() const { return options_.seed.has_value(); }
  SceneManager& scenes() { return scenes_; }
  Physics& physics() { return *physics_; }
  Renderer& renderer() { return *renderer_; }
  Audio& audio() { return *audio_; }
  Input& input() { return *input_; }
  Prefs& prefs();
  // The data directory's files: records, settings, the lock, saves waiting to be written.
  // dataDir() is empty for an engine in memory.
  Storage& storage() { return *storage_; }
  Services& services() { return *services_; }
  const std::string& dataDir() const { return dataDir_; }

  // Runs one frame of `dt` real seconds: services' events, starts, fixed steps, updates, late updates,
  // due delayed destroys, drawing, then removals and a requested scene load.
  void runFrame(float dt);
  // When the frame now running (or the last one) began, by the steady clock.
  std::chrono::steady_clock::time_point frameStartedAt() const { return frameStartedAt_; }
  // Loads a scene at once (outside a frame): startup and tests.
  bool loadSceneNow(const std::string& name);
  // The scene loaded now, null before the first load.
  const Scene* activeScene() const { return active_.get(); }
  std::uint64_t frameCount() const { return frames_; }
  // The game asks to end (the back key on the start menu); the runners stop after the frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Something shown changes `seconds` of real time from now with no input meanwhile (a
  // notice going, a countdown's next figure, a screen that moves on by itself): a window
  // resting on a still picture is back by then. Asked again every frame while it holds;
  // the nearest of a frame counts. Asked between frames, it counts for the next one.
  void wakeWithin(double seconds);
  // The nearest wake asked for in the last frame, objects due to be destroyed included, in
  // real seconds from its end; infinity when nothing is due.
  double nextWake() const;

  // Objects. Created objects belong to the active scene.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A copy of the template named "<name>(Clone)" at `position` with no rotation; its
  // creation steps have run when this returns.
  GameObject* spawn(const Template& t, Vec3 position);
  // Destroys at the end of this frame, or `delay` game seconds from now; children go with it.
  void destroy(GameObject* o, float delay = 0);
  // The object survives scene loads (it must be a root).
  void keepAcrossLoads(GameObject* o);

  GameObject* findWithTag(const std::string& tag) const;   // an active one
  GameObject* find(const std::string& name) const;         // an active one
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;  // active ones
  int countWithTag(const std::string& tag) const;          // active ones
  std::size_t liveObjectCount() const;

  // Runs creation steps now for any not-yet-created component of active objects in the
  // subtree (the engine calls it; the layer's systems may too).
  void wake(GameObject& root);

  bool building() const { return building_ > 0; }

  // Watchers are told in the order they were added; they must outlive their watch.
  void addWatcher(FrameWatcher* w) { watchers_.push_back(w); }
  void removeWatcher(FrameWatcher* w) { std::erase(watchers_, w); }
  // Frame times on the replays' grid (InputFrame ticks), so what is recorded is what ran.
  void setQuantisedFrames(bool on) { quantisedFrames_ = on; }
  // What the engine was made with; never null (empty backends when none were given).
  const Backends& backends() const { return backends_; }

 private:
  friend class GameObject;
  // `quiet`: the moment's bit in Component::quiet_ (0 for one every component is called at).
  void forEachLive(void (*call)(Component&), unsigned char quiet = 0);
  void runStarts();
  void performLoad(const std::string& name);
  void markDestroyed(GameObject* o);
  void sweep();
  Scene* sceneOf(const GameObject* o) const;

  EngineOptions options_;
  Backends backends_;
  std::string dataDir_;
  FrameClock clock_;
  Random random_;
  SceneManager scenes_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;  // objects kept across loads
  int nextSceneId_ = 0;
  int building_ = 0;
  std::uint64_t frames_ = 0;
  struct Delayed {
    Ref<GameObject> object;
    float due;
  };
  std::vector<Delayed> delayed_;
  bool sweepNeeded_ = false;
  // Some component may be due its first-frame step: one was created or an object shown
  // since the last look, so frames where neither happened skip the walk.
  bool startsDue_ = true;
  bool quantisedFrames_ = false;
  std::vector<FrameWatcher*> watchers_;
  bool quitRequested_ = false;
  double wakeIn_ = std::numeric_limits<double>::infinity();       // the nearest wakeWithin() of this frame
  double wakeBetween_ = std::numeric_limits<double>::infinity();  // of the time since, for the next one
  bool inFrame_ = false;
  std::chrono::steady_clock::time_point frameStartedAt_{};

  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Services> services_;
};

}  // namespace eng
