#include "game/scenes/settings_rows.h"

#include "game/scenes/build_helpers.h"
#include "game/scenes/ui_pieces.h"

namespace game::ui {
namespace {

using art::ButtonColor;
using art::Icon;

// One look of a pair: a round button bound to `operation`, hidden until its owner shows it.
template <class C>
eng::Ref<eng::GameObject> option(eng::GameObject& card, const char* name, eng::Vec2 at, Icon icon, ButtonColor color,
                                 C& owner, void (C::*operation)(), const char* described,
                                 const eng::Ref<eng::SoundSource>& click) {
  eng::Button& b = roundButton(card, name, at, kSwitchSize, icon, color, click);
  build::bind(b, owner, operation, described);
  return b.gameObject().ref();
}

}  // namespace

SettingsCaptions settingsRows(eng::GameObject& card, float y, float step, ChamarConfig& config, Control& control,
                              const eng::Ref<eng::SoundSource>& click) {
  SettingsCaptions captions;
  eng::Label& music = rowCaption(card, "TextoMusica", y, "Música");
  captions.musica = music.gameObject().refTo(&music);
  // The look shows the state; a tap switches it.
  config.musica0 = option(card, "MusicaLigada", {kSwitchX, y}, Icon::Music, ButtonColor::Green, config,
                          &ChamarConfig::desligarSon, "ChamarConfig.desligarSon", click);
  config.musica1 = option(card, "MusicaDesligada", {kSwitchX, y}, Icon::MusicOff, ButtonColor::Grey, config,
                          &ChamarConfig::ligarSon, "ChamarConfig.ligarSon", click);

  y -= step;
  eng::Label& effects = rowCaption(card, "TextoEfeitos", y, "Efeitos");
  captions.efeitos = effects.gameObject().refTo(&effects);
  config.Efc0 = option(card, "EfeitosLigados", {kSwitchX, y}, Icon::Sound, ButtonColor::Green, config,
                       &ChamarConfig::desligarEfc, "ChamarConfig.desligarEfc", click);
  config.Efc1 = option(card, "EfeitosDesligados", {kSwitchX, y}, Icon::SoundOff, ButtonColor::Grey, config,
                       &ChamarConfig::LigarEfc, "ChamarConfig.LigarEfc", click);

  y -= step;
  eng::Label& steering = rowCaption(card, "TextoControles", y, "Controles");
  captions.controles = steering.gameObject().refTo(&steering);
  // The chosen option in colour, the other in grey; either look of an option chooses it.
  control.Celmov0 = option(card, "OpcaoInclinarEscolhida", {kFirstOptionX, y}, Icon::Tilt, ButtonColor::Blue, control,
                           &Control::CelMov, "Control.CelMov", click);
  control.Celmov1 = option(card, "OpcaoInclinar", {kFirstOptionX, y}, Icon::Tilt, ButtonColor::Grey, control,
                           &Control::CelMov, "Control.CelMov", click);
  control.Setamov0 = option(card, "OpcaoSetasEscolhida", {kSwitchX, y}, Icon::Arrows, ButtonColor::Blue, control,
                            &Control::SetaMov, "Control.SetaMov", click);
  control.Setamov1 = option(card, "OpcaoSetas", {kSwitchX, y}, Icon::Arrows, ButtonColor::Grey, control,
                            &Control::SetaMov, "Control.SetaMov", click);
  // What shows until the owners' first frame, and for a stored value they do not know:
  // the fresh-install choices.
  for (const eng::Ref<eng::GameObject>* hidden : {&config.musica1, &config.Efc1, &control.Celmov1, &control.Setamov0})
    if (eng::GameObject* o = hidden->get()) o->setActive(false);
  return captions;
}

}  // namespace game::ui
