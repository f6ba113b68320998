#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/ui.h"

namespace game {

inline constexpr const char* kNameEntryScreen = "NomeJogador";

// The player's display name on the world board: typed on the keyboard, or on the keys of
// the panel (touch, or the focus ring of the arrows and a gamepad). The server checks it;
// its refusal is shown in its own words and the field stays for another try.
class NomeJogador : public eng::Component {
 public:
  static constexpr std::size_t kMaxChars = 16;
  static constexpr std::size_t kMaxAddressChars = 120;

  void Tecla(const std::string& key);  // one character, or "apagar", "maiusculas"
  void Salvar();
  void Cancelar();

  void start() override;
  void update() override;
  void onDestroy() override;

  const std::string& texto() const { return text_; }
  bool portugues = true;
  // The game server's address instead of a name: saved through the services, offline when
  // left empty.
  bool servidor = false;
  eng::Ref<eng::Label> campo;
  eng::Ref<eng::Label> aviso;

 private:
  void show();
  void type(const std::string& utf8);
  std::string text_;
  bool upper_ = true;
  bool sending_ = false;
  std::string message_;
};

// Opens the name panel over the world board.
void showNameEntry(eng::Engine& engine);
// The same panel for the game server's address (the desktop's settings).
void showServerEntry(eng::Engine& engine);

}  // namespace game
