/*
 * Builds and runs the world ranking screen, with four tabs, a status text, the rows and a button
 * for the player's name. showWorldBoard() creates the fixed parts and hands PlacarOnline
 * references to those that change. start() and escolher() ask the leaderboard service for a board,
 * and update() compares its change counter with seen_, calling rebuild() when that or dirty_ calls
 * for it. rebuild() redraws from the service's current view, or from this device's own heights
 * when the fetch failed, and records the same rows as text in summary_ and listed_.
 */
#include "game/services/placar_online.h"

#include <algorithm>

#include "game/art/chosen_look.h"
#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/art/sounds.h"
#include "game/replay/kept_replays.h"
#include "game/replay/viewer.h"
#include "game/scenes/replay_viewer.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/ui_pieces.h"
#include "game/services/leaderboard_ids.h"
#include "game/services/leaderboard_screen.h"
#include "game/services/nome_jogador.h"
#include "game/state/pref_keys.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

using Board = eng::OnlineLeaderboard::Board;
using Fetch = eng::OnlineLeaderboard::Fetch;

// Up by kLift so the card's buttons keep clear of the banner's strip at the bottom.
constexpr eng::Vec2 kCard{980, 1640};
constexpr float kLift = 50;
// Rows start at kRowsTop and go down. Ten rows, a 40 gap and three more end at 470 - 700 - 40 -
// 210 = -480, just above the name button, whose top is at -500.
constexpr float kRowW = 860, kRowH = 70, kRowsTop = 470;
constexpr std::size_t kAroundShown = 3;  // the row above the player's, theirs, the one below
constexpr eng::Color kMine = art::rgb(0xFFE7A8);
constexpr eng::Color kMuted = art::rgb(0x6B5A7E);

// One entry makes one tab: op is the method its button calls, and described is the text given for
// that action.
struct TabSpec {
  Board board;
  const char* pt;
  const char* en;
  const char* button;
  void (PlacarOnline::*op)();
  const char* described;
};
constexpr TabSpec kTabs[] = {
    {Board::Daily, "Desafio", "Daily", "AbaDesafio", &PlacarOnline::Desafio, "PlacarOnline.Desafio"},
    {Board::Day, "Hoje", "Today", "AbaHoje", &PlacarOnline::Hoje, "PlacarOnline.Hoje"},
    {Board::Week, "Semana", "Week", "AbaSemana", &PlacarOnline::Semana, "PlacarOnline.Semana"},
    {Board::All, "Sempre", "All time", "AbaSempre", &PlacarOnline::Sempre, "PlacarOnline.Sempre"},
};
constexpr float kTabW = 220, kTabH = 96;

// Only 1 takes the singular: plural(1, "run", "runs") gives "1 run", and 0 gives "0 runs".
std::string plural(std::size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// A name with spaces still reads as one word in the listing.
std::string word(std::string s) {
  // A dash keeps the field in place, so the words after it do not move up.
  if (s.empty()) return "-";
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

// One row ready to draw, from either source. Local rows can fill replay and server rows can fill
// worldReplay; row() tries replay first.
struct Shown {
  std::int64_t rank;
  std::string name;  // the player's name, or the date on the local board
  std::int64_t height;
  bool mine;
  std::optional<std::string> replay = {};  // a run of this device's with its replay kept
  std::string worldReplay = {};            // the server's id of the row's run ("" when none)
};

// `roomForPlay`: some row of the list has a play button, so every height leaves it room
// and the heights stay in one column.
void row(eng::GameObject& parent, const std::string& name, const Shown& s, float y, PlacarOnline& board,
         bool roomForPlay) {
  const eng::Ref<eng::SoundSource>& click = board.clique;
  eng::GameObject& r = ui::node(parent, name, {0, y}, {kRowW, kRowH - 8});
  ui::image(r, art::panel(static_cast<int>(kRowW), static_cast<int>(kRowH - 8))).tint = s.mine ? kMine : art::kWhite;
  eng::GameObject& place = ui::node(r, "Posicao", {-kRowW / 2 + 70, 0}, {120, kRowH - 8});
  // Ranks of four digits or more start from a smaller size to suit the 120 wide box.
  build::label(place, std::to_string(s.rank), s.rank >= 1000 ? 30 : 40, art::kInk)
      .fit = true;
  eng::GameObject& who = ui::node(r, "Nome", {-60, 0}, {440, kRowH - 8});
  eng::Label& n = build::label(who, s.name, 38, art::kInk, eng::Label::Align::Left);
  n.fit = true;
  n.bold = s.mine;
  // The play button at the row's end, the height beside it.
  if (s.replay) {
    // A replay kept on this device needs no download, so this button does not go through
    // Assistir().
    replayButton(r, *s.replay, {kRowW / 2 - 40, 0}, kRowH - 10, click);
  } else if (!s.worldReplay.empty()) {
    // Downloaded first: the screen's own operation, which says so when it cannot be had.
    eng::Button& b = ui::roundButton(r, "Assistir", {kRowW / 2 - 40, 0}, kRowH - 10, art::Icon::Play,
                                     art::ButtonColor::Green, click);
    // The id is copied because s lasts only for the rebuild, while the button is pressed later;
    // the board is held weakly.
    b.onClick = [ref = board.gameObject().refTo(&board), id = s.worldReplay] {
      if (PlacarOnline* p = ref.get()) p->Assistir(id);
    };
    build::describe(b, "PlacarOnline.Assistir", s.worldReplay);
  }
  // The box is placed by its centre. With a play button its right edge is 430 - 190 + 110 = 350,
  // and the button starts at 390 - 30 = 360; without one the edge moves out to 410.
  eng::GameObject& height = ui::node(r, "Altura", {kRowW / 2 - (roomForPlay ? 190.0f : 130.0f), 0}, {220, kRowH - 8});
  build::label(height, std::to_string(s.height) + "m", 42, art::kInk, eng::Label::Align::Right).fit = true;
}

}  // namespace

// Asked for anew at each use rather than stored, since the service can go away while the screen is
// open. Callers must handle null.
eng::OnlineLeaderboard* PlacarOnline::online() const { return engine().services().onlineLeaderboard(); }

void PlacarOnline::start() {
  if (eng::OnlineLeaderboard* o = online()) {
    o->setPortuguese(portugues);
    if (!o->signedIn()) o->signIn({});  // the player's own rows need the player
    o->refresh(aba);
    o->retryNow();  // the player looks: whatever waits is tried at once
  }
}

void PlacarOnline::escolher(Board b) {
  // Pressing the shown tab again neither fetches nor redraws.
  if (b == aba) return;
  aba = b;
  if (eng::OnlineLeaderboard* o = online())
    if (o->view(b).state != Fetch::Loading) o->refresh(b);
  dirty_ = true;
}

void PlacarOnline::EditarNome() {
  // Without the online service there is no world name to edit, so the button does nothing.
  if (online()) showNameEntry(engine());
}

void PlacarOnline::Fechar() { engine().destroy(&gameObject()); }

void PlacarOnline::Assistir(const std::string& id) {
  eng::OnlineLeaderboard* o = online();
  // baixando_ holds the id while a download runs and is empty otherwise, so it also serves as the
  // busy flag.
  if (!o || !baixando_.empty() || replay::viewerOpen(engine())) return;  // one at a time
  baixando_ = id;
  aviso_ = portugues ? "Baixando a corrida…" : "Downloading the run…";
  dirty_ = true;
  o->fetchReplay(id, [ref = gameObject().refTo(this)](std::optional<std::string> bytes, std::string why) {
    PlacarOnline* self = ref.get();
    if (!self) return;  // the screen was closed meanwhile
    // Cleared before the result is looked at, so a success leaves no notice and another run can be
    // chosen after a failure. dirty_ makes the next update() draw whatever aviso_ holds by then.
    self->baixando_.clear();
    self->aviso_.clear();
    self->dirty_ = true;
    const bool pt = self->portugues;
    if (bytes) {
      // The viewer gets a view of the bytes, not a string; the buffer itself belongs to this
      // callback and ends with it.
      const auto* b = reinterpret_cast<const std::uint8_t*>(bytes->data());
      std::string error;
      if (replay::watchReplay(self->engine(), {b, bytes->size()}, &error)) return;
      // The technical reason goes to the log, and the player reads a short one in their own
      // language. When no bytes came, the service's own reason is shown instead.
      eng::debugLog("world board: replay refused: " + error);
      why = pt ? "arquivo ilegível" : "unreadable file";
    }
    self->aviso_ = (pt ? "Não deu para abrir a corrida: " : "Could not open the run: ") + why;
  });
}

void PlacarOnline::update() {
  // The name panel or a replay over this screen takes the back key first.
  if (!engine().find(kNameEntryScreen) && !replay::viewerOpen(engine()) && engine().input().consumeBack()) {
    Fechar();
    return;
  }
  eng::OnlineLeaderboard* o = online();
  // This test must stay ahead of the lines below and of rebuild(), which uses the service without
  // checking for null.
  if (!o) {  // the server was switched off meanwhile
    Fechar();
    return;
  }
  if (o->view(aba).state == Fetch::Idle) o->refresh(aba);  // stale after a run was ranked
  // The rows are recreated only when something changed, not every frame.
  if (dirty_ || o->changes() != seen_) rebuild();
}

// Redraws everything that varies. Tabs, name and status are updated in place, while the rows are
// destroyed and made again. Needs online() to be non-null, which update() has checked.
void PlacarOnline::rebuild() {
  eng::OnlineLeaderboard& o = *online();
  dirty_ = false;
  // Read before drawing, so a change that comes during the redraw still differs from seen_ and
  // brings another one.
  seen_ = o.changes();
  const bool pt = portugues;

  // Each part is tested by itself, so a tab that lost one piece still updates the others.
  for (const Tab& t : abas) {
    const bool chosen = t.board == aba;
    if (eng::Image* i = t.look.get())
      i->look = art::button(static_cast<int>(kTabW), static_cast<int>(kTabH),
                            chosen ? art::ButtonColor::Blue : art::ButtonColor::Grey);
    if (eng::Label* l = t.caption.get()) l->color = chosen ? art::kWhite : art::withAlpha(art::kWhite, 220);
    if (eng::GameObject* rim = t.rim.get()) rim->setActive(chosen);
  }
  if (eng::Label* l = nome.get()) {
    const std::string n = o.displayName();
    l->text = (pt ? "Seu nome: " : "Your name: ") + (n.empty() ? std::string(pt ? "(sem nome)" : "(no name)") : n);
  }

  const eng::OnlineLeaderboard::View& v = o.view(aba);
  // Offline here means that the fetch failed, whether or not the server can be reached;
  // reachable() only picks the wording.
  const bool offline = v.state == Fetch::Failed;
  // Lines are added in order of importance and the status has room for two. A download notice, a
  // failed fetch and a refused run together would lose the refusal.
  std::vector<std::string> lines;
  if (!aviso_.empty()) lines.push_back(aviso_);
  if (offline)
    lines.push_back(!o.reachable() ? (pt ? "Sem conexão. Suas alturas neste aparelho:" : "Offline. Your heights on this device:")
                                   : (pt ? "O servidor não respondeu. Suas alturas neste aparelho:"
                                         : "The server did not answer. Your heights on this device:"));
  else if (v.state == Fetch::Loading && v.top.empty())
    lines.push_back(pt ? "Carregando…" : "Loading…");
  if (!o.lastRefusal().empty())
    lines.push_back((pt ? "Corrida recusada: " : "Run refused: ") + o.lastRefusal());
  // Waiting runs take the place of the latest rank, which is added only when none wait and there
  // is still room.
  if (const std::size_t waiting = o.waitingRuns())
    lines.push_back(pt ? plural(waiting, "corrida esperando a rede", "corridas esperando a rede")
                       : plural(waiting, "run waiting to be sent", "runs waiting to be sent"));
  else if (o.lastRanked() && lines.size() < 2)
    lines.push_back(pt ? "Sua última corrida: " + std::to_string(o.lastRanked()->height) + " m, " +
                             std::to_string(o.lastRanked()->rank) + "º lugar"
                       : "Your latest run: " + std::to_string(o.lastRanked()->height) + " m, rank " +
                             std::to_string(o.lastRanked()->rank));
  if (lines.size() > 2) lines.resize(2);
  if (eng::Label* l = situacao.get()) {
    std::string text;
    // The break goes between lines only, so no empty line is left at either end.
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    l->text = text;
    l->color = offline ? art::rgb(0xC0392B) : kMuted;
  }

  // One line of text with the board, its state and the number of waiting runs. It is set before
  // the return below, so it is current even without a row area.
  summary_ = std::string("board ") + eng::OnlineLeaderboard::boardName(aba) + " " +
             (offline ? "offline" : v.state == Fetch::Loading ? "loading" : "online") + " " +
             std::to_string(o.waitingRuns());
  eng::GameObject* area = linhas.get();
  if (!area) return;
  for (std::size_t i = 0; i < area->childCount(); ++i) engine().destroy(area->child(i));
  listed_.clear();
  const std::string boardWord = offline ? "local" : eng::OnlineLeaderboard::boardName(aba);

  std::vector<Shown> top, around;
  if (offline) {
    // The local board, cut to the tab's days.
    eng::LocalLeaderboard& local = o.local();
    // Both day and week come from one reading of the service's clock, so they cannot fall on two
    // sides of midnight.
    const std::int64_t now = o.now();
    const std::string today = eng::OnlineLeaderboard::utcDate(now), week = eng::OnlineLeaderboard::isoWeek(now);
    // The daily challenge has its own local board; the other three tabs filter the same ranking by
    // date.
    const auto entries = local.entries(aba == Board::Daily ? kDailyLocalBoard : QuillanServices::leaderboard_ranking());
    std::vector<replay::HeightAt> heights;
    for (const auto& e : entries) {
      // Sempre keeps every entry, Semana those of the same ISO week, and Hoje and Desafio those of
      // the same UTC day. ISO weeks begin on Monday, so Sunday's run leaves the week tab the next
      // day.
      const bool keep = aba == Board::All || (aba == Board::Week && eng::OnlineLeaderboard::isoWeek(e.when) == week) ||
                        ((aba == Board::Day || aba == Board::Daily) && eng::OnlineLeaderboard::utcDate(e.when) == today);
      if (!keep) continue;
      // The rank is the place among the kept entries: if the first and third pass the filter, they
      // show as 1 and 2. No row is marked as the player's, since the whole list is this device's.
      top.push_back({static_cast<std::int64_t>(top.size() + 1), boardDate(e.when, pt), e.score, false});
      // Added in step with top, because the replays are matched back by index below.
      heights.push_back({e.score, e.when});
      if (top.size() >= 10) break;
    }
    const auto replays = replay::replaysOf(heights, replay::keptReplays(engine().dataDir()));
    for (std::size_t i = 0; i < top.size(); ++i) top[i].replay = replays[i];
  } else {
    for (const auto& r : v.top)
      top.push_back({r.rank, r.name.empty() ? (pt ? "Anônimo" : "Anonymous") : r.name, r.height, r.mine, {}, r.replay});
    // The player's row with its neighbours, however wide a window the server sent.
    std::size_t first = 0;
    // Start one row above the player's: found at index 5, rows 4, 5 and 6 are shown; at index 0,
    // rows 0, 1 and 2. At the end of the window only two remain, and if no row is the player's the
    // first three are used.
    for (std::size_t i = 0; i < v.around.size(); ++i)
      if (v.around[i].mine) first = i > 0 ? i - 1 : 0;
    for (std::size_t i = first; i < v.around.size() && around.size() < kAroundShown; ++i) {
      const auto& r = v.around[i];
      around.push_back({r.rank, r.name.empty() ? (pt ? "Anônimo" : "Anonymous") : r.name, r.height, r.mine, {}, r.replay});
    }
  }

  const auto playable = [](const Shown& s) { return s.replay || !s.worldReplay.empty(); };
  // Decided over both lists before any row is drawn, so one playable row moves the heights in all
  // of them.
  const bool roomForPlay = std::any_of(top.begin(), top.end(), playable) || std::any_of(around.begin(), around.end(), playable);
  // Centre of the first row: 470 - 35 = 435.
  float y = kRowsTop - kRowH / 2;
  int n = 0;
  for (const Shown& s : top) {
    // n runs on through the second list, so row names stay distinct: after ten top rows the next
    // is Linha11.
    row(*area, "Linha" + std::to_string(++n), s, y, *this, roomForPlay);
    listed_.push_back("row " + boardWord + " " + std::to_string(s.rank) + " " + word(s.name) + " " +
                      std::to_string(s.height) + " " + (s.mine ? "mine" : "-"));
    y -= kRowH;
  }
  if (!around.empty()) {
    // y is already the centre of the next row, so y + 35 is its top edge. After ten rows that edge
    // is -230, the dots sit at -254, and the next row moves down to -305.
    eng::GameObject& gap = ui::node(*area, "Reticencias", {0, y + kRowH / 2 - 24}, {kRowW, 40});
    build::label(gap, "• • •", 36, kMuted);
    y -= 40;
    for (const Shown& s : around) {
      row(*area, "Linha" + std::to_string(++n), s, y, *this, roomForPlay);
      listed_.push_back("row " + boardWord + " " + std::to_string(s.rank) + " " + word(s.name) + " " +
                        std::to_string(s.height) + " " + (s.mine ? "mine" : "-"));
      y -= kRowH;
    }
  }
  // While a fetch runs an empty list proves nothing yet, so the invitation to play waits for the
  // result. It also serves an empty local list.
  if (top.empty() && v.state != Fetch::Loading) {
    eng::GameObject& none = ui::node(*area, "SemAlturas", {0, 200}, {820, 220});
    const bool daily = aba == Board::Daily;
    build::label(none,
                 pt ? (daily ? "Ninguém fez o desafio de hoje ainda.\nSeja o primeiro!" : "Nenhuma altura ainda.\nJogue e volte aqui!")
                    : (daily ? "Nobody has climbed today's challenge yet.\nBe the first!" : "No heights yet.\nPlay and come back!"),
                 48, art::kInk)
        .fit = true;
  }
}

void showWorldBoard(eng::Engine& e) {
  // A second call while the board is open changes nothing.
  if (e.find(kWorldBoardScreen)) return;
  const bool pt = e.prefs().getInt(prefs::kIdioma) == 0;
  eng::GameObject& screen = e.createObject(kWorldBoardScreen);
  build::uiRect(screen, ui::kCentre, {0, kLift}, eng::kCanvasSize);
  auto& board = screen.addComponent<PlacarOnline>();
  board.portugues = pt;
  auto& click = screen.addComponent<eng::SoundSource>();
  click.clip = art::sounds::button();
  const eng::Ref<eng::SoundSource> clickRef = screen.refTo(&click);
  // Rows are made long after this function returns, so the board keeps the click sound for their
  // buttons.
  board.clique = clickRef;

  eng::Ref<eng::Label> title;
  eng::GameObject& card = ui::overlayCard(screen, kCard, pt ? "Ranking mundial" : "World ranking", title);

  // Centre of the first tab: four tabs and three gaps make 916, so x = -458 + 110 = -348, and each
  // next tab is 232 further right.
  float x = -(kTabW * 4 + 12 * 3) / 2 + kTabW / 2;
  for (const TabSpec& t : kTabs) {
    eng::GameObject& b = ui::node(card, t.button, {x, kCard.y / 2 - 190}, {kTabW, kTabH});
    eng::Image& look = ui::image(b, art::button(static_cast<int>(kTabW), static_cast<int>(kTabH), art::ButtonColor::Grey));
    build::bind(ui::pushButton(b, clickRef), board, t.op, t.described);
    eng::GameObject& rim = ui::node(b, "AbaMostrada", {0, 0}, {kTabW, kTabH});
    ui::image(rim, art::chosenFrame(static_cast<int>(kTabW), static_cast<int>(kTabH)));
    // Starts hidden; rebuild() shows the frame of the chosen tab alone.
    rim.setActive(false);
    eng::GameObject& words = ui::node(b, "Texto", {0, 0}, {kTabW - 30, kTabH});
    eng::Label& l = build::label(words, pt ? t.pt : t.en, 40, art::kWhite);
    l.fit = true;
    l.outlineWidth = 2;
    l.outline = art::withAlpha(art::kInk, 160);
    // rebuild() restyles tabs through these references, so a tab left out here would keep its grey
    // look.
    board.abas.push_back({t.board, b.refTo(&look), words.refTo(&l), rim.ref()});
    x += kTabW + 12;
  }

  eng::GameObject& status = ui::node(card, "Situacao", {0, kCard.y / 2 - 285}, {kRowW, 90});
  eng::Label& s = build::label(status, "", 32, kMuted);
  s.fit = true;
  board.situacao = status.refTo(&s);

  // Only a parent for the rows, which are placed from its centre; its height of 10 does not limit
  // them.
  eng::GameObject& rows = ui::node(card, "Linhas", {0, 0}, {kRowW, 10});
  board.linhas = rows.ref();

  eng::GameObject& name = ui::node(card, "BotaoNome", {0, -kCard.y / 2 + 270}, {kRowW, 100});
  ui::image(name, art::button(static_cast<int>(kRowW), 100, art::ButtonColor::Blue));
  build::bind(ui::pushButton(name, clickRef), board, &PlacarOnline::EditarNome, "PlacarOnline.EditarNome");
  eng::GameObject& pencil = ui::node(name, "Icone", {-kRowW / 2 + 70, 0}, {76, 76});
  ui::image(pencil, art::icon(art::Icon::Pencil, 76));
  eng::GameObject& nameWords = ui::node(name, "Texto", {40, 0}, {kRowW - 200, 100});
  // Empty until rebuild() writes the name, which may change while the screen is open.
  eng::Label& nl = build::label(nameWords, "", 44, art::kWhite);
  nl.fit = true;
  board.nome = nameWords.refTo(&nl);

  eng::GameObject& close = ui::node(card, kLeaderboardClose, {0, -kCard.y / 2 + 120}, {680, 130});
  ui::image(close, art::button(680, 130, art::ButtonColor::Orange));
  build::bind(ui::pushButton(close, clickRef), board, &PlacarOnline::Fechar, "PlacarOnline.Fechar");
  eng::GameObject& mark = ui::node(close, "Icone", {-245, 0}, {96, 96});
  ui::image(mark, art::icon(art::Icon::Close, 96));
  eng::GameObject& words = ui::node(close, "Texto", {50, 0}, {460, 130});
  build::label(words, pt ? "Fechar" : "Close", 62, art::kWhite);
}

}  // namespace game
