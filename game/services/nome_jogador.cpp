/*
 * Builds and runs a panel for typing either the player's display name or the game server's
 * address. showEntry() creates the screen, sets portugues and servidor, and lays out a key grid
 * whose buttons call Tecla(); update() feeds the physical keyboard into the same text_. Salvar()
 * applies an address at once, but sends a name and waits for the callback, with sending_ blocking
 * edits meanwhile. Success destroys the screen, while a refusal goes to message_ and leaves the
 * text for another try.
 */
#include "game/services/nome_jogador.h"

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/art/sounds.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/ui_pieces.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

constexpr eng::Vec2 kCard{980, 1500};
constexpr float kKey = 112, kGap = 10;
// At most seven keys a row. The last row is short so that the wide keys fit beside it.
constexpr const char* kRows[] = {"ABCDEFG", "HIJKLMN", "OPQRSTU", "VWXYZ-_", "1234567", "890"};

// The number of characters (not bytes) of UTF-8 text.
std::size_t chars(const std::string& s) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, where only C3
  // counts, giving 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

void dropLastChar(std::string& s) {
  // Pops continuation bytes until the lead byte has gone too, so no half character remains: for
  // "é", A9 goes first, then C3 ends the loop. Empty text is left as it is.
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

// Changes A to Z only; digits, signs and the bytes of accented letters pass through.
std::string lower(const std::string& key) {
  std::string out = key;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

void NomeJogador::start() {
  if (eng::OnlineLeaderboard* o = engine().services().onlineLeaderboard()) o->setPortuguese(portugues);
  // The field opens with the value in use, so the player edits it rather than starting over.
  // Without a leaderboard it opens empty.
  if (eng::OnlineLeaderboard* o = engine().services().onlineLeaderboard()) text_ = servidor ? o->serverUrl() : o->displayName();
  // An address starts in lower case, and its panel has no key to change that.
  upper_ = !servidor;
  engine().input().setTextEntry(true);
  show();
}

// Pairs with the setTextEntry(true) in start(), whichever way the panel closes.
void NomeJogador::onDestroy() { engine().input().setTextEntry(false); }

void NomeJogador::type(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: C3 >> 5 is 6, so 2 bytes; E2 >> 4 is 14, so 3; F0 >> 3 is
    // 30, so 4. A stray continuation byte is taken alone, which keeps the loop moving, and
    // substr() stops at the end of a cut sequence.
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    const std::string one = utf8.substr(i, len);
    i += len;
    if (c < 0x20 || c == 0x7f) continue;  // no control characters in a name
    // Tested before each append and in characters, so a long paste is cut between characters: with
    // 15 of 16 used, one more fits and the rest is dropped.
    if (chars(text_) >= (servidor ? kMaxAddressChars : kMaxChars)) break;
    text_ += one;
  }
}

void NomeJogador::Tecla(const std::string& key) {
  // The text being sent must not change under the request.
  if (sending_) return;
  if (key == "apagar")
    dropLastChar(text_);
  else if (key == "maiusculas")
    upper_ = !upper_;
  else
    type(upper_ ? key : lower(key));
  // The old message was about the text before this key.
  message_.clear();
  show();
}

void NomeJogador::Salvar() {
  if (servidor) {
    // Trims a copy, so a refusal leaves the field as typed. An empty address is passed on, unlike
    // an empty name, which is stopped below.
    std::string url = text_;
    while (!url.empty() && url.back() == ' ') url.pop_back();
    while (!url.empty() && url.front() == ' ') url.erase(url.begin());
    std::string why;
    if (!engine().services().useServer(url, &why)) {
      message_ = (portugues ? "Endereço recusado: " : "Address refused: ") + why;
      show();
      return;
    }
    Cancelar();
    return;
  }
  eng::OnlineLeaderboard* o = engine().services().onlineLeaderboard();
  // A second press while a name is on its way must not send it again.
  if (!o || sending_) return;
  std::string name = text_;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  if (name.empty()) {
    message_ = portugues ? "Escreva um nome." : "Type a name.";
    show();
    return;
  }
  // Set before the call, so that a callback running at once would have its false stand.
  sending_ = true;
  message_ = portugues ? "Enviando…" : "Sending…";
  show();
  // Cancelling is possible while the request runs, so the callback may find the panel gone; the
  // weak reference then gives null and the answer is dropped.
  o->setDisplayName(name, [ref = gameObject().refTo(this)](bool ok, const std::string& why) {
    NomeJogador* self = ref.get();
    if (!self) return;
    self->sending_ = false;
    if (ok) {
      self->Cancelar();
      return;
    }
    self->message_ = !why.empty() ? why
                     : self->portugues ? "Sem conexão. Tente de novo mais tarde."
                                       : "Offline. Try again later.";
    self->show();
  });
}

// Destroys the whole screen object, this component included, so callers return straight after it.
void NomeJogador::Cancelar() { engine().destroy(&gameObject()); }

void NomeJogador::update() {
  eng::Input& in = engine().input();
  // Back comes before the sending_ test, so the player can leave while the server is slow.
  if (in.consumeBack()) {
    Cancelar();
    return;
  }
  if (sending_) return;
  // Within one frame, what was erased goes before what was typed.
  bool changed = false;
  for (int i = 0; i < in.erased(); ++i) {
    dropLastChar(text_);
    changed = true;
  }
  if (!in.typed().empty()) {
    type(in.typed());
    changed = true;
  }
  if (changed) {
    message_.clear();
    show();
  }
  // Comes after the typed text is applied, so letters arriving in the same frame as the submit are
  // saved too.
  if (in.textSubmitted()) Salvar();
}

void NomeJogador::show() {
  // The bar is a drawn cursor and never enters text_, so it is neither counted nor sent.
  if (eng::Label* l = campo.get()) l->text = text_ + "|";
  if (eng::Label* l = aviso.get()) l->text = message_;
}

namespace {

void showEntry(eng::Engine& e, bool address) {
  // One entry screen at a time: names and addresses share the object name, so either blocks the
  // other.
  if (e.find(kNameEntryScreen)) return;
  const bool pt = e.prefs().getInt(prefs::kIdioma) == 0;
  eng::GameObject& screen = e.createObject(kNameEntryScreen);
  build::uiRect(screen, ui::kCentre, {0, 0}, eng::kCanvasSize);
  auto& entry = screen.addComponent<NomeJogador>();
  entry.portugues = pt;
  entry.servidor = address;
  auto& click = screen.addComponent<eng::SoundSource>();
  click.clip = art::sounds::button();
  const eng::Ref<eng::SoundSource> clickRef = screen.refTo(&click);

  eng::Ref<eng::Label> title;
  eng::GameObject& card = ui::overlayCard(screen, kCard, address ? (pt ? "Servidor" : "Server") : (pt ? "Seu nome" : "Your name"), title);

  eng::GameObject& line = ui::node(card, "Explicacao", {0, kCard.y / 2 - 170}, {860, 70});
  build::label(line,
               address ? (pt ? "O ranking mundial (https://...); vazio: só neste aparelho"
                             : "The world ranking (https://...); empty: this device only")
                       : (pt ? "Como você aparece no ranking mundial" : "How the world ranking shows you"),
               36, art::rgb(0x6B5A7E))
      .fit = true;
  eng::GameObject& field = ui::node(card, "Campo", {0, kCard.y / 2 - 270}, {860, 110});
  ui::image(field, art::panel(860, 110)).tint = art::rgb(0xF3EEFF);
  eng::GameObject& typed = ui::node(field, "TextoNome", {0, 0}, {800, 110});
  eng::Label& t = build::label(typed, "|", 56, art::kInk);
  t.fit = true;
  entry.campo = typed.refTo(&t);
  eng::GameObject& note = ui::node(card, "Aviso", {0, kCard.y / 2 - 360}, {860, 64});
  eng::Label& n = build::label(note, "", 34, art::rgb(0xC0392B));
  n.fit = true;
  entry.aviso = note.refTo(&n);

  // The keys: seven a row, under the field.
  float y = kCard.y / 2 - 460;
  for (const char* row : kRows) {
    // An address needs ".", ":" and "/". They fill columns four to six of the last row, leaving
    // the seventh for the erase key.
    const std::string keys = address && std::string(row) == "890" ? "890.:/" : row;
    // Centre of the first key: seven keys and six gaps make 7 * 112 + 6 * 10 = 844, so x = -422 +
    // 56 = -366, and each next key is 122 further right.
    float x = -(7 * kKey + 6 * kGap) / 2 + kKey / 2;
    for (char c : keys) {
      const std::string key(1, c);
      eng::GameObject& b = ui::node(card, std::string("Tecla") + c, {x, y}, {kKey, kKey});
      ui::image(b, art::button(static_cast<int>(kKey), static_cast<int>(kKey), art::ButtonColor::Blue));
      eng::Button& button = ui::pushButton(b, clickRef);
      // The key is captured by value because the loop's string ends with each pass.
      button.onClick = [ref = screen.refTo(&entry), key] {
        if (NomeJogador* n = ref.get()) n->Tecla(key);
      };
      build::describe(button, "NomeJogador.Tecla", key);
      eng::GameObject& cap = ui::node(b, "Texto", {0, 0}, {kKey, kKey});
      build::label(cap, address ? lower(key) : key, 52, art::kWhite);
      x += kKey + kGap;
    }
    y -= kKey + kGap;
  }
  // The last row's wide keys beside 8, 9, 0.
  struct Wide {
    const char* name;
    const char* key;
    const char* pt;
    const char* en;
    float cols;
  };
  constexpr Wide kWide[] = {{"TeclaMaiusculas", "maiusculas", "Aa", "Aa", 1},
                            {"TeclaEspaco", " ", "espaço", "space", 2},
                            {"TeclaApagar", "apagar", "←", "←", 1}};
  // Here x is a left edge, not a centre. After three keys it is -422 + 3 * 122 = -56; after an
  // address's six it is 310.
  float x = -(7 * kKey + 6 * kGap) / 2 + (address ? 6 : 3) * (kKey + kGap);
  // The loop above stepped one row too far down, so this goes back to the last row.
  y += kKey + kGap;
  for (const Wide& w : kWide) {
    if (address && std::string(w.key) != "apagar") continue;  // an address has no spaces; lower case
    // A wide key also covers the gaps between its columns: two columns give 2 * 112 + 10 = 234.
    // The three keys then end at 422, flush with the rows above.
    const float width = w.cols * kKey + (w.cols - 1) * kGap;
    eng::GameObject& b = ui::node(card, w.name, {x + width / 2, y}, {width, kKey});
    ui::image(b, art::button(static_cast<int>(width), static_cast<int>(kKey), art::ButtonColor::Orange));
    eng::Button& button = ui::pushButton(b, clickRef);
    const std::string key = w.key;
    button.onClick = [ref = screen.refTo(&entry), key] {
      if (NomeJogador* n = ref.get()) n->Tecla(key);
    };
    // The description uses a visible word, since a lone space would be lost in it.
    build::describe(button, "NomeJogador.Tecla", key == " " ? "espaco" : key);
    eng::GameObject& cap = ui::node(b, "Texto", {0, 0}, {width - 10, kKey});
    build::label(cap, pt ? w.pt : w.en, 44, art::kWhite).fit = true;
    x += width + kGap;
  }

  const float bottom = -kCard.y / 2 + 130;
  eng::GameObject& cancel = ui::node(card, "CancelarNome", {-220, bottom}, {400, 130});
  ui::image(cancel, art::button(400, 130, art::ButtonColor::Grey));
  build::bind(ui::pushButton(cancel, clickRef), entry, &NomeJogador::Cancelar, "NomeJogador.Cancelar");
  build::label(ui::node(cancel, "Texto", {0, 0}, {360, 130}), pt ? "Cancelar" : "Cancel", 54, art::kWhite).fit = true;
  eng::GameObject& save = ui::node(card, "SalvarNome", {220, bottom}, {400, 130});
  ui::image(save, art::button(400, 130, art::ButtonColor::Green));
  build::bind(ui::pushButton(save, clickRef), entry, &NomeJogador::Salvar, "NomeJogador.Salvar");
  build::label(ui::node(save, "Texto", {0, 0}, {360, 130}), pt ? "Salvar" : "Save", 54, art::kWhite).fit = true;
}

}  // namespace

void showNameEntry(eng::Engine& e) { showEntry(e, false); }
void showServerEntry(eng::Engine& e) { showEntry(e, true); }

}  // namespace game
