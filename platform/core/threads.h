#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace eng {

// Whether this build can start threads. The browser build has none (threads there need
// shared memory and special server headers), and a std::thread started there ends the
// program; work meant for a helper thread runs inline on the calling thread instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// Work too long for one frame, done beside the game. `slice` does a little of it per call
// and returns true once it is all done. Where threads exist the slices run back to back on a
// thread of its own from the start; where they don't, they run only inside `advance`, which
// whoever waits for the work calls once a frame, so no frame stalls on the whole of it.
// A window resting on a still picture sleeps until input or its next deadline. Work that
// another thread finishes for the main thread calls wakeFrames(), so what it brings (a
// network answer, say) is shown at once; the window sets what waking does.
inline std::atomic<void (*)()> frameWaker{nullptr};
inline void wakeFrames() {
  if (void (*wake)() = frameWaker.load(std::memory_order_acquire)) wake();
}

class SideWork {
 public:
  explicit SideWork(std::function<bool()> slice) : slice_(std::move(slice)) {
    if constexpr (kThreadsAvailable)
      thread_ = std::thread([this] {
        while (!slice_()) {
        }
        done_ = true;
      });
  }
  ~SideWork() {
    if (thread_.joinable()) thread_.join();
  }
  SideWork(const SideWork&) = delete;
  SideWork& operator=(const SideWork&) = delete;

  // Whether the work is done; without threads, first gives it up to `budget` of this frame.
  bool advance(std::chrono::microseconds budget) {
    if constexpr (!kThreadsAvailable) {
      const auto until = std::chrono::steady_clock::now() + budget;
      while (!done_ && std::chrono::steady_clock::now() < until) done_ = slice_();
    }
    return done_;
  }

 private:
  std::function<bool()> slice_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace eng
