#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/sound_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/ui.h"
#include "platform/services/online_leaderboard.h"

namespace game {

inline constexpr const char* kWorldBoardScreen = "PlacarMundial";

// The world's leaderboard over the game: tabs for the daily climb, today, this week and
// all time; the top rows and the rows around the player, their own marked; the player's
// display name; what became of their latest runs. Out of the server's reach it says so
// and shows the player's own heights from this device instead.
class PlacarOnline : public eng::Component {
 public:
  using Board = eng::OnlineLeaderboard::Board;

  // The tabs, left to right.
  void Desafio() { escolher(Board::Daily); }
  void Hoje() { escolher(Board::Day); }
  void Semana() { escolher(Board::Week); }
  void Sempre() { escolher(Board::All); }
  void EditarNome();
  void Fechar();
  // A row's play button: the run with the server's replay id `id` is downloaded and shown
  // in the replay viewer over this screen (which also races it); the status line says
  // when it cannot be had.
  void Assistir(const std::string& id);

  void start() override;
  void update() override;

  Board aba = Board::All;

  // Configured by the builder.
  eng::Ref<eng::GameObject> linhas;  // where the rows go; rebuilt whenever they change
  eng::Ref<eng::Label> situacao;     // the line about the connection and the latest runs
  eng::Ref<eng::Label> nome;         // "Seu nome: ..."
  struct Tab {
    Board board;
    eng::Ref<eng::Image> look;
    eng::Ref<eng::Label> caption;
    eng::Ref<eng::GameObject> rim;  // the golden rim of the tab shown, so it is not colour alone
  };
  std::vector<Tab> abas;
  bool portugues = true;
  eng::Ref<eng::SoundSource> clique;  // the buttons' click

  // The rows as shown, one line each, for tools (--print-ui) and tests:
  // "row BOARD RANK NAME HEIGHT mine|-" (the local board's rows say "local" for the board).
  std::vector<std::string> listed() const { return listed_; }
  // "board BOARD online|offline|loading WAITING": the tab, what the rows are, and how many
  // runs wait to be sent.
  const std::string& summary() const { return summary_; }

 private:
  void escolher(Board b);
  void rebuild();
  eng::OnlineLeaderboard* online() const;
  std::uint64_t seen_ = ~std::uint64_t{0};
  bool dirty_ = true;
  std::vector<std::string> listed_;
  std::string baixando_;  // the replay being downloaded
  std::string aviso_;     // what became of the latest run asked for, first on the status line
  std::string summary_;
};

// Opens the world board over whatever scene is showing (one at a time).
void showWorldBoard(eng::Engine& engine);

}  // namespace game
