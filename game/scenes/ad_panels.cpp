#include "game/scenes/ad_panels.h"

#include <functional>
#include <string>

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/menus/idioma_game.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/run_interface.h"
#include "game/services/man.h"
#include "game/services/man2.h"
#include "game/shops/tela_parabens.h"
#include "game/state/pref_keys.h"
#include "platform/render/canvas.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

constexpr eng::Vec2 kCentre{0.5f, 0.5f};
constexpr eng::Color kGold = art::rgb(0xFF9F1C);
constexpr float kCardW = 920;  // a little wider than the game-over card, which lies under the offer

constexpr float kOfferH = 1260;  // the game-over card (1240) is wholly under it

struct Words {
  const char* anuncio;
  const char* parabens;
  const char* offer;
  const char* watch;
  const char* earned;
  const char* ok;
  const char* loading;
  const char* failed;
};
constexpr Words kPortugues{"Assista ao anúncio", "Parabéns", "Veja um vídeo curto\ne ganhe 100 moedas", "Assistir",
                           "Você ganhou 100 moedas!", "OK", "Carregando o vídeo…",
                           "O vídeo não está disponível.\nTente de novo na próxima partida."};
constexpr Words kEnglish{"Watch The Ad", "Congratulations", "Watch a short video\nand earn 100 coins", "Watch",
                         "You earned 100 coins!", "OK", "Loading the video…",
                         "The video isn't available.\nTry again after your next run."};

// The watch button answers only when there is a video to show: until then it is greyed, and
// a line under it says why (still loading, or it failed and there is no other this run).
class EstadoVideo : public eng::Component {
 public:
  eng::Ref<MAn2> ads;
  eng::Ref<eng::Button> watch;
  eng::Ref<eng::Image> look;
  eng::Ref<eng::Label> reason;
  eng::LookPtr ready, waiting;
  const Words* words = nullptr;

  void update() override { refresh(); }
  // Right as the panel is shown, so its first frame already tells the truth.
  void onActiveInHierarchyChanged(bool active) override {
    if (active) refresh();
  }

 private:
  void refresh() {
    const MAn2* m = ads.get();
    const bool canWatch = m && m->VideoPronto();
    if (eng::Button* b = watch.get()) b->interactable = canWatch;
    if (eng::Image* i = look.get()) i->look = canWatch ? ready : waiting;
    if (eng::Label* l = reason.get()) l->text = canWatch ? "" : m && m->VideoFalhou() ? words->failed : words->loading;
  }
};

eng::Image& image(eng::GameObject& o, eng::LookPtr look) {
  auto& i = o.addComponent<eng::Image>();
  i.look = std::move(look);
  return i;
}

eng::GameObject& node(eng::GameObject& parent, const char* name, eng::Vec2 offset, eng::Vec2 size) {
  eng::GameObject& o = parent.engine().createObject(name, &parent);
  build::uiRect(o, kCentre, offset, size);
  return o;
}

// A full-canvas panel that dims the run behind it and keeps taps off what lies under it.
eng::GameObject& panel(eng::GameObject& root, const char* name) {
  eng::GameObject& p = node(root, name, {0, 0}, eng::kCanvasSize);
  eng::GameObject& veil = node(p, "Veu", {0, 0}, eng::kCanvasSize + eng::Vec2{600, 600});
  image(veil, art::veil()).tint = art::withAlpha(art::kInk, 170);
  veil.addComponent<eng::Button>().interactable = false;
  return p;
}

eng::GameObject& card(eng::GameObject& p, float height, eng::Label*& title) {
  eng::GameObject& c = node(p, "Cartao", {0, 0}, {kCardW, height});
  image(c, art::panel(static_cast<int>(kCardW), static_cast<int>(height)));
  eng::GameObject& ribbon = node(c, "Titulo", {0, height / 2 - 10}, {860, 180});
  image(ribbon, art::titleBanner(860, 180));
  eng::GameObject& words = node(ribbon, "TituloTexto", {0, 12}, {640, 130});
  title = &build::label(words, "", 60, art::kWhite);
  return c;
}

// A big coin and the amount beside it: what the panel is about, at a glance.
void prize(eng::GameObject& c, float y) {
  eng::GameObject& coin = node(c, "MoedaPremio", {-165, y}, {190, 190});
  image(coin, art::icon(art::Icon::Coin, 190));
  eng::GameObject& amount = node(c, "ValorPremio", {120, y}, {370, 160});
  eng::Label& reward = build::label(amount, "+" + std::to_string(MAn2::kReward), 116, kGold);
  // Gold on the light card needs the ink rim the white words have.
  reward.outline = art::kInk;
  reward.outlineWidth = 6;
}

eng::Button& wideButton(eng::GameObject& c, const char* name, float y, art::ButtonColor color, art::Icon icon,
                        const char* caption) {
  constexpr float w = 620, h = 170;
  eng::GameObject& b = node(c, name, {0, y}, {w, h});
  image(b, art::button(static_cast<int>(w), static_cast<int>(h), color));
  eng::GameObject& mark = node(b, "Icone", {-w / 2 + 100, 0}, {110, 110});
  image(mark, art::icon(icon, 110));
  eng::GameObject& words = node(b, "Texto", {50, 0}, {w - 220, h});
  build::label(words, caption, 72, art::kWhite);
  return b.addComponent<eng::Button>();
}

eng::GameObject& offerPanel(eng::GameObject& root, const Words& w, MAn2& ads, IdiomaGame* captions) {
  eng::GameObject& p = panel(root, adpanels::kOffer);
  eng::Label* title = nullptr;
  eng::GameObject& c = card(p, kOfferH, title);
  title->gameObject().setName(adpanels::kOfferCaption);
  title->text = w.anuncio;
  if (captions) captions->anuncio = title->gameObject().refTo(title);

  prize(c, 300);
  eng::GameObject& line = node(c, "Oferta", {0, 80}, {760, 150});
  build::label(line, w.offer, 50, art::kInk);
  eng::Button& watch = wideButton(c, adpanels::kWatchButton, -170, art::ButtonColor::Green, art::Icon::Play, w.watch);
  build::bind(watch, ads, &MAn2::ShowVideoAd, "MAn2.ShowVideoAd");
  eng::GameObject& why = node(c, "MotivoVideo", {0, -360}, {760, 140});
  eng::Label& reason = build::label(why, "", 46, art::rgb(0x5C506E));
  reason.fit = true;
  auto& state = p.addComponent<EstadoVideo>();
  state.ads = ads.gameObject().refTo(&ads);
  state.watch = watch.gameObject().refTo(&watch);
  state.look = watch.gameObject().refTo(watch.gameObject().getComponent<eng::Image>());
  state.reason = why.refTo(&reason);
  state.ready = art::button(620, 170, art::ButtonColor::Green);
  state.waiting = art::button(620, 170, art::ButtonColor::Grey);
  state.words = &w;

  eng::GameObject& close = node(c, adpanels::kCloseOffer, {kCardW / 2 - 40, kOfferH / 2 - 20}, {130, 130});
  image(close, art::iconButton(art::Icon::Close, 130, art::ButtonColor::Red));
  build::bind(close.addComponent<eng::Button>(), ads, &MAn2::FecharTela, "MAn2.FecharTela");
  p.setActive(false);
  return p;
}

eng::GameObject& congratsPanel(eng::GameObject& root, const Words& w, IdiomaGame* captions) {
  eng::GameObject& p = panel(root, adpanels::kCongrats);
  auto& notice = p.addComponent<TelaParabens>();
  notice.TelaCon = p.ref();
  eng::Label* title = nullptr;
  eng::GameObject& c = card(p, 820, title);
  title->gameObject().setName(adpanels::kCongratsCaption);
  title->text = w.parabens;
  if (captions) captions->parabens = title->gameObject().refTo(title);

  const struct {
    float x, y, size;
  } stars[] = {{-170, 170, 110}, {0, 195, 160}, {170, 170, 110}};
  for (const auto& s : stars) {
    eng::GameObject& star = node(c, "Estrela", {s.x, s.y}, {s.size, s.size});
    image(star, art::icon(art::Icon::Star, static_cast<int>(s.size)));
  }
  prize(c, 20);
  eng::GameObject& line = node(c, "Ganhou", {0, -120}, {760, 80});
  build::label(line, w.earned, 48, art::kInk);
  build::bind(wideButton(c, adpanels::kCloseCongrats, -270, art::ButtonColor::Green, art::Icon::Check, w.ok), notice,
              &TelaParabens::DesativarTela, "TelaParabens.DesativarTela");
  p.setActive(false);
  return p;
}

}  // namespace

void buildAdPanels(eng::Engine& e) {
  const Words& w = e.prefs().getInt(prefs::kIdioma) == 0 ? kPortugues : kEnglish;
  e.createObject(adpanels::kInterstitial).addComponent<MAn>();
  auto& rewarded = e.createObject(adpanels::kRewarded).addComponent<MAn2>();

  // A root of its own, made after the run's interface, so the panels cover the game-over panel.
  eng::GameObject& root = e.createObject("CanvasAnuncios");
  // The run's language component, when the run has one, sets both captions before the
  // first frame; until then they carry the same words.
  eng::GameObject* canvas = e.find(runui::kCanvas);
  IdiomaGame* captions = canvas ? canvas->getComponent<IdiomaGame>() : nullptr;
  rewarded.TelaReward = offerPanel(root, w, rewarded, captions).ref();
  rewarded.TelaParabens = congratsPanel(root, w, captions).ref();
}

}  // namespace game
