#include "app/second_instance.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"
#include "platform/storage/storage.h"

namespace app {

bool refuseSecondInstance(eng::Engine& engine, bool windowed) {
  const eng::Storage& storage = engine.storage();
  if (storage.lock() != eng::Storage::Lock::HeldElsewhere) return false;
  const std::string owner = storage.lockOwner() > 0 ? " (process " + std::to_string(storage.lockOwner()) + ")" : "";
  std::fprintf(stderr,
               "altura: Altura is already running on the saves in %s%s. Close it first, or pass another "
               "--data-dir: two copies would overwrite each other's coins.\n",
               storage.dataDir().c_str(), owner.c_str());
  if (windowed) {
    const bool pt = engine.prefs().getInt(game::prefs::kIdioma) == 0;
    const char* text = pt ? "O Altura já está aberto. Feche a outra janela antes de abrir o jogo de novo, para "
                            "que as suas moedas não se percam."
                          : "Altura is already open. Close the other window before starting the game again, so "
                            "that none of your coins are lost.";
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Altura", text, nullptr);
  }
  return true;
}

}  // namespace app
