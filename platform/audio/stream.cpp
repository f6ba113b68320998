/*
 * Passes a stream's samples from a maker to a player through a ring. make() has the cursor write
 * samples, then publishes made_; ready() checks the wanted sample against that count, and passed()
 * moves read_ on, which frees room. Both counts are stream positions, masked only to index the
 * ring.
 */
#include "platform/audio/stream.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace eng {

std::size_t Clip::frames() const { return stream ? stream->frames() : samples.size(); }

ClipPtr streamedClip(std::string name, std::shared_ptr<const SampleStream> stream, int sampleRate) {
  auto clip = std::make_shared<Clip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->stream = std::move(stream);
  return clip;
}

std::vector<float> wholeSamples(const Clip& clip) {
  if (!clip.stream) return clip.samples;
  std::vector<float> out(clip.stream->frames());
  const std::unique_ptr<SampleCursor> cursor = clip.stream->start(0);
  for (std::size_t made = 0; made < out.size();) made += cursor->render(out.data() + made, out.size() - made);
  return out;
}

// The power-of-two size lets mask_ replace a modulo: 1000 ahead gives 1024 slots and mask 1023.
StreamRing::StreamRing(std::shared_ptr<const SampleStream> stream, std::size_t ahead, Making making)
    : stream_(std::move(stream)),
      frames_(stream_ ? stream_->frames() : 0),
      ring_(std::bit_ceil(std::max<std::size_t>(ahead, 2))),
      mask_(ring_.size() - 1),
      making_(making) {}

std::size_t StreamRing::make(std::size_t samples) {
  if (frames_ == 0) return 0;
  if (restart_) {
    restart_ = false;
    cursor_ = stream_->start(static_cast<std::size_t>(restartAt_ % frames_));
    made_.store(restartAt_, std::memory_order_release);
  }
  std::size_t work = 0;
  while (work < samples) {
    const std::uint64_t made = made_.load(std::memory_order_relaxed);
    const std::uint64_t read = read_.load(std::memory_order_acquire);
    // After a jump read_ can be past made_; the unsigned difference would wrap, so the ring counts
    // as empty.
    const std::uint64_t used = made > read ? made - read : 0;
    if (used >= ring_.size()) break;
    const std::size_t at = static_cast<std::size_t>(made) & mask_;
    // A chunk also stops at the ring's end: with 8 slots, made 6 and read 3, there is room for 5
    // but only 2 are written, and the next pass starts at slot 0.
    const std::size_t chunk = std::min({static_cast<std::size_t>(ring_.size() - used), samples - work, ring_.size() - at});
    const std::size_t out = cursor_->render(ring_.data() + at, chunk);
    // Counts the samples worked through, not those written, so a settling cursor that writes none
    // still uses up the budget and the loop ends.
    work += chunk;
    made_.store(made + out, std::memory_order_release);
  }
  return work;
}

bool StreamRing::full() const {
  const std::uint64_t made = made_.load(std::memory_order_relaxed);
  const std::uint64_t read = read_.load(std::memory_order_acquire);
  return frames_ == 0 || (made > read && made - read >= ring_.size());
}

bool StreamRing::ready(std::uint64_t i) {
  if (i < seen_) return true;
  seen_ = made_.load(std::memory_order_acquire);
  if (i < seen_) return true;
  if (making_ == Making::Beside) return false;
  // Never more than a ring ahead of the player, or it would write over what is being read.
  if (i >= read_.load(std::memory_order_relaxed) + ring_.size()) return false;
  // Late on a shared thread: only what is needed, in small pieces (the first ones may go to
  // a start's settling).
  const std::size_t piece = making_ == Making::Own ? kOwnAhead : 512;
  while (made_.load(std::memory_order_relaxed) <= i)
    if (make(piece) == 0) return false;
  seen_ = made_.load(std::memory_order_relaxed);
  return true;
}

void StreamRing::jumpTo(std::uint64_t i) {
  if (making_ == Making::Own) {
    // Only marks the restart; the next make() starts the new cursor. Setting made_ and seen_ to
    // `i` keeps ready() from accepting samples made before the jump.
    restart_ = true;
    restartAt_ = i;
    made_.store(i, std::memory_order_relaxed);
    seen_ = i;
  }
  passed(i);
}

}  // namespace eng
