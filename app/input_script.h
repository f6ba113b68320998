#pragma once
#include <istream>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

// One line of an input script (--input FILE):
//   FRAME tap X Y             a finger down and up at X, Y on the 1080x1920 canvas, origin top left
//   FRAME key NAME down|up    a key by its SDL name ("Escape", "Left", "AC Back"; "Back" for the latter)
//   FRAME tilt G              the phone's sideways tilt in g, -1..1, held until the next tilt line
//   FRAME text WORDS          typed on the keyboard while a text field listens (a name)
//   FRAME network             waits (up to 10 s) until the game server has answered all asked so far
// FRAME counts from 0: the events of frame N reach the game just before frame N runs.
// Blank lines and lines starting with '#' are skipped.
struct ScriptEvent {
  enum class Kind { Tap, Key, Tilt, Text, Network };
  long frame = 0;
  Kind kind = Kind::Tap;
  float x = 0, y = 0;  // tap, canvas pixels from the top left
  int scancode = 0;    // key
  bool down = false;   // key
  float tilt = 0;      // tilt
  std::string text;    // text
};

struct InputScript {
  std::vector<ScriptEvent> events;  // in frame order; lines of one frame keep their order
  std::string error;                // non-empty: "line N: what is wrong"
};

// Scripts are text of a few kilobytes; nothing near this is a script.
inline constexpr unsigned long long kMaxScriptBytes = 4ull << 20;  // 4 MiB

InputScript parseInputScript(std::istream& in);
// Reads only a regular file of at most kMaxScriptBytes; a directory, a FIFO, a device or a
// larger file is refused with a message saying so. Messages show the file's bytes only as
// printable text.
InputScript loadInputScript(const std::string& path);

// Hands a script's events to the engine as the frames go by.
class ScriptPlayer {
 public:
  ScriptPlayer(eng::Engine& engine, std::vector<ScriptEvent> events);
  // Feeds every event due before frame `frameIndex` (the number of frames run so far).
  void beforeFrame(long frameIndex);
  // Events whose frame never came.
  std::size_t unused() const { return events_.size() - next_; }

 private:
  void settleNetwork();
  eng::Engine& engine_;
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace app
