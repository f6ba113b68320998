/*
 * Checks scripted input from its text to its effect. Text is parsed into events ordered by frame,
 * or refused with an error and no events; a player then hands the events to an engine just before
 * the frame they name. Taps and the button listing share one coordinate system, counted from the
 * top left, so a listed rectangle can be turned straight into a tap. The last test does exactly
 * that through the real binary: it lists the menu, taps a button found there and lists what came
 * up.
 */
#include "app/input_script.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>

#include "app/print_ui.h"
#include "game/scenes/build_helpers.h"
#include "platform/input/input.h"
#include "support/test_engine.h"

namespace {

app::InputScript parse(const std::string& text) {
  std::istringstream in(text);
  return app::parseInputScript(in);
}

TEST(InputScript, ReadsEveryKindOfLineInFrameOrder) {
  const app::InputScript s = parse(
      "# warm up\n"
      "\n"
      "30 tap 540 1700\n"
      "  12 key Escape down\n"
      "12 key AC Back up\n"
      "13 key Back down\n"
      "5 tilt -0.4\n");
  ASSERT_TRUE(s.error.empty()) << s.error;
  ASSERT_EQ(s.events.size(), 5u);
  // The tilt is written last but comes first, because events are ordered by frame. The two events
  // of frame 12 keep the order they have in the file.
  EXPECT_EQ(s.events[0].frame, 5);
  EXPECT_FLOAT_EQ(s.events[0].tilt, -0.4f);
  EXPECT_EQ(s.events[1].scancode, SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(s.events[1].down);
  EXPECT_EQ(s.events[2].scancode, SDL_SCANCODE_AC_BACK);
  EXPECT_FALSE(s.events[2].down);
  // "Back" and the two-word "AC Back" name the same key.
  EXPECT_EQ(s.events[3].scancode, SDL_SCANCODE_AC_BACK);
  EXPECT_EQ(s.events[4].kind, app::ScriptEvent::Kind::Tap);
  EXPECT_FLOAT_EQ(s.events[4].y, 1700);
}

TEST(InputScript, RefusesABadLineNamingItsNumber) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"x tap 1 2", "line 1: the frame must be a whole number"},
      {"-1 tap 1 2", "whole number"},
      {"# fine\n3", "line 2: an event"},
      {"3 swipe 1 2", "unknown event 'swipe'"},
      {"3 tap 1", "tap wants X Y"},
      {"3 tap a b", "two numbers"},
      {"3 tap 1100 10", "outside the 1080x1920 canvas"},
      {"3 tap 10 -1", "outside"},
      {"3 key Escape", "key wants NAME down|up"},
      {"3 key Escape pressed", "down or up"},
      {"3 key Nokey down", "no key is named 'Nokey'"},
      {"3 tilt", "tilt wants one number"},
      {"3 tilt 1.5", "outside -1..1"},
      {"3 tilt nan", "one number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const app::InputScript s = parse(c.text);
    EXPECT_NE(s.error.find(c.says), std::string::npos) << s.error;
    EXPECT_TRUE(s.events.empty());
  }
}

TEST(InputScript, AMissingFileIsAnError) {
  EXPECT_NE(app::loadInputScript("/nonexistent/script.txt").error.find("cannot read"), std::string::npos);
}

// Anything but a regular file of a sane size is refused at once, never read until it ends
// (a device), blocked on (a FIFO) or taken as an empty script (a directory); what the file
// holds shows only as printable text.
TEST(InputScript, RefusesWhatIsNoScriptFileWithoutEchoingItsBytes) {
  testsupport::TempDir dir;
  const std::string fifo = dir.path() + "/fifo", big = dir.path() + "/big.txt", binary = dir.path() + "/bin.txt";
  // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    std::ofstream out(big);
    const std::string line(1023, '#');
    // Each line is 1024 bytes with its newline, and the loop runs once more than the limit holds:
    // a limit of 2048 would give three lines, 3072 bytes. They are all comments, so size is the
    // only ground for refusal.
    for (unsigned long long n = 0; n <= app::kMaxScriptBytes / 1024; ++n) out << line << '\n';
  }
  std::ofstream(binary) << "\x1b[2J\xff\xfe\x01 tap 3 3\n";
  struct Case {
    std::string path, says;
  };
  for (const Case& c : {Case{dir.path(), "is a directory"}, Case{fifo, "not a regular file"},
                        Case{"/dev/zero", "not a regular file"}, Case{big, "larger than a script may be"},
                        Case{binary, "the frame must be a whole number"}}) {
    const app::InputScript s = app::loadInputScript(c.path);
    EXPECT_TRUE(s.events.empty()) << c.path;
    EXPECT_NE(s.error.find(c.says), std::string::npos) << s.error;
    // The unsigned type matters: as a signed char, a byte from 0x80 up would be negative and fail
    // the comparison. Such bytes pass here, which is why 0xff is looked for separately below.
    for (unsigned char ch : s.error) EXPECT_TRUE(ch >= 0x20 && ch != 0x7f) << c.path << ": " << s.error;
    EXPECT_EQ(s.error.find("\xff"), std::string::npos) << s.error;
  }
}

// Two buttons on a canvas; the second sits under a panel that takes taps.
struct Board : testsupport::TestEngine {
  int clicks = 0;
  Board() {
    eng::GameObject& canvas = engine.createObject("Canvas");
    eng::GameObject& open = engine.createObject("Aberto", &canvas);
    // Top left quarter of the canvas: y up, so the centre is 1920 - 480.
    game::build::uiRect(open, {0, 0}, {270, 1440}, {540, 960});
    auto& b = open.addComponent<eng::Button>();
    // The handler keeps a pointer to this Board, so a Board must stay where it was built.
    b.onClick = [this] { ++clicks; };
    game::build::describe(b, "Teste.Contar", "1");

    eng::GameObject& hidden = engine.createObject("Coberto", &canvas);
    game::build::uiRect(hidden, {0, 0}, {810, 480}, {200, 200});
    game::build::describe(hidden.addComponent<eng::Button>(), "Teste.Nada");
    // Created after the covered button and larger on every side, it lies over it: 610 to 1010
    // across against 710 to 910. Being not interactable, it is not listed itself either.
    eng::GameObject& veil = engine.createObject("Veu", &canvas);
    game::build::uiRect(veil, {0, 0}, {810, 480}, {400, 400});
    veil.addComponent<eng::Button>().interactable = false;
  }
};

TEST(InputScript, TapsReachButtonsInTopLeftCoordinatesAndTiltsHold) {
  Board b;
  // The script's y runs down and the canvas's runs up: 100 becomes 1820, inside the open button's
  // 960 to 1920, while 1800 becomes 120, below it.
  const app::InputScript s = parse("0 tap 100 100\n2 tap 100 1800\n2 tilt 0.5\n4 tap 810 1440\n");
  ASSERT_TRUE(s.error.empty()) << s.error;
  app::ScriptPlayer player(b.engine, s.events);
  for (long f = 0; f < 6; ++f) {
    player.beforeFrame(f);
    b.engine.runFrame(1.0f / 60);
  }
  EXPECT_EQ(b.clicks, 1);  // the second tap is in the lower half, the third under the veil
  // The tilt was set at frame 2 and no later event touches it, so it still holds after frame 5.
  EXPECT_FLOAT_EQ(b.engine.input().tiltX(), 0.5f);
  EXPECT_EQ(player.unused(), 0u);
}

TEST(InputScript, KeysReachTheInputLikeAKeyboard) {
  testsupport::TestEngine t;
  // Down and up fall in the same frame, and the press must still be seen in that frame.
  app::ScriptPlayer player(t.engine, parse("1 key Escape down\n1 key Escape up\n").events);
  player.beforeFrame(0);
  t.engine.runFrame(1.0f / 60);
  EXPECT_FALSE(t.engine.input().backPressed());
  player.beforeFrame(1);
  t.engine.runFrame(1.0f / 60);
  EXPECT_TRUE(t.engine.input().backPressed());
}

TEST(PrintUi, ListsOnlyReachableButtonsWithActionAndTopLeftRectangle) {
  Board b;
  b.engine.runFrame(1.0f / 60);
  std::ostringstream out;
  app::printUi(b.engine, out);
  EXPECT_EQ(out.str(), "button Aberto Teste.Contar(1) 0 0 540 960\n");
}

}  // namespace

namespace {

// Runs the game through the shell and returns its exit code with stdout and stderr together, so
// error messages can be checked as well. The code is -1 when the process could not be started or
// did not exit normally.
std::pair<int, std::string> altura(const std::string& args) {
  std::string out;
  FILE* p = popen((std::string(ALTURA_BINARY) + " " + args + " 2>&1").c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  const int status = p ? pclose(p) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(InputScript, TheBinaryPlaysAScriptAndListsWhatItReached) {
  testsupport::TempDir dir;
  const std::string script = dir.path() + "/script.txt";
  // The play button, found as --print-ui lists it, then the run's pause button.
  {
    // The inner scope closes the file, which flushes it before the binary reads it.
    std::ofstream f(script);
    f << "# to the run, then pause it\n";
    f << "0 tap 1 1\n";  // nothing there: taps on empty canvas do nothing
  }
  auto [code, menu] = altura("--headless --scene Menu --frames 1 --print-ui --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(code, 0) << menu;
  std::istringstream lines(menu);
  std::string word, name, action;
  long left = 0, top = 0, w = 0, h = 0;
  bool found = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream l(line);
    // Lines with too few fields or without numbers fail the extraction and are passed over.
    if (l >> word >> name >> action >> left >> top >> w >> h && word == "button" &&
        action == "MudarCena.ChangeS(Jogo)") {
      found = true;
      break;
    }
  }
  ASSERT_TRUE(found) << menu;
  {
    std::ofstream f(script);
    // Aims at the centre of the listed rectangle: left 100 and width 50 give x 125.
    f << "0 tap " << left + w / 2 << ' ' << top + h / 2 << "\n";
  }
  std::tie(code, menu) = altura("--headless --scene Menu --frames 300 --print-ui --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(code, 0) << menu;
  // The pause button belongs to the run, so finding it shows that the tap changed the scene.
  EXPECT_NE(menu.find("Pause.PausarGame()"), std::string::npos) << menu;

  {
    std::ofstream f(script);
    f << "0 tap 1 2 3\n";
  }
  std::tie(code, menu) = altura("--headless --input " + script + " --data-dir " + dir.path());
  EXPECT_EQ(code, 2);
  EXPECT_NE(menu.find("line 1: tap wants X Y"), std::string::npos) << menu;
}

}  // namespace
