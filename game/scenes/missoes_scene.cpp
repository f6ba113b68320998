/*
 * Builds the missions screen: a title with a back button, both balances and a card for each height
 * mission. The objects holding the saved records come first, among them the manager, which the
 * header and each row then give references to their labels and state objects. Rows append to the
 * manager's parallel lists, so they must be built once each and in mission order for an index to
 * mean the same mission throughout. Captions go to a separate language component, while the button
 * words are picked once from the stored language.
 */
#include "game/scenes/missoes_scene.h"

#include <string>

#include "game/art/banner_band.h"
#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/menus/idioma_missi.h"
#include "game/menus/mudar_cena.h"
#include "game/run/game_controller.h"
#include "game/scenes/banner_setup.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/initial_records.h"
#include "game/scenes/scene_list.h"
#include "game/scenes/shop_ui.h"
#include "game/shops/miision_manager.h"
#include "game/state/moedas_script.h"
#include "game/state/pref_keys.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

// A child rect sits at its parent's anchor and moves with the parent's offset, so every
// offset below a card is measured from that card's centre.
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
constexpr eng::Vec2 kTop{0.5f, 1.0f};

// Rows are 206 apart and 188 high, which leaves 18 between cards. The centres run from 430 down to
// 430 - 5 * 206 = -600, so the last card ends at -694, higher than the -775 where the start menu's
// lowest row ends.
constexpr float kRowW = 1000, kRowH = 188, kRowGap = 206, kFirstRowY = 430;
// The state area's centre, measured from the card's centre: 500 - 110 - 28 = 362, which leaves 28
// between the area and the card's right edge.
constexpr float kStateW = 220, kStateH = 124, kStateX = kRowW / 2 - kStateW / 2 - 28;
constexpr eng::Color kDoneGreen = art::rgb(0x1F9D55);
constexpr eng::Color kMuted = art::rgb(0x665A78);  // 4.5:1 and more on the card

struct Words {
  const char* collect;
  const char* done;
};
constexpr Words kPortugues{"Pegar", "Feito!"};
constexpr Words kEnglish{"Collect", "Done!"};

eng::Image& image(eng::GameObject& o, eng::LookPtr look) {
  auto& i = o.addComponent<eng::Image>();
  i.look = std::move(look);
  return i;
}

eng::GameObject& node(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 offset,
                      eng::Vec2 size) {
  eng::GameObject& o = parent.engine().createObject(name, &parent);
  build::uiRect(o, anchor, offset, size);
  return o;
}

eng::Ref<eng::Label> refOf(eng::Label& l) { return l.gameObject().refTo(&l); }

// Hands the manager back through the reference, since the header and the rows need it to register
// their labels.
void keepers(eng::Engine& e, Miision_Manager*& manager) {
  // Holds the best height the missions are measured against; outside the run it only loads.
  eng::GameObject& gc = e.createObject("Game_Controller");
  gc.addComponent<GameController>().activeSave = initialRecords().save;
  eng::GameObject& wallet = e.createObject("Carteira");
  wallet.addComponent<MoedasScript>().activeCoins = initialRecords().coins;

  eng::GameObject& missions = e.createObject("Missoes");
  manager = &missions.addComponent<Miision_Manager>();
  manager->activeMissi = initialRecords().missi;
}

// Here words is the language component, while in row the same name means the fixed button texts
// and the component is called captions.
void header(eng::GameObject& canvas, IdiomaMissi& words, Miision_Manager& manager) {
  eng::GameObject& ribbon = node(canvas, "Titulo", kTop, {60, -130}, {760, 180});
  image(ribbon, art::titleBanner(760, 180));
  // The width less 44 leaves 22 free on each side of the text. The anchor repeats the ribbon's, so
  // the offset is measured from the ribbon.
  eng::GameObject& title = node(ribbon, "TituloTexto", kTop, {0, 12}, {art::titleBannerBand(760, 180) - 44, 130});
  eng::Label& titleLabel = build::label(title, "Missões", 84, art::kWhite);
  titleLabel.fit = true;  // "Missions" / "Missões" within the ribbon
  words.missoes = refOf(titleLabel);

  eng::GameObject& back = node(canvas, missoes::kBackButton, {0.0f, 1.0f}, {110, -130}, {150, 150});
  image(back, art::iconButton(art::Icon::Back, 150, art::ButtonColor::Red));
  auto& go = back.addComponent<MudarCena>();
  // Set before the bind below, whose last argument reads it.
  go.nomeDaCena = scenes::kMenu;
  build::bind(back.addComponent<eng::Button>(), go, &MudarCena::ChangeS, "MudarCena.ChangeS", go.nomeDaCena);

  // The balances in two pills under the title, as on the shop screens.
  manager.moedas_txt = refOf(shop_ui::balance(canvas, missoes::kCoins, {-230, 650}, art::Icon::Coin));
  manager.Rubi_txt = refOf(shop_ui::balance(canvas, missoes::kRubies, {230, 650}, art::Icon::Ruby));
}

// One mission: its caption and reward on the left, on the right whichever of the three
// state objects its state shows.
void row(eng::GameObject& canvas, int i, const Words& words, IdiomaMissi& captions, Miision_Manager& manager) {
  const std::string n = std::to_string(i);
  const missoes::Mission& m = missoes::kMissions[i];
  eng::GameObject& card = node(canvas, "CartaoMissao" + n, kCentre, {0, kFirstRowY - i * kRowGap}, {kRowW, kRowH});
  image(card, art::panel(static_cast<int>(kRowW), static_cast<int>(kRowH)));

  eng::GameObject& badge = node(card, "Trofeu" + n, kCentre, {-kRowW / 2 + 95, 0}, {118, 118});
  image(badge, art::icon(art::Icon::Trophy, 118));

  // The text column starts at -500 + 175 = -325, right of the trophy, which ends at -346, and runs
  // 560 to 235, short of the state area's left edge at 252. Rects are placed by their centres,
  // hence the kTextW / 2.
  constexpr float kTextX = -kRowW / 2 + 175, kTextW = 560;
  eng::GameObject& caption = node(card, missoes::kCaption + n, kCentre, {kTextX + kTextW / 2, 34}, {kTextW, 70});
  eng::Label& captionLabel = build::label(caption, "", 44, art::kInk, eng::Label::Align::Left);
  // Pointers to members let the row number pick the caption's slot. The table needs an entry for
  // each mission, so a seventh in kMissions needs another member here.
  eng::Ref<eng::Label> IdiomaMissi::*slots[] = {&IdiomaMissi::m0, &IdiomaMissi::m1, &IdiomaMissi::m2,
                                                &IdiomaMissi::m3, &IdiomaMissi::m4, &IdiomaMissi::m5};
  captions.*slots[i] = refOf(captionLabel);

  eng::GameObject& coin = node(card, "RecompensaIcone" + n, kCentre, {kTextX + 30, -40}, {60, 60});
  image(coin, art::icon(art::Icon::Coin, 60));
  eng::GameObject& reward = node(card, missoes::kReward + n, kCentre, {kTextX + 80 + 150, -40}, {300, 64});
  // The not-yet look also says what the mission will pay, so the label starts with it.
  manager.botao_txt.push_back(refOf(build::label(reward, std::to_string(m.valor), 48, kMuted, eng::Label::Align::Left)));

  eng::GameObject& notYet = node(card, missoes::kNotYet + n, kCentre, {kStateX, 0}, {kStateW, kStateH});
  image(notYet, art::button(static_cast<int>(kStateW), static_cast<int>(kStateH), art::ButtonColor::Grey))
      .tint = {255, 255, 255, 190};
  eng::GameObject& lock = node(notYet, "Cadeado", kCentre, {0, 0}, {80, 80});
  image(lock, art::icon(art::Icon::Lock, 80));

  eng::GameObject& collect = node(card, missoes::kCollect + n, kCentre, {kStateX, 0}, {kStateW, kStateH});
  image(collect, art::button(static_cast<int>(kStateW), static_cast<int>(kStateH), art::ButtonColor::Green));
  auto& tap = collect.addComponent<eng::Button>();
  // The tap holds a reference that is looked up on each press, not a raw pointer, so it does
  // nothing once the manager is gone. The captured i is the same index the lists below use.
  tap.onClick = [target = manager.gameObject().refTo(&manager), i] {
    if (Miision_Manager* mm = target.get()) mm->selectChar(i);
  };
  build::describe(tap, "Miision_Manager.selectChar", n);
  eng::GameObject& collectText = node(collect, "PegarTexto", kCentre, {0, 4}, {kStateW - 20, kStateH});
  build::label(collectText, words.collect, 42, art::kWhite);
  collect.setActive(false);

  // The done mark washes the whole card green, so a finished mission reads at a glance.
  eng::GameObject& done = node(card, missoes::kDone + n, kCentre, {0, 0}, {kRowW, kRowH});
  image(done, art::panel(static_cast<int>(kRowW), static_cast<int>(kRowH))).tint = art::withAlpha(kDoneGreen, 70);
  eng::GameObject& check = node(done, "Visto", kCentre, {kStateX - 66, 0}, {84, 84});
  image(check, art::iconButton(art::Icon::Check, 84, art::ButtonColor::Green));
  eng::GameObject& doneText = node(done, "FeitoTexto", kCentre, {kStateX + 44, 0}, {140, kStateH});
  build::label(doneText, words.done, 40, kDoneGreen);
  done.setActive(false);  // the code never hides a done mark, so it starts hidden

  // Each list gets one entry per row, as botao_txt does above. Skipping or reordering a push would
  // shift the later missions, pairing for example the 500 metre goal with another card's button.
  manager.Objetivo.push_back(m.objetivo);
  manager.Valor.push_back(m.valor);
  manager.botao1.push_back(notYet.ref());
  manager.botao2.push_back(collect.ref());
  manager.botao3.push_back(done.ref());
}

}  // namespace

void buildMissoes(eng::Engine& e) {
  eng::GameObject& cam = e.createObject("Main Camera");
  cam.addComponent<eng::Camera>();

  Miision_Manager* manager = nullptr;
  keepers(e, manager);

  eng::GameObject& canvas = e.createObject("Canvas");
  eng::GameObject& sky = node(canvas, "Fundo", kCentre, {0, 0}, eng::kCanvasSize);
  image(sky, art::backdrop(0));

  // 0 means Portuguese and any other value English. These words go straight into labels that no
  // component is given, so they keep the language the screen was built with.
  const Words& words = e.prefs().getInt(prefs::kIdioma) == 0 ? kPortugues : kEnglish;
  auto& captions = canvas.addComponent<IdiomaMissi>();
  header(canvas, captions, *manager);
  for (int i = 0; i < static_cast<int>(std::size(missoes::kMissions)); ++i) row(canvas, i, words, captions, *manager);

  addBanner(e);

}

}  // namespace game
