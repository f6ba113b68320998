/*
 * Turns the state of the data directory's lock, as the engine's storage reports it, into a
 * decision to start or stop. An unusable lock and one held elsewhere both return true, each with
 * its own text; other states return false and print nothing. The stderr line is written before the
 * box, which blocks until it is answered.
 */
#include "app/second_instance.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"
#include "platform/storage/storage.h"

namespace app {

namespace {

// A message box waits for its button; a SIGTERM or a Ctrl+C still ends this copy at once
// (it has written nothing, so there is nothing to lose).
void showBox(const char* text) {
  // run() calls catchQuitSignals() before this, and its loops look at quitSignalled() only between
  // frames; no frame comes while the box is up, so the default action has to end the process.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Altura", text, nullptr);
}

}  // namespace

bool refuseSecondInstance(eng::Engine& engine, bool windowed) {
  const eng::Storage& storage = engine.storage();
  const bool pt = engine.prefs().getInt(game::prefs::kIdioma) == 0;
  if (storage.lock() == eng::Storage::Lock::Unusable) {
    std::fprintf(stderr,
                 "altura: %s/altura.lock %s. The game keeps one copy at a time on its saves with that lock; "
                 "remove it (or pass another --data-dir) and start again.\n",
                 storage.dataDir().c_str(), storage.lockProblem().c_str());
    if (windowed)
      showBox(pt ? "O Altura não pode proteger os seus dados salvos: o arquivo altura.lock na pasta de dados "
                   "está danificado. Apague-o e abra o jogo de novo."
                 : "Altura cannot protect your saves: the altura.lock file in its data folder is damaged. "
                   "Delete it and start the game again.");
    return true;
  }
  if (storage.lock() != eng::Storage::Lock::HeldElsewhere) return false;
  // An owner of 0 or less leaves the process out of the message; 4312 gives " (process 4312)".
  const std::string owner = storage.lockOwner() > 0 ? " (process " + std::to_string(storage.lockOwner()) + ")" : "";
  std::fprintf(stderr,
               "altura: Altura is already running on the saves in %s%s. Close it first, or pass another "
               "--data-dir: two copies would overwrite each other's coins.\n",
               storage.dataDir().c_str(), owner.c_str());
  if (windowed)
    showBox(pt ? "O Altura já está aberto. Feche a outra janela antes de abrir o jogo de novo, para "
                 "que as suas moedas não se percam."
               : "Altura is already open. Close the other window before starting the game again, so "
                 "that none of your coins are lost.");
  return true;
}

}  // namespace app
