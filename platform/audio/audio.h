#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/mixer.h"

namespace eng {

class SoundDevice;

// The engine's sound output: the voices go through the game's own Mixer, which the sound
// device pulls its sound from. Without a device (headless, the server) the mixer only keeps
// time, unless asked to record what it would have played. Either way it logs the latest plays
// (kLogLength of them, so a long session stays flat in memory), so tests can hear what
// the game played and how loud.
//
// Streamed clips (the tunes) are made as they play. With a device they are made ahead of it:
// on a thread of their own where there are threads, and there the sound card's callback only
// reads what is made, never waiting; without threads a little each frame (in advance(), at
// most kMakeBudget), the callback (on the same thread) making only what it finds missing,
// at a tune's start or while the frames stop (a hidden page). Headless, a recording makes
// them as it needs them, and time kept without one makes nothing at all.
class Audio {
 public:
  static constexpr int kVoices = 32;  // sounds at once; another play while all are busy is dropped
  static constexpr std::size_t kLogLength = 4096;  // plays kept in the log, the oldest go first
  // How far a streamed clip is made ahead of the sound card: enough for a thread that is
  // kept waiting by a busy machine, or for frames of 60 a second made in slices.
  static constexpr std::size_t kStreamAhead = 32768;  // 0.74 s
  static constexpr std::chrono::microseconds kMakeBudget{2000};  // per frame, without threads

  Audio();
  // Plays through `device` from now on; null leaves it headless, which only shows in
  // deviceOpen(). The engine attaches its backends' device when asked for one. Attached
  // while awaited (below), the device plays what was started meanwhile; otherwise it
  // starts with no voice playing.
  void attachDevice(std::unique_ptr<SoundDevice> device);
  // The device comes later: a browser page may make no sound before the player's first tap
  // or key. Until it is attached, sound stands still as on a suspended device: voices start,
  // stop and change volume, but none moves on, so the menu tune begins when the device comes.
  void awaitDevice();
  bool awaitingDevice() const { return awaiting_; }
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool deviceOpen() const { return device_ != nullptr; }

  // Volume is clamped to 0..1; 0 still plays. Returns a voice id, never reused, or -1
  // when nothing plays (an empty clip, or every voice busy). Every call with a clip is
  // recorded, played or not; a null clip is ignored.
  int play(const ClipPtr& clip, float volume, bool loop);
  void stop(int voice);
  void setVolume(int voice, float volume);
  bool isPlaying(int voice) const;
  void stopAll();
  // While the window is minimised the device is silent; sounds resume where they were.
  void suspend(bool on);
  bool suspended() const { return suspended_; }
  // Nothing is to be heard (music and effects both switched off): the device is suspended
  // as when minimised, so the sound card's thread does not wake to play silence, until
  // something is to be heard again.
  void setQuiet(bool on);
  bool quiet() const { return quiet_; }

  // Headless time: a voice ends once the frames since it started cover its clip; a
  // looping voice plays until stopped. The device keeps its own time.
  void advance(float seconds);

  // Headless only: from now on advance() renders the mix, as the sound card would have
  // heard it, and keeps it (mono, at Mixer::kRate) until taken.
  void recordMix(bool on);
  bool recordingMix() const { return recording_; }
  std::vector<float> takeRecording();
  std::uint64_t limitedSamples() const { return mixer_.limitedSamples(); }
  // Samples the streams were late with once playing, and samples they took to start (see
  // Mixer::starvedSamples).
  std::uint64_t starvedSamples() const;
  std::uint64_t waitedToStart() const;
  // The streamed clips being played right now (each with its ring of samples made ahead).
  std::size_t streamsPlaying() const;
  // What making the streams and playing has cost so far, for measuring: the longest and the
  // mean time a frame spent making streams (without threads; with a thread, that thread's
  // turns), the longest sound card callback, the samples the streams were late with once
  // playing and those they took to start. Times are on the wall clock: on a loaded machine
  // the longest ones include the system's handing the core to someone else.
  struct Work {
    double longestMakingMs = 0;
    double meanMakingMs = 0;
    double longestCallbackMs = 0;
    std::uint64_t lateSamples = 0;
    std::uint64_t startSamples = 0;
  };
  Work work() const;

  struct Played {
    std::string clip;
    float volume;
    bool loop;
  };
  const std::deque<Played>& log() const { return log_; }
  void clearLog() { log_.clear(); }

 private:
  int slotOf(int voice) const;
  // Holds the device's lock, if there is a device, while the mixer is changed.
  struct Locked;
  // Makes the streams ahead of the device: every ring that has room, until each is full or
  // `until` passes. Returns whether any work was left undone.
  bool makeAhead(std::chrono::steady_clock::time_point until);
  void startMaker();
  void stopMaker();

  Mixer mixer_{kVoices};
  std::unique_ptr<SoundDevice> device_;
  // The voice playing in each of the mixer's slots (-1: none).
  std::array<int, kVoices> voiceIn_{};
  std::deque<Played> log_;
  int nextVoice_ = 1;
  bool suspended_ = false;
  bool quiet_ = false;
  bool awaiting_ = false;
  bool silenced_ = false;  // the device is suspended; under streamsMutex_
  void silence();          // suspends the device, or not, as suspended_ and quiet_ say
  bool recording_ = false;
  double owed_ = 0;  // headless time not yet a whole sample
  std::vector<float> recorded_;

  // The streams the device plays, made ahead by the maker (shared with the mixer's voices;
  // let go once their voice has ended).
  mutable std::mutex streamsMutex_;
  std::vector<std::shared_ptr<StreamRing>> streams_;
  std::condition_variable wake_;
  bool stopMaking_ = false;
  std::thread maker_;
  std::atomic<double> longestMaking_{0};
  std::atomic<double> totalMaking_{0};
  std::atomic<std::uint64_t> makingTurns_{0};
};

}  // namespace eng
