#include "platform/services/main_thread_queue.h"

#include "platform/core/log.h"
#include "platform/core/threads.h"

namespace eng {

void MainThreadQueue::post(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
  }
  if (!onMainThread()) wakeFrames();  // a resting window runs it now, not at its next deadline
}

void MainThreadQueue::runPending() {
  if (!onMainThread()) {
    debugLog("main-thread work refused: asked to run it on another thread");
    return;
  }
  // Work posted while running (an event raising the next one) runs in the same pass, so
  // a chain of events never straddles a frame. The bound keeps a runaway chain from
  // holding the frame forever.
  for (int pass = 0; pass < 16; ++pass) {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(work_);
    }
    if (batch.empty()) return;
    for (auto& w : batch) w();
  }
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return work_.size();
}

}  // namespace eng
