#include "platform/audio/tune.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/audio/speaker.h"
#include "platform/audio/stream.h"
#include "platform/audio/synth.h"

namespace eng {

namespace {

// The speaker's shaping remembers what it heard last; a tune is shaped as if it had already
// been going round. Its high-pass forgets by e^-1 every 6.4 ms, so after this long nothing
// of an earlier past is left in a double: running the filters over the tune's last stretch
// before its start gives exactly the state a pass over the whole tune leaves.
constexpr double kSettleSeconds = 0.3;
constexpr std::size_t kBlock = 256;

struct PlannedTrack {
  Track track;
  std::vector<PlacedNote> notes;  // in the order they play
};

class TuneStream final : public SampleStream, public std::enable_shared_from_this<TuneStream> {
 public:
  TuneStream(Tune tune, int rate) : rate_(rate), gain_(tune.gain) {
    const NotePlan plan = planNotes(tune.bpm, tune.tracks, rate);
    length_ = plan.length;
    tracks_.resize(tune.tracks.size());
    for (std::size_t t = 0; t < tune.tracks.size(); ++t) tracks_[t].track = std::move(tune.tracks[t]);
    for (const PlacedNote& n : plan.notes) tracks_[n.track].notes.push_back(n);
  }

  std::size_t frames() const override { return length_; }
  std::unique_ptr<SampleCursor> start(std::size_t at) const override;

  // The filters as the tune's start finds them, once a playing has settled them: every later
  // start from the top begins with them, not with settling again (a run's restart).
  std::optional<SpeakerShape> settledStart() const {
    const std::lock_guard<std::mutex> lock(startMutex_);
    return settledStart_;
  }
  void keepSettledStart(const SpeakerShape& shape) const {
    const std::lock_guard<std::mutex> lock(startMutex_);
    if (!settledStart_) settledStart_ = shape;
  }

  int rate_;
  float gain_;
  std::size_t length_ = 0;
  std::vector<PlannedTrack> tracks_;

 private:
  mutable std::mutex startMutex_;
  mutable std::optional<SpeakerShape> settledStart_;
};

// A note sounding: a tone being made, or a drum's samples being read.
struct Sounding {
  explicit Sounding(const PlannedTrack& t, const PlacedNote& n, int rate)
      : voice(t.track.hit.empty() ? toneOf(t.track, n, rate) : Tone{}, rate),
        hit(t.track.hit.empty() ? nullptr : &t.track.hit),
        hitGain(t.track.gain),
        left(hit ? hit->size() : voice.length()) {}
  void skip(std::size_t samples) {
    samples = std::min(samples, left);
    if (hit)
      hitAt += samples;
    else
      voice.skip(samples);
    left -= samples;
  }
  // Adds the note into out[from, to) as far as it lasts.
  void addInto(float* out, std::size_t from, std::size_t to) {
    const std::size_t end = std::min(to, from + left);
    if (hit)
      for (std::size_t j = from; j < end; ++j) out[j] += (*hit)[hitAt++] * hitGain;
    else
      voice.addInto(out + from, end - from);
    left -= end - from;
  }

  ToneVoice voice;
  const std::vector<float>* hit;
  std::size_t hitAt = 0;
  float hitGain;
  std::size_t left;
};

class TuneCursor final : public SampleCursor {
 public:
  TuneCursor(std::shared_ptr<const TuneStream> tune, std::size_t at)
      : tune_(std::move(tune)), shape_(tune_->rate_), tracks_(tune_->tracks_.size()) {
    const std::size_t length = tune_->length_;
    if (length == 0) return;
    if (at % length == 0) {
      if (const std::optional<SpeakerShape> settled = tune_->settledStart()) {
        shape_ = *settled;
        seek(0);
        return;
      }
      keepStart_ = true;
    }
    settle_ = static_cast<std::size_t>(kSettleSeconds * tune_->rate_);
    seek((at % length + length - settle_ % length) % length);
  }

  std::size_t render(float* out, std::size_t samples) override {
    const std::size_t length = tune_->length_;
    std::size_t made = 0;
    for (std::size_t work = 0; work < samples && length > 0;) {
      if (pos_ == length) {
        if (keepStart_ && settle_ == 0) {
          tune_->keepSettledStart(shape_);
          keepStart_ = false;
        }
        seek(0);  // round again: whatever still sounded at the end is cut there
      }
      const std::size_t block = std::min({samples - work, length - pos_, kBlock});
      std::fill_n(buf_.begin(), block, 0.0f);
      // Track by track, each track's notes in order: the sum comes out as music()'s does.
      for (std::size_t t = 0; t < tracks_.size(); ++t) {
        const PlannedTrack& planned = tune_->tracks_[t];
        TrackState& state = tracks_[t];
        for (Sounding& s : state.sounding) s.addInto(buf_.data(), 0, block);
        for (; state.next < planned.notes.size() && planned.notes[state.next].from < pos_ + block; ++state.next) {
          Sounding s(planned, planned.notes[state.next], tune_->rate_);
          s.addInto(buf_.data(), planned.notes[state.next].from - pos_, block);
          if (s.left > 0) state.sounding.push_back(std::move(s));
        }
        std::erase_if(state.sounding, [](const Sounding& s) { return s.left == 0; });
      }
      for (std::size_t j = 0; j < block; ++j) {
        const float shaped = static_cast<float>(shape_(buf_[j]));
        if (settle_ > 0)
          --settle_;
        else
          out[made++] = shaped * tune_->gain_;
      }
      pos_ += block;
      work += block;
    }
    return made;
  }

 private:
  struct TrackState {
    std::size_t next = 0;             // the next note to start
    std::vector<Sounding> sounding;  // notes begun and not yet over, in order
  };

  // Makes `at` the next sample, notes already sounding there caught up to it; the filters'
  // state is kept.
  void seek(std::size_t at) {
    pos_ = at;
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
      const std::vector<PlacedNote>& notes = tune_->tracks_[t].notes;
      TrackState& state = tracks_[t];
      state.sounding.clear();
      state.next = static_cast<std::size_t>(
          std::lower_bound(notes.begin(), notes.end(), at, [](const PlacedNote& n, std::size_t v) { return n.from < v; }) -
          notes.begin());
      // A note lasts about its place; one may spill a sample or so into the next, a drum longer.
      for (std::size_t k = state.next; k-- > 0 && state.next - k <= 4;) {
        Sounding s(tune_->tracks_[t], notes[k], tune_->rate_);
        if (notes[k].from + s.left <= at) continue;
        s.skip(at - notes[k].from);
        state.sounding.insert(state.sounding.begin(), std::move(s));
      }
    }
  }

  std::shared_ptr<const TuneStream> tune_;
  SpeakerShape shape_;
  std::vector<TrackState> tracks_;
  std::size_t pos_ = 0;     // the next sample of the tune to work on
  std::size_t settle_ = 0;  // samples still to be worked through unheard
  bool keepStart_ = false;  // settling for the tune's start, for later starts to begin with
  std::array<float, kBlock> buf_{};
};

std::unique_ptr<SampleCursor> TuneStream::start(std::size_t at) const {
  return std::make_unique<TuneCursor>(shared_from_this(), at);
}

}  // namespace

ClipPtr streamedTune(Tune tune, int sampleRate) {
  std::string name = tune.name;
  return streamedClip(std::move(name), std::make_shared<TuneStream>(std::move(tune), sampleRate), sampleRate);
}

std::vector<float> wholeTune(const Tune& tune, int sampleRate) {
  const NotePlan plan = planNotes(tune.bpm, tune.tracks, sampleRate);
  std::vector<float> s(plan.length, 0.0f);
  for (const PlacedNote& n : plan.notes) {
    const Track& t = tune.tracks[n.track];
    if (t.hit.empty())
      mixInto(s, render(toneOf(t, n, sampleRate), sampleRate), n.from);
    else
      mixInto(s, t.hit, n.from, t.gain);
  }
  s.resize(plan.length);
  SpeakerShape shape(sampleRate);
  for (float v : s) shape(v);
  for (float& v : s) v = static_cast<float>(shape(v));
  for (float& v : s) v *= tune.gain;
  return s;
}

}  // namespace eng
