/*
 * Turns a text script of timed events into engine input. Loading checks the path, reads the bytes
 * under a size cap and passes them to the parser, which gives either events sorted by frame or an
 * error and no events. The player walks that list with one index that only moves forward, so it
 * wants a call ahead of each frame with rising frame numbers. Taps go to the renderer as pointer
 * presses, keys take the path of SDL events, tilt and text go to the input directly, and a network
 * event holds the frame back while answers are awaited.
 */
#include "app/input_script.h"

#include <chrono>
#include <thread>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_input.h"

namespace app {
namespace {

// Far from the mouse (-1) and from the small ids fingers get.
constexpr int kScriptPointer = 1 << 30;

bool number(const std::string& word, float& out) {
  std::istringstream in(word);
  in >> out;
  // The stream is tested before the peek, since peeking at the end can itself mark it failed. The
  // peek refuses leftovers, so "12px" is no number.
  return in && in.peek() == EOF && std::isfinite(out);
}

bool wholeNumber(const std::string& word, long& out) {
  // Digits are checked first because the stream alone would accept "-3" and read 3 out of "3.5". A
  // value too large for a long fails the extraction and is refused below.
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
  std::istringstream in(word);
  in >> out;
  return static_cast<bool>(in);
}

int scancodeOf(const std::string& name) {
  // SDL's own name for this key is "AC Back"; the short form must match exactly, capital included.
  if (name == "Back") return SDL_SCANCODE_AC_BACK;
  return SDL_GetScancodeFromName(name.c_str());
}

// Reads one line into `e`; returns what is wrong with it, or an empty string.
std::string parseLine(const std::vector<std::string>& w, ScriptEvent& e) {
  // The caller skips blank lines, so w[0] exists; w[1] may not, hence the size check before it is
  // read.
  if (!wholeNumber(w[0], e.frame)) return "the frame must be a whole number from 0, not '" + w[0] + "'";
  if (w.size() < 2) return "an event (tap, key, tilt or text) must follow the frame";
  const std::string& verb = w[1];
  if (verb == "tap") {
    e.kind = ScriptEvent::Kind::Tap;
    if (w.size() != 4) return "tap wants X Y";
    if (!number(w[2], e.x) || !number(w[3], e.y)) return "tap wants two numbers, X Y";
    if (e.x < 0 || e.x > eng::kCanvasSize.x || e.y < 0 || e.y > eng::kCanvasSize.y)
      return "tap " + w[2] + " " + w[3] + " lies outside the 1080x1920 canvas";
    return {};
  }
  if (verb == "key") {
    e.kind = ScriptEvent::Kind::Key;
    if (w.size() < 4) return "key wants NAME down|up";
    // SDL key names may hold spaces ("AC Back"): everything between the verb and the last word.
    std::string name = w[2];
    // "5 key AC Back down" splits into five words: the loop runs for i = 3 only, making "AC Back"
    // and leaving "down" for the check that follows.
    for (std::size_t i = 3; i + 1 < w.size(); ++i) name += " " + w[i];
    const std::string& how = w.back();
    if (how != "down" && how != "up") return "key wants down or up at the end, not '" + how + "'";
    e.down = how == "down";
    e.scancode = scancodeOf(name);
    if (e.scancode == SDL_SCANCODE_UNKNOWN) return "no key is named '" + name + "'";
    return {};
  }
  if (verb == "tilt") {
    e.kind = ScriptEvent::Kind::Tilt;
    if (w.size() != 3 || !number(w[2], e.tilt)) return "tilt wants one number, G";
    if (e.tilt < -1 || e.tilt > 1) return "tilt " + w[2] + " lies outside -1..1";
    return {};
  }
  if (verb == "network") {
    e.kind = ScriptEvent::Kind::Network;
    if (w.size() != 2) return "network takes nothing after it";
    return {};
  }
  if (verb == "text") {
    e.kind = ScriptEvent::Kind::Text;
    if (w.size() < 3) return "text wants the words to type";
    // The line was split at whitespace, so a run of blanks inside the text is typed as a single
    // space.
    e.text = w[2];
    for (std::size_t i = 3; i < w.size(); ++i) e.text += " " + w[i];
    return {};
  }
  return "unknown event '" + verb + "' (tap, key, tilt, text or network)";
}

}  // namespace

InputScript parseInputScript(std::istream& in) {
  InputScript script;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // A # makes a comment only at the start of the line's first word. After an event it counts as
    // one more word, so "5 tap 10 20 # go" is refused.
    if (w.empty() || w[0][0] == '#') continue;
    ScriptEvent e;
    if (std::string wrong = parseLine(w, e); !wrong.empty()) {
      script.error = "line " + std::to_string(number) + ": " + wrong;
      // One bad line voids the whole script, so half of it is never played.
      script.events.clear();
      return script;
    }
    script.events.push_back(e);
  }
  // Stable, so events of the same frame keep their order in the file: a key's down stays ahead of
  // its up.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}

// A message shows bytes of the file only as text a terminal prints as it is: anything
// that is not printable UTF-8 becomes '?', and the message stays short.
std::string printable(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && out.size() < 300;) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length, or 0 if it cannot start a character. "é" is C3 A9: C3 gives
    // 2, and A9 & C0 is 80, so both bytes are kept together.
    std::size_t len = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    bool ok = len > 0 && i + len <= text.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (ok && len == 1 && (c < 0x20 || c == 0x7f)) ok = false;
    if (ok) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      out += '?';
      // Skipping a single byte lets a good character right after a broken one still come through.
      ++i;
    }
  }
  if (out.size() >= 300) out += "...";
  return out;
}

InputScript loadInputScript(const std::string& path) {
  InputScript script;
  const auto fail = [&](const std::string& why) {
    script.error = printable(path) + ": " + why;
    return script;
  };
  // Never opened in a way that could block (a FIFO) or act on hardware (a device).
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return fail(std::string("cannot read it (") + std::strerror(errno) + ")");
  if (S_ISDIR(st.st_mode)) return fail("is a directory, not a script");
  if (!S_ISREG(st.st_mode)) return fail("is not a regular file (a FIFO, a socket or a device), not a script");
  if (static_cast<unsigned long long>(st.st_size) > kMaxScriptBytes)
    return fail("is larger than a script may be (" + std::to_string(kMaxScriptBytes) + " bytes)");
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(std::string("cannot read it (") + std::strerror(errno) + ")");
  std::string bytes;
  struct stat opened {};
  // The path may name something else by now than when it was first checked, so the opened file
  // itself is checked again.
  bool sane = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  char buf[16384];
  while (sane) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      sane = false;
      break;
    }
    bytes.append(buf, static_cast<std::size_t>(n));
    // The file can grow after its size was read, so the cap is enforced on what really arrives.
    if (bytes.size() > kMaxScriptBytes) {
      ::close(fd);
      return fail("is larger than a script may be (" + std::to_string(kMaxScriptBytes) + " bytes)");
    }
  }
  ::close(fd);
  if (!sane) return fail("cannot be read as a script");
  std::istringstream in(bytes);
  script = parseInputScript(in);
  // Parse errors quote words from the file, so they need the same cleaning as the path.
  if (!script.error.empty()) script.error = printable(path) + ": " + printable(script.error);
  return script;
}

ScriptPlayer::ScriptPlayer(eng::Engine& engine, std::vector<ScriptEvent> events)
    : engine_(engine), events_(std::move(events)) {}

// Waits, a bounded while, until the game server has answered everything asked so far and
// the answers (and whatever they asked in turn) have been applied, as at a frame's start.
void ScriptPlayer::settleNetwork() {
  // When the time runs out this returns without any sign, and the script plays on.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  eng::Services& services = engine_.services();
  while (std::chrono::steady_clock::now() < until) {
    services.mainThread().runPending();
    eng::OnlineLeaderboard* online = services.onlineLeaderboard();
    if (!online || (online->http().inFlight() == 0 && services.mainThread().pending() == 0)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void ScriptPlayer::beforeFrame(long frameIndex) {
  // Events of frames already passed are caught up here: with events at 0, 5 and 6, a first call
  // for frame 5 plays two and leaves the third.
  for (; next_ < events_.size() && events_[next_].frame <= frameIndex; ++next_) {
    const ScriptEvent& e = events_[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::Tap: {
        // The script measures y from the opposite edge: on a canvas 1920 high, 1900 becomes 20.
        const eng::Vec2 p{e.x, eng::kCanvasSize.y - e.y};
        engine_.renderer().pointerDown(kScriptPointer, p);
        engine_.renderer().pointerUp(kScriptPointer, p);
        break;
      }
      case ScriptEvent::Kind::Key: {
        // Fields not set below stay zero, so the press carries no modifiers and is not a repeat.
        SDL_Event k{};
        k.type = e.down ? SDL_KEYDOWN : SDL_KEYUP;
        k.key.state = e.down ? SDL_PRESSED : SDL_RELEASED;
        k.key.keysym.scancode = static_cast<SDL_Scancode>(e.scancode);
        k.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(e.scancode);
        eng::handleSdlEvent(engine_.input(), k);
        break;
      }
      case ScriptEvent::Kind::Tilt:
        engine_.input().setTiltX(e.tilt);
        break;
      case ScriptEvent::Kind::Network:
        settleNetwork();
        break;
      case ScriptEvent::Kind::Text:
        // Text is dropped when no text entry is open at that moment.
        if (engine_.input().textEntry()) engine_.input().typeText(e.text);
        break;
    }
  }
}

}  // namespace app
