/*
 * Plays replays on a fixed set of worker threads behind a bounded queue. A caller hands bytes to
 * submit and passes the returned job to wait; a worker pops it, verifies it and answers through
 * the job's promise. The mutex guards the queue and the stop flag and settles whether a job was
 * started or dropped first, while the slow verification runs outside it.
 */
#include "server/verify/verifier.h"

#include <chrono>

namespace altura::server {

const char* refusalCode(Refusal r) {
  switch (r) {
    case Refusal::None:
      return "ok";
    case Refusal::Malformed:
      return "malformed";
    case Refusal::UnknownVersion:
      return "unknown_version";
    case Refusal::TooLarge:
      return "too_large";
    case Refusal::DoesNotReproduce:
      return "does_not_reproduce";
  }
  return "malformed";
}

struct VerifyPool::Job {
  std::string bytes;
  std::promise<Verdict> promise;
  // Must stay declared after the promise it is made from, as members initialise in declaration
  // order.
  std::future<Verdict> future = promise.get_future();
  std::atomic<bool> dropped{false};
  std::atomic<bool> started{false};
};

VerifyPool::VerifyPool(const Verifier& verifier, int workers, int queueCap)
    : verifier_(verifier), cap_(queueCap < 1 ? 1 : queueCap) {
  if (workers < 1) workers = 1;
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

VerifyPool::~VerifyPool() { drain(); }

std::shared_ptr<VerifyPool::Job> VerifyPool::submit(std::string bytes) {
  auto job = std::make_shared<Job>();
  job->bytes = std::move(bytes);
  {
    std::lock_guard lock(mutex_);
    // Running jobs don't count: 2 busy workers and a cap of 8 hold up to 10.
    if (stopping_ || static_cast<int>(jobs_.size()) >= cap_) return nullptr;
    jobs_.push_back(job);
    ++queued_;
  }
  cv_.notify_one();
  return job;
}

std::optional<Verdict> VerifyPool::wait(const std::shared_ptr<Job>& job, std::chrono::milliseconds timeout) {
  if (job->future.wait_for(timeout) == std::future_status::ready) return job->future.get();
  // Still queued: drop it so no worker spends time on an answer nobody waits for. Once a
  // worker has it, it runs to the end (the frame cap bounds it) and the caller waits.
  job->dropped = true;
  if (!job->started) {
    std::lock_guard lock(mutex_);
    // Checked again under the lock the worker holds while it reads dropped and sets started: if
    // still false here, the worker will see the drop and skip the job.
    if (!job->started) return std::nullopt;
  }
  return job->future.get();
}

void VerifyPool::work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and nothing left to do
      job = std::move(jobs_.front());
      jobs_.pop_front();
      --queued_;
      if (job->dropped) continue;
      job->started = true;
    }
    ++running_;
    auto t0 = std::chrono::steady_clock::now();
    Verdict v;
    try {
      const auto* p = reinterpret_cast<const std::uint8_t*>(job->bytes.data());
      v = verifier_.verify(std::span<const std::uint8_t>(p, job->bytes.size()));
    } catch (const std::exception& e) {
      v.refusal = Refusal::Malformed;
      v.error = std::string("the replay could not be played: ") + e.what();
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    --running_;
    // Called on the worker threads, without the lock, and before the caller gets its verdict.
    if (onVerdict) onVerdict(v.refusal, secs);
    job->promise.set_value(std::move(v));
  }
}

void VerifyPool::drain() {
  {
    std::lock_guard lock(mutex_);
    // A repeated call, such as the destructor's after an explicit drain, ends here.
    if (stopping_ && threads_.empty()) return;
    stopping_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
}

}  // namespace altura::server
