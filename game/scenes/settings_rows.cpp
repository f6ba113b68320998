/*
 * Lays out the settings rows and connects their buttons to the components that carry out the
 * changes. A SettingsPages places each row under the one before and opens a page when the current
 * one is full, so callers give no heights. The row builders below add a row, put an owner
 * component on it or use one passed in, bind the buttons to the owner's methods and hand it
 * references to the looks it switches between. Call finish() once, after the last row, since it
 * copies the list of pages into the pager.
 */
#include "game/scenes/settings_rows.h"

#include <algorithm>
#include <cmath>

#include "game/art/colors.h"
#include "game/menus/interruptor.h"
#include "game/menus/regulador.h"
#include "game/menus/teclas_controle.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/ui_pieces.h"
#include "game/state/ajustes.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"

namespace game::ui {
namespace {

using art::ButtonColor;
using art::Icon;

constexpr float kCaptionFont = 64;
constexpr float kRowHeight = 130;

eng::Ref<eng::Label> refOf(eng::Label& l) { return l.gameObject().refTo(&l); }

// One look of an option or a switch: a round button bound to `operation`, hidden until its
// owner shows it.
template <class C>
eng::Ref<eng::GameObject> option(SettingsPages& pages, SettingsPages::Row& row, const char* name, float x, Icon icon,
                                 ButtonColor color, C& owner, void (C::*operation)(), const char* described,
                                 bool chosen = false) {
  // Nothing here switches the button off: both looks of a pair come out active, and the calling
  // function deactivates the one that must not show at first.
  eng::Button& b = rowButton(pages, row, name, x, icon, color);
  build::bind(b, owner, operation, described);
  if (chosen) chosenBadge(b, pages.controlSize());
  return b.gameObject().ref();
}

}  // namespace

// The badge is 42% of the option's size and sits 36% up and right of its centre. On a 150 button
// it is 63 wide with its centre at (54, 54), so it reaches 85.5 from the middle and sticks out
// 10.5 past the button's edge.
void chosenBadge(eng::Button& option, float size) {
  const float badge = std::round(size * 0.42f);
  eng::GameObject& b = node(option.gameObject(), "Escolhida", {size * 0.36f, size * 0.36f}, {badge, badge});
  image(b, art::iconButton(Icon::Check, static_cast<int>(badge), ButtonColor::Green));
}

// The card and the captions are kept as references, so both must outlive this object; the layout
// is copied.
SettingsPages::SettingsPages(eng::GameObject& card, PageLayout layout, Legendas& captions,
                             eng::Ref<eng::SoundSource> click)
    : card_(card), layout_(layout), captions_(captions), click_(std::move(click)) {}

// Returns the page the next row belongs on, making one if there is none yet or the last is full.
// With five rows a page, the sixth row opens "Pagina2". The row count is raised by the caller, not
// here.
eng::GameObject& SettingsPages::page() {
  if (pages_.empty() || onPage_ >= layout_.rowsPerPage) {
    eng::GameObject& p = node(card_, "Pagina" + std::to_string(pages_.size() + 1), {0, 0}, {0, 0});
    // Until the pager's first frame only the first page shows.
    p.setActive(pages_.empty());
    pages_.push_back(&p);
    onPage_ = 0;
  }
  return *pages_.back();
}

// Only marks the page as full; the new one is made when a row arrives. Calling this twice in a
// row, or before the first row, therefore leaves no empty page behind.
void SettingsPages::newPage() { onPage_ = layout_.rowsPerPage; }

SettingsPages::Row SettingsPages::addRowLocalisedElsewhere(const std::string& name, const std::string& text,
                                                           float captionRight) {
  // This must come before the height is worked out, because opening a page sets onPage_ back to 0.
  eng::GameObject& p = page();
  // With top 300 and step 150 the rows of a page sit at 300, 150 and 0.
  const float y = layout_.top - layout_.step * static_cast<float>(onPage_++);
  eng::GameObject& row = node(p, name, {0, y}, {0, 0});
  // Zero means "not given" and leaves room for two controls and a gap of 40. With controls of 150
  // the caption ends at 410 - 300 - 40 = 70, so its rect is 480 wide around -170. A caption that
  // should end exactly at 0 cannot be asked for.
  const float right = captionRight != 0 ? captionRight : kRowRight - 2 * layout_.controlSize - 40;
  eng::GameObject& words = node(row, "Texto" + name, {(kRowLeft + right) / 2, 0}, {right - kRowLeft, kRowHeight});
  eng::Label& caption = build::label(words, text, kCaptionFont, art::kInk, eng::Label::Align::Left);
  caption.fit = true;
  return {row, caption};
}

SettingsPages::Row SettingsPages::addRow(const std::string& name, const std::string& portugues,
                                         const std::string& english, float captionRight) {
  Row row = addRowLocalisedElsewhere(name, portugues, captionRight);
  // The row is first built with the Portuguese text; this entry gives `captions_` both texts and
  // the label to put them in.
  captions_.textos.push_back({refOf(row.caption), portugues, english});
  return row;
}

PaginasConfig& SettingsPages::finish() {
  auto& pager = card_.addComponent<PaginasConfig>();
  for (eng::GameObject* p : pages_) pager.paginas.push_back(p->ref());
  // A single page still gets the pager component, with that page in its list, but no arrows and no
  // number, so `numero` stays unset.
  if (pages_.size() < 2) return pager;
  eng::GameObject& bar = node(card_, "Paginador", {0, layout_.pagerY}, {0, 0});
  const float size = std::min(layout_.controlSize, 120.0f);
  build::bind(roundButton(bar, "PaginaAnterior", {-250, 0}, size, Icon::Left, ButtonColor::Blue, click_), pager,
              &PaginasConfig::Anterior, "PaginasConfig.Anterior");
  build::bind(roundButton(bar, "PaginaSeguinte", {250, 0}, size, Icon::Right, ButtonColor::Blue, click_), pager,
              &PaginasConfig::Proxima, "PaginasConfig.Proxima");
  eng::GameObject& number = node(bar, "NumeroPagina", {0, 0}, {300, size});
  // The total is written once from the pages present now.
  pager.numero = refOf(build::label(number, "1 / " + std::to_string(pages_.size()), 60, art::kInk));
  return pager;
}

eng::Button& rowButton(SettingsPages& pages, SettingsPages::Row& row, const std::string& name, float x, Icon icon,
                       ButtonColor color) {
  return roundButton(row.object, name, {x, 0}, pages.controlSize(), icon, color, pages.click());
}

// Each setting here is a pair of buttons in the same place, one for each state, of which one
// should show at a time. The fields ending in 0 and 1 receive the two looks. For music and effects
// the buttons call opposite operations; for steering both looks of an option call the same one.
SettingsCaptions soundAndSteeringRows(SettingsPages& pages, ChamarConfig& config, Control& control) {
  SettingsCaptions captions;
  const float s = pages.controlSize();
  // For controls of 150 this is 410 - 75 = 335, which puts the button's right edge on kRowRight.
  const float right = kRowRight - s / 2;  // the centre of a row's last control

  SettingsPages::Row music = pages.addRowLocalisedElsewhere("Musica", "Música");
  captions.musica = refOf(music.caption);
  music.caption.gameObject().setName("TextoMusica");
  // The look shows the state; a tap switches it.
  config.musica0 = option(pages, music, "MusicaLigada", right, Icon::Music, ButtonColor::Green, config,
                          &ChamarConfig::desligarSon, "ChamarConfig.desligarSon");
  config.musica1 = option(pages, music, "MusicaDesligada", right, Icon::MusicOff, ButtonColor::Grey, config,
                          &ChamarConfig::ligarSon, "ChamarConfig.ligarSon");

  SettingsPages::Row effects = pages.addRowLocalisedElsewhere("Efeitos", "Efeitos");
  captions.efeitos = refOf(effects.caption);
  effects.caption.gameObject().setName("TextoEfeitos");
  config.Efc0 = option(pages, effects, "EfeitosLigados", right, Icon::Sound, ButtonColor::Green, config,
                       &ChamarConfig::desligarEfc, "ChamarConfig.desligarEfc");
  config.Efc1 = option(pages, effects, "EfeitosDesligados", right, Icon::SoundOff, ButtonColor::Grey, config,
                       &ChamarConfig::LigarEfc, "ChamarConfig.LigarEfc");

  // Three options side by side: tilt, arrows, touch.
  const float gap = s + 18;
  // Three controls leave less room, so the caption's end is given. With controls of 150 the gap is
  // 168 and the tilt button's left edge is at -76; the caption stops 16 before it, at -92.
  SettingsPages::Row steering =
      pages.addRowLocalisedElsewhere("Controles", "Controles", right - 2 * gap - s / 2 - 16);
  captions.controles = refOf(steering.caption);
  steering.caption.gameObject().setName("TextoControles");
  // The chosen option in colour with a check, the others in grey; either look of an option chooses it.
  const float tiltX = right - 2 * gap, arrowsX = right - gap, touchX = right;
  control.Celmov0 = option(pages, steering, "OpcaoInclinarEscolhida", tiltX, Icon::Tilt, ButtonColor::Blue, control,
                           &Control::CelMov, "Control.CelMov", true);
  control.Celmov1 = option(pages, steering, "OpcaoInclinar", tiltX, Icon::Tilt, ButtonColor::Grey, control,
                           &Control::CelMov, "Control.CelMov");
  control.Setamov0 = option(pages, steering, "OpcaoSetasEscolhida", arrowsX, Icon::Arrows, ButtonColor::Blue, control,
                            &Control::SetaMov, "Control.SetaMov", true);
  control.Setamov1 = option(pages, steering, "OpcaoSetas", arrowsX, Icon::Arrows, ButtonColor::Grey, control,
                            &Control::SetaMov, "Control.SetaMov");
  control.Toquemov0 = option(pages, steering, "OpcaoToqueEscolhida", touchX, Icon::Touch, ButtonColor::Blue, control,
                             &Control::ToqueMov, "Control.ToqueMov", true);
  control.Toquemov1 = option(pages, steering, "OpcaoToque", touchX, Icon::Touch, ButtonColor::Grey, control,
                             &Control::ToqueMov, "Control.ToqueMov");
  // What shows until the owners' first frame, and for a stored value they do not know:
  // the fresh-install choices.
  for (const eng::Ref<eng::GameObject>* hidden :
       {&config.musica1, &config.Efc1, &control.Celmov1, &control.Setamov0, &control.Toquemov0})
    if (eng::GameObject* o = hidden->get()) o->setActive(false);
  return captions;
}

SettingsPages::Row onOffRow(SettingsPages& pages, const std::string& name, const std::string& portugues,
                            const std::string& english, const char* key) {
  // One control only, so the caption may run further than the default: to 410 - 150 - 30 = 230
  // with controls of 150.
  SettingsPages::Row row = pages.addRow(name, portugues, english, kRowRight - pages.controlSize() - 30);
  auto& owner = row.object.addComponent<Interruptor>();
  owner.chave = key;
  const float x = kRowRight - pages.controlSize() / 2;
  // The joined name is a temporary that lasts until the end of this statement, long enough because
  // rowButton receives it as a string of its own.
  owner.ligado = option(pages, row, (name + "Ligado").c_str(), x, Icon::Check, ButtonColor::Green, owner,
                        &Interruptor::Desligar, "Interruptor.Desligar");
  owner.desligado = option(pages, row, (name + "Desligado").c_str(), x, Icon::Close, ButtonColor::Grey, owner,
                           &Interruptor::Ligar, "Interruptor.Ligar");
  // The row starts with the cross showing, whatever the preference holds; the owner has the key
  // and both looks to correct that.
  owner.ligado->setActive(false);
  return row;
}

namespace {

// A row of a few steps: minus, the step's name, plus.
void stepsRow(SettingsPages& pages, const std::string& name, const std::string& portugues, const std::string& english,
              const char* key, int lo, int hi, std::vector<std::string> names) {
  const float s = std::min(pages.controlSize(), 120.0f);
  // Worked out from the right edge inwards. With buttons of 120, plus is at 350, the value at 220
  // and minus at 90; the value's 140 wide rect runs from 150 to 290 and just meets both buttons.
  // The 70 here is half that width, so change them together.
  const float plusX = kRowRight - s / 2, valueX = plusX - s / 2 - 70, minusX = valueX - 70 - s / 2;
  SettingsPages::Row row = pages.addRow(name, portugues, english, minusX - s / 2 - 16);
  auto& owner = row.object.addComponent<Regulador>();
  owner.chave = key;
  owner.minimo = lo;
  owner.maximo = hi;
  owner.nomes = std::move(names);
  build::bind(roundButton(row.object, name + "Menos", {minusX, 0}, s, Icon::Minus, ButtonColor::Blue, pages.click()),
              owner, &Regulador::Menos, "Regulador.Menos");
  eng::GameObject& value = node(row.object, name + "Valor", {valueX, 0}, {140, kRowHeight});
  // `names` has been moved from, so the text is read from the owner. It is the first step's name,
  // a placeholder for the stored step, and empty if there are no names.
  eng::Label& l = build::label(value, owner.nomes.empty() ? "" : owner.nomes.front(), 60, art::kInk);
  l.fit = true;
  owner.valor = refOf(l);
  build::bind(roundButton(row.object, name + "Mais", {plusX, 0}, s, Icon::Plus, ButtonColor::Blue, pages.click()),
              owner, &Regulador::Mais, "Regulador.Mais");
}

// A button with a key's name on it.
eng::Label& keyButton(SettingsPages& pages, SettingsPages::Row& row, const std::string& name, float x, float w,
                      TeclasControle& owner, void (TeclasControle::*operation)(), const char* described) {
  // Returns the label, which starts empty, so that the caller can hand it to the owner that knows
  // the key's name.
  const float h = std::min(pages.controlSize(), 130.0f);
  eng::GameObject& b = node(row.object, name, {x, 0}, {w, h});
  image(b, art::button(static_cast<int>(w), static_cast<int>(h), ButtonColor::Blue));
  build::bind(pushButton(b, pages.click()), owner, operation, described);
  eng::GameObject& words = node(b, "Texto", {0, 0}, {w - 20, h});
  eng::Label& l = build::label(words, "", 52, art::kWhite);
  l.fit = true;
  return l;
}

}  // namespace

// Starts on a fresh page whatever the caller added before. If the layout has fewer rows a page
// than a group below needs, the group simply runs on to another page.
void comfortRows(SettingsPages& pages) {
  pages.newPage();
  stepsRow(pages, "Sensibilidade", "Sensibilidade", "Sensitivity", prefs::kSensibilidade,
           ajustes::kSensibilidadeMin, ajustes::kSensibilidadeMax, {"−2", "−1", "0", "+1", "+2"});
  stepsRow(pages, "ZonaMorta", "Zona morta", "Dead zone", prefs::kZonaMorta, 0, ajustes::kZonaMortaMax,
           {"0", "1", "2", "3", "4"});
#ifndef __EMSCRIPTEN__
  // The desktop's keyboard: which letters steer beside the arrows.
  {
    constexpr float kW = 190;
    // The buttons' centres come to 315 and 109, with 16 between their edges, and the caption ends
    // at -2, 16 before the left button.
    const float rightX = kRowRight - kW / 2, leftX = rightX - kW - 16;
    SettingsPages::Row row = pages.addRow("Teclas", "Teclas", "Keys", leftX - kW / 2 - 16);
    // The owner is added before the buttons, since each is bound to it as it is made.
    auto& owner = row.object.addComponent<TeclasControle>();
    owner.esquerda = refOf(keyButton(pages, row, "TeclaEsquerda", leftX, kW, owner, &TeclasControle::MudarEsquerda,
                                     "TeclasControle.MudarEsquerda"));
    owner.direita = refOf(keyButton(pages, row, "TeclaDireita", rightX, kW, owner, &TeclasControle::MudarDireita,
                                    "TeclasControle.MudarDireita"));
  }
#endif
  pages.newPage();
  onOffRow(pages, "MovimentoReduzido", "Movimento reduzido", "Reduced motion", prefs::kMovimentoReduzido);
  onOffRow(pages, "TextoGrande", "Texto grande", "Large text", prefs::kTextoGrande);
  // Without vibration the row is left out entirely and the ghost row moves up into its place.
  if (pages.captions().engine().input().canVibrate())
    onOffRow(pages, "Vibracao", "Vibração", "Vibration", prefs::kVibracao);
  // The ghost of the run a race races (and of the day's best daily climb).
  onOffRow(pages, "Fantasma", "Fantasma", "Ghost", prefs::kFantasma);
}

}  // namespace game::ui
