/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the help
 * text that goes with it. Each argument is compared with the known option names; those that need a
 * value take the next argument through a small helper, and numbers go through parseNumber, which
 * accepts nothing but a complete number. The first problem ends the pass with ParseResult::error
 * set, so the options describe the full command line only while error is empty. When an option
 * with a value is repeated, the last one stands.
 */
#include "app/options.h"

#include <charconv>
#include <cstring>

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits T. std::from_chars skips no leading
// spaces and takes no plus sign, and it stops at the first character it cannot use: for "12x", p
// points at the x and not at end, so the text is refused. A value too large for T comes back as an
// error in ec.
template <class T>
bool parseNumber(const char* text, T& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end && end != text;
}

}  // namespace

std::string usage() {
  return "usage: altura [options]\n"
         "  --headless          run without a window\n"
         "  --frames N          stop after N frames\n"
         "  --seed S            seed the random source (a whole number)\n"
         "  --scene NAME        start in the scene NAME\n"
         "  --data-dir DIR      keep saves and preferences in DIR (also ALTURA_DATA_DIR)\n"
         "  --screenshot FILE   write the last frame to FILE (PNG)\n"
         "  --log               print debug lines on stderr (also ALTURA_LOG=1)\n"
         "  --debug             make the test actions reachable\n"
         "  --autoplay          let the bot play (it steers like a player)\n"
         "  --beginner          let the bot play like a beginner who does not mind the\n"
         "                      enemies: its runs end soon, by themselves\n"
         "  --runs N            play N runs back to back, one line each (starts in Jogo); --frames\n"
         "                      is then each run's limit (default 108000), a run still going\n"
         "                      there ends as a fall\n"
         "  --fast              fixed 1/60 s frames as fast as the machine allows\n"
         "  --print-state       print the saved records and preferences, then stop\n"
         "  --input FILE        play the taps, keys and tilts of FILE, one a line:\n"
         "                        FRAME tap X Y            (1080x1920 canvas, origin top left)\n"
         "                        FRAME key NAME down|up   (SDL key names: Escape, Left, ...)\n"
         "                        FRAME tilt G             (sideways tilt in g, -1..1)\n"
         "                      FRAME counts from 0; events reach the game before that frame\n"
         "  --print-ui          after the last frame, print each button a tap can reach:\n"
         "                        button NAME ACTION LEFT TOP WIDTH HEIGHT\n"
         "                      ACTION as Component.Operation(argument), the rectangle as above\n"
         "  --replay FILE       play the replay FILE: headless, print its end as\n"
         "                        height H coins C hash X   (exit 2 for a file refused,\n"
         "                      1 for one that plays to another end than it records); in a\n"
         "                      window show it in the replay viewer (P pauses, the arrows or\n"
         "                      Tab and Enter reach its buttons, Escape closes)\n"
         "  --record FILE       also write the first run's replay to FILE (every run is\n"
         "                      kept in the data directory's replays/ anyway)\n"
         "  --renderer WHICH    draw the window with auto, gl or software (also\n"
         "                      ALTURA_RENDERER; auto: GL unless it runs on the processor)\n"
         "  --help              print this list\n";
}

ParseResult parseOptions(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the current one. Advancing i here keeps the loop from reading the
    // value as an option; for the same reason "--input --fast" sets input to "--fast" and leaves
    // fast off.
    auto value = [&](const char*& out) -> bool {
      if (i + 1 >= argc) {
        r.error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--log") {
      o.log = true;
    } else if (arg == "--debug") {
      o.debug = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--beginner") {
      // Beginner implies autoplay, so --beginner alone is enough to have a bot play.
      o.autoplay = o.beginner = true;
    } else if (arg == "--fast") {
      o.fast = true;
    } else if (arg == "--print-state") {
      o.printState = true;
    } else if (arg == "--print-ui") {
      o.printUi = true;
    } else if (arg == "--input") {
      if (!value(v)) return r;
      o.input = v;
    } else if (arg == "--runs") {
      if (!value(v)) return r;
      int n = 0;
      // The comma expression sets the error first and then returns r. Zero is refused here, while
      // --frames accepts it.
      if (!parseNumber(v, n) || n < 1) return r.error = "--runs wants a whole number of runs, at least 1, not '" + std::string(v) + "'", r;
      o.runs = n;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a later bad argument still sets error, which main checks
      // before help.
      o.help = true;
    } else if (arg == "--frames") {
      if (!value(v)) return r;
      long n = 0;
      if (!parseNumber(v, n) || n < 0) return r.error = "--frames wants a whole number of frames, not '" + std::string(v) + "'", r;
      o.frames = n;
    } else if (arg == "--seed") {
      if (!value(v)) return r;
      std::uint64_t s = 0;
      // s is unsigned, so from_chars rejects a minus sign and "-1" is refused instead of wrapping
      // round.
      if (!parseNumber(v, s)) return r.error = "--seed wants a non-negative whole number, not '" + std::string(v) + "'", r;
      o.seed = s;
    } else if (arg == "--scene") {
      if (!value(v)) return r;
      o.scene = v;
    } else if (arg == "--data-dir") {
      if (!value(v)) return r;
      o.dataDir = v;
    } else if (arg == "--renderer") {
      if (!value(v)) return r;
      o.renderer = eng::parseRendererSetting(v);
      // An empty optional right after the assignment means the name was not recognised; when the
      // option is absent, it stays empty without an error.
      if (!o.renderer) return r.error = "--renderer wants auto, gl or software, not '" + std::string(v) + "'", r;
    } else if (arg == "--replay") {
      if (!value(v)) return r;
      o.replay = v;
    } else if (arg == "--record") {
      if (!value(v)) return r;
      o.record = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return r;
      o.screenshot = v;
    } else {
      r.error = "unknown option '" + arg + "'";
      return r;
    }
  }
  return r;
}

}  // namespace app
