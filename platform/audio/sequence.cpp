/*
 * Turns tracks of written notes into a clip, placing each note on a sample position and mixing it
 * into one buffer. MusicRender walks the notes with a single cursor, which step() uses to render
 * one note per call and plan() to list the notes without rendering. Both use that cursor up, so an
 * object serves one or the other. For a whole tune, step() runs until it returns false, then
 * take() hands the clip over.
 */
#include "platform/audio/sequence.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace eng {

namespace {

// Negative lengths count as zero here, in place() and in nextNote() alike; the three must agree or
// the repeats drift from the total.
float beatsOf(const Track& t) {
  float b = 0;
  for (const Note& n : t.notes) b += std::max(0.0f, n.beats);
  return b;
}

std::size_t sampleAt(double beats, double secondsPerBeat, int rate) {
  return static_cast<std::size_t>(std::lround(beats * secondsPerBeat * rate));
}

// Notes are placed from the running beat count, not summed lengths, so long tunes don't drift.
bool place(const Note& n, double beat, double secondsPerBeat, int rate, std::size_t& from, std::size_t& to) {
  const double beats = std::max(0.0f, n.beats);
  from = sampleAt(beat, secondsPerBeat, rate);
  to = sampleAt(beat + beats, secondsPerBeat, rate);
  // False for a rest or a note too short to cover a sample. A malformed pitch throws from here,
  // even on a track that plays a hit.
  return noteHz(n.pitch) > 0 && to > from;
}

void renderNote(std::vector<float>& out, const Track& track, const Note& n, std::size_t t, std::size_t i, double beat,
                double secondsPerBeat, int rate) {
  PlacedNote p{t, i, 0, 0};
  if (!place(n, beat, secondsPerBeat, rate, p.from, p.to)) return;
  // A hit is mixed in as it is, so the note's pitch only tells it from a rest. A tone already
  // carries the track's gain through toneOf().
  if (!track.hit.empty())
    mixInto(out, track.hit, p.from, track.gain);
  else
    mixInto(out, render(toneOf(track, p, rate), rate), p.from);
}

}  // namespace

float noteHz(std::string_view pitch) {
  if (pitch.empty() || pitch == "-") return 0;
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = pitch[0];
  if (letter < 'A' || letter > 'G') throw std::invalid_argument("not a note: " + std::string(pitch));
  int semitone = kSemitone[letter - 'A'];
  std::size_t at = 1;
  if (at < pitch.size() && (pitch[at] == '#' || pitch[at] == 'b')) semitone += pitch[at++] == '#' ? 1 : -1;
  int octave = 0;
  const char* first = pitch.data() + at;
  const char* last = pitch.data() + pitch.size();
  const auto [end, err] = std::from_chars(first, last, octave);
  if (first == last || err != std::errc() || end != last)
    throw std::invalid_argument("not a note: " + std::string(pitch));
  // Octaves start at C: A4 gives 5 * 12 + 9 = 69, hence 440 Hz, and Cb4 gives 59, the same as B3.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0f * std::exp2((midi - 69) / 12.0f);
}

ClipPtr music(std::string name, float bpm, const std::vector<Track>& tracks, int sampleRate) {
  MusicRender render(std::move(name), bpm, tracks, sampleRate);
  while (render.step()) {
  }
  return render.take();
}

MusicRender::MusicRender(std::string name, float bpm, std::vector<Track> tracks, int sampleRate)
    : name_(std::move(name)), tracks_(std::move(tracks)), rate_(sampleRate) {
  // Written this way round, the test also catches a NaN tempo. The cursor then starts past the
  // last track, so there are no notes to walk.
  if (!(bpm > 0) || sampleRate <= 0) {
    track_ = tracks_.size();
    return;
  }
  secondsPerBeat_ = 60.0 / bpm;
  for (const Track& t : tracks_) total_ = std::max(total_, beatsOf(t));
  length_ = sampleAt(total_, secondsPerBeat_, rate_);
}

// A shorter track repeats while it fits in the longest; notes go track by track, repeat by
// repeat, in the order music() has always mixed them, so the sum comes out the same.
bool MusicRender::nextNote() {
  if (track_ >= tracks_.size()) return false;
  // The cursor stays on the note last returned, which the caller still reads, and moves on only at
  // the next call.
  if (begun_) {
    beat_ += std::max(0.0f, tracks_[track_].notes[note_].beats);
    ++note_;
  }
  begun_ = true;
  for (; track_ < tracks_.size(); ++track_, start_ = 0, note_ = 0, beat_ = 0) {
    const float length = beatsOf(tracks_[track_]);
    // An empty track has no note to return, and one of zero length would repeat without ever
    // advancing.
    if (length <= 0) continue;
    if (note_ == tracks_[track_].notes.size()) {
      start_ += length;
      note_ = 0;
    }
    if (note_ == 0) beat_ = start_;
    // Only whole repeats play: against 8 beats, a 3-beat track starts at 0 and 3, but not at 6, as
    // it would end at 9. The small margin absorbs rounding in the summed lengths.
    if (start_ + length <= total_ + 1e-4f) return true;
  }
  return false;
}

bool MusicRender::step() {
  if (!nextNote()) return false;
  if (out_.empty()) out_.assign(length_, 0.0f);  // only once there is a note to render: plan() needs none
  renderNote(out_, tracks_[track_], tracks_[track_].notes[note_], track_, note_, beat_, secondsPerBeat_, rate_);
  return true;
}

NotePlan MusicRender::plan() {
  NotePlan plan;
  plan.length = length_;
  while (nextNote()) {
    PlacedNote p{track_, note_, 0, 0};
    if (place(tracks_[track_].notes[note_], beat_, secondsPerBeat_, rate_, p.from, p.to)) plan.notes.push_back(p);
  }
  return plan;
}

NotePlan planNotes(float bpm, const std::vector<Track>& tracks, int sampleRate) {
  return MusicRender("", bpm, tracks, sampleRate).plan();
}

Tone toneOf(const Track& track, const PlacedNote& placed, int sampleRate) {
  Tone tone;
  tone.wave = track.wave;
  tone.startHz = tone.endHz = noteHz(track.notes[placed.note].pitch);
  // Taken from the rounded sample positions, not the beats, so the tone fills exactly the span it
  // was given.
  tone.seconds = static_cast<float>(placed.to - placed.from) / sampleRate;
  tone.duty = track.duty;
  tone.envelope = track.envelope;
  tone.gain = track.gain;
  // The seed follows from the position, so a note gets the same one on every render while its
  // repeats get others.
  tone.seed = static_cast<std::uint32_t>(placed.from) + 1u;
  return tone;
}

ClipPtr MusicRender::take() {
  // Gives the clip its full length even if no step() was run.
  if (rate_ > 0) out_.resize(length_, 0.0f);
  return makeClip(std::move(name_), std::move(out_), rate_);
}

ClipPtr sequence(std::string name, float bpm, std::vector<Note> melody, Wave wave, std::vector<Note> bass,
                 int sampleRate) {
  std::vector<Track> tracks;
  Track lead;
  lead.notes = std::move(melody);
  lead.wave = wave;
  tracks.push_back(std::move(lead));
  if (!bass.empty()) {
    Track low;
    low.notes = std::move(bass);
    low.wave = Wave::Triangle;
    low.gain = 0.8f;
    low.envelope = {0.005f, 0.0f, 1.0f, 0.02f};
    tracks.push_back(std::move(low));
  }
  return music(std::move(name), bpm, tracks, sampleRate);
}

}  // namespace eng
