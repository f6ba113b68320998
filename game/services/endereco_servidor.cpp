/*
 * Keeps the settings row's label on the server address in use, and opens the entry panel when the
 * row is pressed.
 */
#include "game/services/endereco_servidor.h"

#include "game/services/nome_jogador.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"

namespace game {

void EnderecoServidor::Editar() { showServerEntry(engine()); }

void EnderecoServidor::update() {
  eng::Label* l = texto.get();
  if (!l) return;
  const bool pt = engine().prefs().getInt(prefs::kIdioma) == 0;
  const eng::OnlineLeaderboard* o = engine().services().onlineLeaderboard();
  std::string shown = o ? o->serverUrl() : (pt ? "desligado" : "off");
  // Drops the scheme to save room: the text after the three characters of "://" is shown. "off"
  // has none and stays whole.
  const std::size_t scheme = shown.find("://");
  if (scheme != std::string::npos) shown = shown.substr(scheme + 3);
  if (l->text != shown) l->text = shown;
}

}  // namespace game
