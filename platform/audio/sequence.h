#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/synth.h"

namespace eng {

// A pitch name such as "C5", "F#4" or "Bb3" held for `beats` beats; "-" or "" rests.
struct Note {
  std::string pitch;
  float beats = 1;
};

// Hz of a pitch name (A4 = 440), 0 for a rest. Throws std::invalid_argument on a name
// that is neither, so a typo in a tune fails loudly instead of playing silence.
float noteHz(std::string_view pitch);

struct Track {
  std::vector<Note> notes;
  Wave wave = Wave::Square;
  float gain = 1;
  float duty = 0.5f;
  Envelope envelope{0.005f, 0.05f, 0.7f, 0.03f};
  // When not empty, every note plays this sound (times `gain`) from its start instead of a
  // tone; its pitch only says whether it plays or rests. For drums a tone can't make.
  std::vector<float> hit = {};
};

// A note of a tune where it sounds: samples [from, to) of the tune, note `note` of track
// `track`. Rests and notes too short to sound are left out.
struct PlacedNote {
  std::size_t track, note;
  std::size_t from, to;
};
struct NotePlan {
  std::size_t length = 0;         // the tune's samples, once round
  std::vector<PlacedNote> notes;  // track by track, each track's in the order they play
};
// Where every note of music() falls, placed exactly as music() places it.
NotePlan planNotes(float bpm, const std::vector<Track>& tracks, int sampleRate = 44100);
// The tone a placed tonal note plays.
Tone toneOf(const Track& track, const PlacedNote& placed, int sampleRate = 44100);

// The tracks played together. A shorter track repeats while it fits in the longest,
// and every note fades out inside its own beats, so the clip loops without a seam.
// The whole tune in one clip (a long tune is better streamed: platform/audio/tune.h).
ClipPtr music(std::string name, float bpm, const std::vector<Track>& tracks, int sampleRate = 44100);

// music(), one note per step(), so a long tune can be made a little at a time between frames
// where there is no thread to make it on. step() returns false once every note is in; take()
// then hands over the same clip music() makes.
class MusicRender {
 public:
  MusicRender(std::string name, float bpm, std::vector<Track> tracks, int sampleRate = 44100);
  bool step();
  ClipPtr take();
  // Where the notes step() has yet to render fall, without rendering them.
  NotePlan plan();

 private:
  bool nextNote();  // moves to the note step() renders next; false past the last one

  std::string name_;
  std::vector<Track> tracks_;
  double secondsPerBeat_ = 0;
  int rate_;
  float total_ = 0;
  std::size_t length_ = 0;  // samples
  std::vector<float> out_;
  std::size_t track_ = 0, note_ = 0;
  float start_ = 0;  // where the track's current repeat starts, in beats
  double beat_ = 0;  // where its next note starts
  bool begun_ = false;
};

// A melody on `wave`, with an optional bass line under it on a triangle.
ClipPtr sequence(std::string name, float bpm, std::vector<Note> melody, Wave wave = Wave::Square,
                 std::vector<Note> bass = {}, int sampleRate = 44100);

}  // namespace eng
