/*
 * Builds the start menu's settings and social panels and the round buttons along the top that lead
 * to them and to the leaderboard. The logic sits in components on one keeper object; the builders
 * below create the visible nodes, bind their taps to those components and store references to
 * panels, flags and captions back in them. The components therefore have to exist before any panel
 * is built. The back key is wired last, because its list needs the close buttons that the two
 * panel builders return.
 */
#include "game/scenes/menu_panels.h"

#include <string>

#include "game/art/colors.h"
#include "game/art/social_looks.h"
#include "game/art/sounds.h"
#include "game/menus/chama_conf.h"
#include "game/menus/chamar_config.h"
#include "game/menus/control.h"
#include "game/menus/idioma_inicio.h"
#include "game/menus/idiomas.h"
#include "game/menus/legendas.h"
#include "game/menus/links.h"
#include "game/menus/voltar_tecla.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/settings_rows.h"
#include "game/scenes/ui_pieces.h"
#include "game/services/endereco_servidor.h"
#include "platform/core/log.h"
#include "platform/render/canvas.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

using art::ButtonColor;
using art::Icon;

// Tall enough to cover the Play button too: a sliver of it under the card's edge reads
// as part of the panel.
constexpr eng::Vec2 kCardSize{920, 1400};
constexpr float kWideW = 680, kWideH = 150;

// Everything the panels are wired to, on one object that is always shown.
struct Wiring {
  // These are plain references used while building. The struct itself is a local of menuPanels, so
  // a tap handler may hold on to a component but not to the Wiring.
  ChamaConf& conf;
  ChamarConfig& config;
  Control& control;
  Idiomas& idiomas;
  IdiomaInicio& captions;
  Legendas& others;
  Links& links;
  VoltarTecla& back;
  eng::Ref<eng::SoundSource> click;
};

eng::Ref<eng::Label> refOf(eng::Label& l) { return l.gameObject().refTo(&l); }

// A wide button: a candy bar with a picture on the left and a caption.
eng::Button& wideButton(const Wiring& w, eng::GameObject& card, const char* name, float y, ButtonColor color,
                        eng::LookPtr picture, const std::string& caption, eng::Ref<eng::Label>* label = nullptr) {
  // The picture is centred at -340 + 95 = -245 and ends at -193; the caption is 460 wide around
  // 50, so it starts at -180 and the two never touch.
  eng::GameObject& b = ui::node(card, name, {0, y}, {kWideW, kWideH});
  ui::image(b, art::button(static_cast<int>(kWideW), static_cast<int>(kWideH), color));
  eng::Button& button = ui::pushButton(b, w.click);
  eng::GameObject& pic = ui::node(b, "Icone", {-kWideW / 2 + 95, 0}, {104, 104});
  ui::image(pic, std::move(picture));
  eng::GameObject& words = ui::node(b, "Texto", {50, 0}, {kWideW - 220, kWideH});
  eng::Label& l = build::label(words, caption, 66, art::kWhite);
  // Asked for when the caption has to change with the language. The social buttons leave it null,
  // as a network's name reads the same in both.
  if (label) *label = refOf(l);
  return button;
}

// The panel's own close bar, whose caption follows the language like the rest.
eng::Button& closeBar(const Wiring& w, eng::GameObject& card, const char* name) {
  // wideButton fills this in, so the Legendas entry can be added only after that call. The entry
  // pairs the label with its Portuguese and English texts, in that order.
  eng::Ref<eng::Label> caption;
  eng::Button& b = wideButton(w, card, name, -kCardSize.y / 2 + 140, ButtonColor::Orange,
                              art::icon(Icon::Close, 104), "Fechar", &caption);
  w.others.textos.push_back({caption, "Fechar", "Close"});
  return b;
}

// A full-canvas layer that starts hidden; the callers hand a reference to it to ChamaConf.
eng::GameObject& panel(eng::GameObject& canvas, const char* name) {
  eng::GameObject& p = ui::node(canvas, name, {0, 0}, eng::kCanvasSize);
  p.setActive(false);
  return p;
}

// The world ranking's server (the browser's page names its own): the address in use on a
// button that opens the panel to change it.
void serverRow(ui::SettingsPages& pages) {
  // The button below is centred half its width left of kRowRight, which puts its right edge
  // exactly on the row's edge, whatever kW is.
  ui::SettingsPages::Row row = pages.addRow("Servidor", "Servidor", "Server", -130);
  constexpr float kW = 520, kH = 130;
  eng::GameObject& b = ui::node(row.object, "BotaoServidor", {ui::kRowRight - kW / 2, 0}, {kW, kH});
  ui::image(b, art::button(static_cast<int>(kW), static_cast<int>(kH), ButtonColor::Blue));
  auto& address = b.addComponent<EnderecoServidor>();
  build::bind(ui::pushButton(b, pages.click()), address, &EnderecoServidor::Editar, "EnderecoServidor.Editar");
  eng::GameObject& words = ui::node(b, "Texto", {0, 0}, {kW - 40, kH});
  // Created empty, since the address is not known here; the label is passed to EnderecoServidor as
  // `texto` below.
  eng::Label& l = build::label(words, "", 38, art::kWhite);
  l.fit = true;
  l.outlineWidth = 2;
  l.outline = art::withAlpha(art::kInk, 160);
  address.texto = words.refTo(&l);
}

eng::Button& settingsPanel(const Wiring& w, eng::GameObject& canvas) {
  eng::GameObject& p = panel(canvas, menu::kSettingsPanel);
  w.conf.telaConfig = p.ref();
  eng::Ref<eng::Label> title;
  eng::GameObject& card = ui::overlayCard(p, kCardSize, "Configurações", title);
  w.captions.confg = title;

  // Four rows a page, the pager above the close bar.
  ui::SettingsPages pages(card, {420, 190, 4, -345, ui::kSwitchSize}, w.others, w.click);
  // These captions go to IdiomaInicio, whereas the title of the social panel and the close bars go
  // to the Legendas list. A caption belongs to one of the two.
  const ui::SettingsCaptions rows = ui::soundAndSteeringRows(pages, w.config, w.control);
  w.captions.musica = rows.musica;
  w.captions.efeitos = rows.efeitos;
  w.captions.controles = rows.controles;

  ui::SettingsPages::Row language = pages.addRowLocalisedElsewhere("Idioma", "idioma");
  language.caption.gameObject().setName("TextoIdioma");
  w.captions.idioma = refOf(language.caption);
  // English sits flush with the row's right edge and Portuguese one switch further left, with a
  // gap of 18 between them.
  const float enX = ui::kRowRight - ui::kSwitchSize / 2, ptX = enX - ui::kSwitchSize - 18;
  // Both languages have two buttons in the same spot: a blue one with the chosen badge and a grey
  // one without. Both of a pair call the same operation, and one of them should be hidden at a
  // time.
  const auto flag = [&](const char* name, float x, Icon icon, ButtonColor color, void (Idiomas::*op)(),
                        const char* described, bool chosen) {
    eng::Button& b = ui::rowButton(pages, language, name, x, icon, color);
    build::bind(b, w.idiomas, op, described);
    if (chosen) ui::chosenBadge(b, ui::kSwitchSize);
    return b.gameObject().ref();
  };
  w.idiomas.PtbrOn =
      flag(menu::kFlagPt, ptX, Icon::FlagBR, ButtonColor::Blue, &Idiomas::SetPtBr, "Idiomas.SetPtBr", true);
  w.idiomas.PtbrOff =
      flag(menu::kFlagPtOff, ptX, Icon::FlagBR, ButtonColor::Grey, &Idiomas::SetPtBr, "Idiomas.SetPtBr", false);
  w.idiomas.Usaon = flag(menu::kFlagEn, enX, Icon::FlagUS, ButtonColor::Blue, &Idiomas::SetIng, "Idiomas.SetIng", true);
  w.idiomas.UsaOff =
      flag(menu::kFlagEnOff, enX, Icon::FlagUS, ButtonColor::Grey, &Idiomas::SetIng, "Idiomas.SetIng", false);
  // The panel starts out as Portuguese, matching the captions written above: the blue Brazilian
  // flag and the grey American one stay visible.
  w.idiomas.PtbrOff->setActive(false);
  w.idiomas.Usaon->setActive(false);

  ui::comfortRows(pages);
#ifndef __EMSCRIPTEN__
  serverRow(pages);
#endif
  // Comes after the last row, the optional server row included; a new row has to be added above
  // this call.
  pages.finish();

  // The close button goes back to menuPanels, which lists it for the back key.
  return build::bind(closeBar(w, card, menu::kCloseSettings), w.conf, &ChamaConf::desligarConfig,
                     "ChamaConf.desligarConfig");
}

eng::Button& socialPanel(const Wiring& w, eng::GameObject& canvas) {
  eng::GameObject& p = panel(canvas, menu::kSocialPanel);
  w.conf.teleSocial = p.ref();
  eng::Ref<eng::Label> title;
  eng::GameObject& card = ui::overlayCard(p, kCardSize, "Redes sociais", title);
  w.others.textos.push_back({title, "Redes sociais", "Social media"});

  eng::GameObject& line = ui::node(card, "TextoRedes", {0, 450}, {840, 110});
  w.captions.Redes = refOf(build::label(line, "Siga-nos nas redes sociais", 48, art::kInk));

  // One entry per network. The member pointer lets a single loop bind a different Links method to
  // each button.
  struct Page {
    const char* button;
    art::Network network;
    const char* name;
    void (Links::*open)();
    const char* described;
  };
  constexpr Page kPages[] = {
      {"BotaoTikTok", art::Network::TikTok, "TikTok", &Links::TikTok, "Links.TikTok"},
      {"BotaoInstagram", art::Network::Instagram, "Instagram", &Links::Instagran, "Links.Instagran"},
      {"BotaoTwitter", art::Network::Twitter, "Twitter", &Links::Twitter, "Links.Twitter"},
      {"BotaoYoutube", art::Network::YouTube, "YouTube", &Links::Youtube, "Links.Youtube"},
  };
  // The bars sit at 250, 55, -140 and -335. With a height of 150 the step of 195 leaves gaps of
  // 45, and the last bar ends at -410, above the close bar's top at -485. A fifth at -530 would
  // overlap the close bar.
  float y = 250;
  for (const Page& page : kPages) {
    eng::Button& b =
        wideButton(w, card, page.button, y, ButtonColor::Blue, art::socialBadge(page.network, 104), page.name);
    build::bind(b, w.links, page.open, page.described);
    y -= 195;
  }
  return build::bind(closeBar(w, card, menu::kCloseSocial), w.conf, &ChamaConf::DeslSocial, "ChamaConf.DeslSocial");
}

void topRow(const Wiring& w, eng::GameObject& canvas) {
  // The two left buttons are 170 apart, so 20 remains between them; settings mirrors the outer one
  // at 435.
  constexpr float kY = 835, kSize = 150;
  build::bind(ui::roundButton(canvas, menu::kLeaderboardButton, {-435, kY}, kSize, Icon::Trophy, ButtonColor::Orange,
                              w.click),
              w.conf, &ChamaConf::ShowLeaderBoard, "ChamaConf.ShowLeaderBoard");
  build::bind(
      ui::roundButton(canvas, menu::kSocialButton, {-265, kY}, kSize, Icon::Social, ButtonColor::Red, w.click),
      w.conf, &ChamaConf::ChamarSocial, "ChamaConf.ChamarSocial");
  build::bind(ui::roundButton(canvas, menu::kSettingsButton, {435, kY}, kSize, Icon::Settings, ButtonColor::Blue,
                              w.click),
              w.conf, &ChamaConf::chamarConfig, "ChamaConf.chamarConfig");
}

}  // namespace

void menuPanels(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  eng::GameObject& keeper = e.createObject(menu::kSettingsKeeper);
  eng::GameObject& clicker = e.createObject("Clique");
  auto& click = clicker.addComponent<eng::SoundSource>();
  click.clip = art::sounds::button();
  auto& others = keeper.addComponent<Legendas>();
  others.todoQuadro = true;
  // Braced values are evaluated left to right, so the components are added in this order. Legendas
  // was added earlier because its flag is set first.
  const Wiring w{keeper.addComponent<ChamaConf>(),   keeper.addComponent<ChamarConfig>(),
                 keeper.addComponent<Control>(),     keeper.addComponent<Idiomas>(),
                 keeper.addComponent<IdiomaInicio>(), others,
                 keeper.addComponent<Links>(),       keeper.addComponent<VoltarTecla>(),
                 clicker.refTo(&click)};

  topRow(w, canvas);
  // Settings is built before social, and the back key's list below runs the other way round. Keep
  // the two in step when adding a panel.
  eng::Button& closeSettings = settingsPanel(w, canvas);
  eng::Button& closeSocial = socialPanel(w, canvas);

  // Back closes what is open, the panel on top first; with nothing open it leaves the game.
  w.back.botoes = {closeSocial.gameObject().refTo(&closeSocial), closeSettings.gameObject().refTo(&closeSettings)};
  // Captures the engine rather than the Wiring, which is gone by the time the key is pressed.
  // Preferences are flushed before the quit request, so a changed setting is written out first.
  w.back.senao = [&e] {
    eng::debugLog("back on the start menu: saving and leaving");
    e.prefs().flush();
    e.requestQuit();
  };
}

}  // namespace game
