#pragma once
#include <string>
#include <vector>

#include "game/art/looks.h"
#include "game/menus/chamar_config.h"
#include "game/menus/control.h"
#include "game/menus/legendas.h"
#include "game/menus/paginas_config.h"
#include "platform/audio/sound_source.h"
#include "platform/render/ui.h"

// The settings panels' rows, on pages: the start menu's panel and the run's pause panel
// both fill a `SettingsPages` on their card, one row under the other, a new page whenever
// one is full, and a pager (arrows and "2 / 3") under the rows when there is more than one.
//
// A row is a caption on the left and its controls on the right, all inside the row's own
// object, which spans the card's width at the row's height (x = 0 its middle, y = 0 its
// centre line). Adding a setting is one call: see /work/notes or the README for how.
namespace game::ui {

// Where the rows and the pager sit on a card.
struct PageLayout {
  float top;          // the first row's centre
  float step;         // from one row's centre to the next
  int rowsPerPage;
  float pagerY;       // the pager's centre
  float controlSize;  // the round buttons of the rows
};

// The right edge of a row's controls and the left edge of its caption, from the card's middle.
inline constexpr float kRowRight = 410;
inline constexpr float kRowLeft = -410;

class SettingsPages {
 public:
  struct Row {
    eng::GameObject& object;
    eng::Label& caption;
  };

  SettingsPages(eng::GameObject& card, PageLayout layout, Legendas& captions, eng::Ref<eng::SoundSource> click);

  // A row on the page being filled; its caption in both languages, kept in the language of
  // the screen by `captions`. The caption reaches from kRowLeft to `captionRight`.
  Row addRow(const std::string& name, const std::string& portugues, const std::string& english,
             float captionRight = 0);
  // The same for a caption another component already keeps in the screen's language (the
  // game's own language components, such as the start menu's).
  Row addRowLocalisedElsewhere(const std::string& name, const std::string& text, float captionRight = 0);
  // The next row goes on a new page even if this one has room.
  void newPage();
  // After the last row: the pager, bound to the pages' own component. Returns it.
  PaginasConfig& finish();

  float controlSize() const { return layout_.controlSize; }
  const eng::Ref<eng::SoundSource>& click() const { return click_; }
  Legendas& captions() { return captions_; }

 private:
  eng::GameObject& page();

  eng::GameObject& card_;
  PageLayout layout_;
  Legendas& captions_;
  eng::Ref<eng::SoundSource> click_;
  std::vector<eng::GameObject*> pages_;
  int onPage_ = 0;  // rows on the last page
};

// The check badge the chosen one of a set of options wears, so the choice reads without
// telling the colours apart.
void chosenBadge(eng::Button& option, float size);

// A round icon button of a row at `x` (its centre, in the row), bound by the caller.
eng::Button& rowButton(SettingsPages& pages, SettingsPages::Row& row, const std::string& name, float x,
                       art::Icon icon, art::ButtonColor color);

// The rows every settings panel has: music, effects and steering (tilt, arrows, touch); their
// pairs are configured on `config` and `control`, whose operations the buttons are bound to.
struct SettingsCaptions {
  eng::Ref<eng::Label> musica;
  eng::Ref<eng::Label> efeitos;
  eng::Ref<eng::Label> controles;
};
SettingsCaptions soundAndSteeringRows(SettingsPages& pages, ChamarConfig& config, Control& control);

// An on/off row kept in the preference `key` (1 on): a check while on, a cross while off.
SettingsPages::Row onOffRow(SettingsPages& pages, const std::string& name, const std::string& portugues,
                            const std::string& english, const char* key);

// The rows of the tilt's sensitivity and dead zone, the steering keys (where there is a
// keyboard), reduced motion, large text and vibration (where the device can), on pages of
// their own after the first.
void comfortRows(SettingsPages& pages);

// Where a row's one switch sits, and a pair's first option.
inline constexpr float kSwitchX = 330;
inline constexpr float kFirstOptionX = 160;
inline constexpr float kSwitchSize = 150;

}  // namespace game::ui
