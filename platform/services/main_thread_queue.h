#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// Work handed to the main thread: any thread posts, the main thread runs what was posted,
// in posting order, when the engine asks between frames.
class MainThreadQueue {
 public:
  MainThreadQueue() : main_(std::this_thread::get_id()) {}

  void post(std::function<void()> work);
  // Runs everything posted so far, and what that work posts in turn; main thread only.
  void runPending();
  bool onMainThread() const { return std::this_thread::get_id() == main_; }
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> work_;
  std::thread::id main_;
};

}  // namespace eng
