/*
 * Plays clips through a mixer that a sound device pulls from or, with no device, advance moves on.
 * Streamed tunes for a device get rings filled ahead of it, by a maker thread where threads exist
 * and inside advance elsewhere. The device's lock keeps its callback out of the mixer during a
 * change, while streamsMutex_ covers what is shared with the maker. Callers hold voice numbers,
 * which voiceIn_ maps to mixer slots.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/sound_device.h"
#include "platform/core/log.h"
#include "platform/core/threads.h"

namespace eng {

namespace {

// NaN is handled apart because std::clamp does not bound it.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// Holds the device's lock for one scope; with no device there is no callback to keep out, and it
// does nothing. A copy would unlock twice, so copying is disabled.
struct Audio::Locked {
  explicit Locked(SoundDevice* d) : device(d) {
    if (device) device->lock();
  }
  ~Locked() {
    if (device) device->unlock();
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  SoundDevice* device;
};

Audio::Audio() { voiceIn_.fill(-1); }

void Audio::attachDevice(std::unique_ptr<SoundDevice> device) {
  // Must be worked out before the reset below empties device_. The exchange stands first in the
  // condition so that awaiting_ is cleared in either case.
  const bool keepVoices = std::exchange(awaiting_, false) && !device_;
  device_.reset();  // the old device stops pulling from the mixer first
  stopMaker();
  if (!keepVoices) {
    mixer_.stopAll();
    voiceIn_.fill(-1);
  }
  recording_ = false;
  device_ = std::move(device);
  if (device_) {
    // The tunes started while the device was awaited are made ahead of it from now on.
    if (keepVoices) {
      // Runs before the device starts, so no callback can be reading the mixer and no device lock
      // is taken.
      mixer_.deviceComes([this](const ClipPtr& clip) {
        auto ring = std::make_shared<StreamRing>(clip->stream, kStreamAhead,
                                                 kThreadsAvailable ? StreamRing::Making::Beside : StreamRing::Making::AheadOrWhenLate);
        const std::lock_guard<std::mutex> lock(streamsMutex_);
        streams_.push_back(ring);
        return ring;
      });
    }
    // The device takes on the current silence before its first pull; silence() below then passes
    // the same state to the maker.
    device_->suspend(suspended_ || quiet_);
    device_->start(mixer_);
    startMaker();
    silence();
  }
}

// While awaiting_ is set, advance leaves the mixer where it is, so tunes started now have not
// moved on when the device arrives.
void Audio::awaitDevice() {
  if (!device_) awaiting_ = true;
}

// The device goes first: its callback reads the mixer.
Audio::~Audio() {
  if (const std::uint64_t late = device_ ? starvedSamples() : 0; late > 0)
    debugLog("audio: the tunes were late by " + std::to_string(late) + " samples in all");
  device_.reset();
  stopMaker();
}

// Call stopMaker first: assigning to a std::thread that is still joinable ends the program.
void Audio::startMaker() {
  if constexpr (kThreadsAvailable) {
    stopMaking_ = false;
    maker_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(streamsMutex_);
      while (!stopMaking_) {
        // makeAhead locks the same mutex, so it has to be free here.
        lock.unlock();
        // A slice at a time, so a new stream soon gets its turn.
        const bool more = makeAhead(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        lock.lock();
        // A full ring of 0.74 s lasts: looking again a quarter of a second later still finds
        // half a second made, and the few wake-ups cost the processor next to nothing. A new
        // stream wakes the maker at once.
        // A device suspended reads nothing: the maker sleeps until it plays again.
        if (!more && !stopMaking_) {
          // stopMaking_ and silenced_ change under this mutex, so neither change can slip in
          // between the check and the wait. The untimed wait relies on silence() and stopMaker()
          // to notify.
          if (silenced_)
            wake_.wait(lock);
          else
            wake_.wait_for(lock, std::chrono::milliseconds(250));
        }
      }
    });
  }
}

// The mutex is released before the join, because the maker needs it to see the flag and leave its
// loop. With no maker running, this only clears the rings.
void Audio::stopMaker() {
  {
    const std::lock_guard<std::mutex> lock(streamsMutex_);
    stopMaking_ = true;
  }
  wake_.notify_all();
  if (maker_.joinable()) maker_.join();
  const std::lock_guard<std::mutex> lock(streamsMutex_);
  streams_.clear();
}

// Fills the rings in turn, one piece each, so that one long stream cannot hold up the others.
// Returns true when time ran out with a ring still to fill, false when a whole round made nothing.
// The clock is read before each piece, so a turn can overrun by one piece.
bool Audio::makeAhead(std::chrono::steady_clock::time_point until) {
  const auto began = std::chrono::steady_clock::now();
  // The destructor books the turn on both return paths. The values are atomic because work() may
  // read them while the maker runs.
  struct Timed {
    std::chrono::steady_clock::time_point began;
    std::atomic<double>& longest;
    std::atomic<double>& total;
    std::atomic<std::uint64_t>& turns;
    ~Timed() {
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
      if (ms > longest.load(std::memory_order_relaxed)) longest.store(ms, std::memory_order_relaxed);
      total.store(total.load(std::memory_order_relaxed) + ms, std::memory_order_relaxed);  // one maker at a time
      turns.fetch_add(1, std::memory_order_relaxed);
    }
  } timed{began, longestMaking_, totalMaking_, makingTurns_};
  // The copied pointers keep each ring alive while it is filled without the mutex, and play can
  // add to streams_ meanwhile.
  std::vector<std::shared_ptr<StreamRing>> rings;
  {
    const std::lock_guard<std::mutex> lock(streamsMutex_);
    std::erase_if(streams_, [](const std::shared_ptr<StreamRing>& r) { return r->released(); });
    rings = streams_;
  }
  constexpr std::size_t kPiece = 512;  // samples between looks at the clock
  bool more = true;
  while (more) {
    more = false;
    for (const auto& ring : rings) {
      if (ring->released() || ring->full()) continue;
      if (std::chrono::steady_clock::now() >= until) return true;
      if (ring->make(kPiece) > 0) more = true;
    }
  }
  return false;
}

std::uint64_t Audio::starvedSamples() const {
  const Locked lock(device_.get());
  return mixer_.starvedSamples();
}

std::uint64_t Audio::waitedToStart() const {
  const Locked lock(device_.get());
  return mixer_.waitedToStart();
}

Audio::Work Audio::work() const {
  Work w;
  w.longestMakingMs = longestMaking_.load(std::memory_order_relaxed);
  const std::uint64_t turns = makingTurns_.load(std::memory_order_relaxed);
  w.meanMakingMs = turns > 0 ? totalMaking_.load(std::memory_order_relaxed) / static_cast<double>(turns) : 0;
  w.longestCallbackMs = device_ ? device_->longestCallbackMs() : 0;
  w.lateSamples = starvedSamples();
  w.startSamples = waitedToStart();
  return w;
}

// Released rings stay in the list until the next makeAhead drops them, so they are skipped in the
// count.
std::size_t Audio::streamsPlaying() const {
  const std::lock_guard<std::mutex> lock(streamsMutex_);
  std::size_t n = 0;
  for (const auto& r : streams_) n += r->released() ? 0 : 1;
  return n;
}

// The request is logged before the clip's length and rate are checked, so an empty clip appears in
// the log although -1 is returned.
int Audio::play(const ClipPtr& clip, float volume, bool loop) {
  if (!clip) return -1;
  const float v = clampVolume(volume);
  if (log_.size() >= kLogLength) log_.pop_front();
  log_.push_back({clip->name, v, loop});
  if (clip->frames() == 0 || clip->sampleRate <= 0) return -1;

  // A stream the device plays is made ahead of it; headless, the voice makes its own.
  std::shared_ptr<StreamRing> ring;
  if (clip->stream && device_) {
    ring = std::make_shared<StreamRing>(clip->stream, kStreamAhead,
                                        kThreadsAvailable ? StreamRing::Making::Beside : StreamRing::Making::AheadOrWhenLate);
    {
      const std::lock_guard<std::mutex> lock(streamsMutex_);
      streams_.push_back(ring);
    }
    wake_.notify_all();
  }
  int slot;
  {
    const Locked lock(device_.get());
    slot = mixer_.play(clip, v, loop, ring);
  }
  // When the mixer gives no slot, releasing the ring makes makeAhead skip it and later drop it.
  if (slot < 0 && ring) ring->release();
  if (slot < 0 || slot >= kVoices) return -1;
  // Overwriting the entry retires the slot's former number: if slot 3 held voice 7 and now takes
  // 12, stop(7) finds nothing and cannot cut off the new tune.
  voiceIn_[static_cast<std::size_t>(slot)] = nextVoice_;
  return nextVoice_++;
}

void Audio::stop(int voice) {
  const int slot = slotOf(voice);
  if (slot < 0) return;
  const Locked lock(device_.get());
  mixer_.stop(slot);
  voiceIn_[static_cast<std::size_t>(slot)] = -1;
}

void Audio::setVolume(int voice, float volume) {
  const int slot = slotOf(voice);
  if (slot < 0) return;
  const Locked lock(device_.get());
  mixer_.setVolume(slot, clampVolume(volume));
}

// A tune that ends by itself keeps its voiceIn_ entry until the slot is reused, so the mixer has
// to be asked as well.
bool Audio::isPlaying(int voice) const {
  const int slot = slotOf(voice);
  if (slot < 0) return false;
  const Locked lock(device_.get());
  return mixer_.playing(slot);
}

void Audio::stopAll() {
  const Locked lock(device_.get());
  mixer_.stopAll();
  voiceIn_.fill(-1);
}

void Audio::suspend(bool on) {
  suspended_ = on;
  silence();
}

void Audio::setQuiet(bool on) {
  if (on == quiet_) return;
  quiet_ = on;
  silence();
}

// Either flag alone silences the device, so sound returns only once both are off. The maker is
// notified each time, as it may be in its untimed wait.
void Audio::silence() {
  if (!device_) return;
  device_->suspend(suspended_ || quiet_);
  {
    const std::lock_guard<std::mutex> lock(streamsMutex_);
    silenced_ = suspended_ || quiet_;
  }
  wake_.notify_all();
}

void Audio::advance(float seconds) {
  if (awaiting_) return;
  if (device_) {
    if constexpr (!kThreadsAvailable) makeAhead(std::chrono::steady_clock::now() + kMakeBudget);
    return;
  }
  // Written as a negation so that NaN is refused too.
  if (!(seconds > 0)) return;
  // The fraction of a frame is carried over: at 44100 Hz, calls of 0.125 s owe 5512.5 frames each,
  // so the first moves 5512 and the second 5513.
  owed_ += static_cast<double>(seconds) * mixer_.sampleRate();
  const auto frames = static_cast<std::size_t>(owed_);
  owed_ -= static_cast<double>(frames);
  if (frames == 0) return;
  if (!recording_) {
    mixer_.skip(frames);
    return;
  }
  const std::size_t from = recorded_.size();
  recorded_.resize(from + frames);
  mixer_.render(recorded_.data() + from, frames, 1);
}

// With a device attached, advance returns before the recording step, so recording is refused.
void Audio::recordMix(bool on) { recording_ = on && !device_; }

std::vector<float> Audio::takeRecording() { return std::exchange(recorded_, {}); }

int Audio::slotOf(int voice) const {
  // A failed play returns -1, which is also the mark of an empty slot; without this check it would
  // match one.
  if (voice < 0) return -1;
  for (int i = 0; i < kVoices; ++i)
    if (voiceIn_[static_cast<std::size_t>(i)] == voice) return i;
  return -1;
}

}  // namespace eng
