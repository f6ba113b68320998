#include "app/quit_signals.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t g_quit = 0;

void onQuitSignal(int) { g_quit = 1; }

}  // namespace

void catchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the next one does what it always does
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool quitSignalled() { return g_quit != 0; }

}  // namespace app
