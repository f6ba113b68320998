#pragma once
#include "game/menus/chamar_config.h"
#include "game/menus/control.h"
#include "platform/audio/sound_source.h"
#include "platform/render/ui.h"

// The rows of switches both settings panels share: music, effects and steering, each a
// caption on the left and its pair objects on the right.
namespace game::ui {

struct SettingsCaptions {
  eng::Ref<eng::Label> musica;
  eng::Ref<eng::Label> efeitos;
  eng::Ref<eng::Label> controles;
};

// The rows at y, y - step, y - 2 step of the card; their pairs are configured on
// `config` and `control`, whose operations the buttons are bound to.
SettingsCaptions settingsRows(eng::GameObject& card, float y, float step, ChamarConfig& config, Control& control,
                              const eng::Ref<eng::SoundSource>& click);

// Where a row's one switch sits, and a pair's two options.
inline constexpr float kSwitchX = 320;
inline constexpr float kFirstOptionX = 140;
inline constexpr float kSwitchSize = 150;

}  // namespace game::ui
