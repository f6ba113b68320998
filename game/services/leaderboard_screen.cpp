/*
 * Draws the device's own leaderboard as an overlay on the current scene, and hooks it into the
 * local leaderboard service. The service calls the installed callback with a board, which goes to
 * the world's screen when there is an online service and to show() otherwise. show() builds the
 * card, matches kept replays to the heights and stacks the rows downwards. Everything hangs off
 * one screen object, so destroying that object closes the whole overlay.
 */
#include "game/services/leaderboard_screen.h"

#include <ctime>
#include <optional>
#include <string>

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/art/sounds.h"
#include "game/menus/aviso_breve.h"
#include "game/replay/kept_replays.h"
#include "game/replay/viewer.h"
#include "game/scenes/replay_viewer.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/ui_pieces.h"
#include "game/services/placar_online.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

constexpr eng::Vec2 kCard{940, 1560};
constexpr float kRowH = 104, kBestRowH = 150, kRowW = 820;
constexpr eng::Color kGold = art::rgb(0xFF9F1C);

// Closes the screen it sits on: the close button, or the back key before the scene's own.
class PlacarTela : public eng::Component {
 public:
  // Destroys the root object, and with it the card, the rows and this component.
  void Fechar() { engine().destroy(&gameObject()); }
  void update() override {
    // A replay shown over the board closes first.
    if (!replay::viewerOpen(engine()) && engine().input().consumeBack()) Fechar();
  }
};


// One entry; the best is a taller gold row with its tag under the height.
void row(eng::GameObject& card, std::size_t rank, const eng::LocalLeaderboard::Entry& entry, bool best,
         bool portugues, float y, const std::optional<std::string>& replay, const eng::Ref<eng::SoundSource>& click) {
  // The 12 px taken off are the gap between rows: a plain row is drawn 92 high in a 104 slot, the
  // best 138 in 150.
  const float h = (best ? kBestRowH : kRowH) - 12;
  eng::GameObject& r = ui::node(card, "Linha" + std::to_string(rank + 1), {0, y}, {kRowW, h});
  ui::image(r, art::panel(static_cast<int>(kRowW), static_cast<int>(h))).tint = best ? art::rgb(0xFFE7A8) : art::kWhite;
  // Offsets run from the row's centre, so its left edge is at -410 and the place is centred at
  // -350.
  eng::GameObject& place = ui::node(r, "Posicao", {-kRowW / 2 + 60, 0}, {90, h});
  if (best)
    ui::image(place, art::icon(art::Icon::Trophy, 84));
  else
    build::label(place, std::to_string(rank + 1), 52, art::kInk);
  // On the best row the height moves up 16 px to make room for the tag below it.
  eng::GameObject& height = ui::node(r, "Altura", {-120, best ? 16.0f : 0.0f}, {280, 80});
  build::label(height, std::to_string(entry.score) + "m", 58, best ? kGold : art::kInk, eng::Label::Align::Left);
  // A run with its replay kept: the play button at the row's end, the date beside it.
  eng::GameObject& when = ui::node(r, "Data", replay ? eng::Vec2{150, 0} : eng::Vec2{230, 0}, {replay ? 280.0f : 320.0f, h});
  build::label(when, boardDate(entry.when, portugues), 40, art::kInk, eng::Label::Align::Right).bold = false;
  // The button is centred at 354 and spans 310 to 398, inside the row's edge at 410. That is why
  // the date box shrinks to end at 290 here, where it otherwise reaches 390.
  if (replay) replayButton(r, *replay, {kRowW / 2 - 56, 0}, 88, click);
  if (best) {
    eng::GameObject& tag = ui::node(r, "SeuRecorde", {-120, -36}, {280, 40});
    build::label(tag, portugues ? "seu recorde" : "your best", 32, art::deepen(kGold, 0.35f), eng::Label::Align::Left);
  }
}

void show(eng::Engine& e, const eng::LocalLeaderboard::Board& board) {
  // The screen is found by name, so asking again while it is open doesn't stack a second one.
  if (e.find(kLeaderboardScreen)) return;
  const bool portugues = e.prefs().getInt(prefs::kIdioma) == 0;
  eng::GameObject& screen = e.createObject(kLeaderboardScreen);
  build::uiRect(screen, ui::kCentre, {0, 0}, eng::kCanvasSize);
  auto& closer = screen.addComponent<PlacarTela>();
  // The sound sits on the screen object, and the buttons get refs to it.
  auto& click = screen.addComponent<eng::SoundSource>();
  click.clip = art::sounds::button();

  eng::Ref<eng::Label> title;
  eng::GameObject& card = ui::overlayCard(screen, kCard, portugues ? "Ranking" : "Leaderboard", title);
  eng::GameObject& sub = ui::node(card, "Subtitulo", {0, kCard.y / 2 - 165}, {800, 80});
  build::label(sub, portugues ? "Maiores alturas" : "Best heights", 50, art::kInk);

  // This is the lower edge of the subtitle: its centre is at 615 and it is 80 high, so the rows
  // start at 575.
  const float top = kCard.y / 2 - 205;
  if (board.best.empty()) {
    eng::GameObject& none = ui::node(card, "SemAlturas", {0, 120}, {800, 260});
    build::label(none, portugues ? "Nenhuma altura ainda.\nJogue e volte aqui!" : "No heights yet.\nPlay and come back!",
                 56, art::kInk);
  }
  std::vector<replay::HeightAt> heights;
  // Filled in the board's order, because the results are read below by the same index as the
  // entries.
  for (const auto& entry : board.best) heights.push_back({entry.score, entry.when});
  const auto replays = replay::replaysOf(heights, replay::keptReplays(e.dataDir()));
  float y = top;
  for (std::size_t i = 0; i < board.best.size(); ++i) {
    // The first entry is treated as the best, so the board has to arrive sorted from the highest
    // down.
    const float h = i == 0 ? kBestRowH : kRowH;
    // y is the slot's top edge and the row wants its centre: the first row sits at 575 - 75 = 500,
    // then y drops to 425 and the second sits at 373. Ten rows end at -511, above the close
    // button's top at -585.
    row(card, i, board.best[i], i == 0, portugues, y - h / 2, replays[i], screen.refTo(&click));
    y -= h;
  }

  eng::GameObject& close = ui::node(card, kLeaderboardClose, {0, -kCard.y / 2 + 120}, {680, 150});
  ui::image(close, art::button(680, 150, art::ButtonColor::Orange));
  build::bind(ui::pushButton(close, screen.refTo(&click)), closer, &PlacarTela::Fechar, "PlacarTela.Fechar");
  eng::GameObject& mark = ui::node(close, "Icone", {-245, 0}, {104, 104});
  ui::image(mark, art::icon(art::Icon::Close, 104));
  eng::GameObject& words = ui::node(close, "Texto", {50, 0}, {460, 150});
  build::label(words, portugues ? "Fechar" : "Close", 66, art::kWhite);
}

}  // namespace

void installLeaderboardScreen(eng::Engine& engine) {
  // With a game server the world's board shows (and the local one inside it when offline).
  if (eng::LocalLeaderboard* local = engine.services().localLeaderboard()) {
    // The choice is made each time the board is shown, not at install time. The callback keeps a
    // reference to the engine, which must outlive it.
    local->setScreen([&engine](const eng::LocalLeaderboard::Board& board) {
      if (engine.services().onlineLeaderboard())
        showWorldBoard(engine);
      else
        show(engine, board);
    });
    // The trophy never answers with nothing: out of reach, the service says so.
    local->setOutOfReach([&engine] {
      // The language is read when the message appears, so a switch made after installing is
      // respected.
      const bool portugues = engine.prefs().getInt(prefs::kIdioma) == 0;
      avisoBreve(engine, portugues ? "Ranking indisponível agora.\nTente mais tarde."
                                   : "The leaderboard is out of reach.\nTry again later.");
    });
  }
}

// Turns seconds since the epoch into a calendar day in the device's time zone, so the day can
// differ from the UTC day the daily climb goes by.
std::string boardDate(std::int64_t when, bool portugues) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&t, &local);
  char out[32];
  std::strftime(out, sizeof out, portugues ? "%d/%m/%Y" : "%d %b %Y", &local);
  return out;
}

}  // namespace game
