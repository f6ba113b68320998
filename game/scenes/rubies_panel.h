#pragma once
#include <functional>

#include "platform/core/engine.h"
#include "platform/render/ui.h"

namespace game {

// Names other code and tests look the rubies panel up by.
namespace rubies_panel {
inline constexpr const char* kPanel = "TelaRubis";
inline constexpr const char* kClose = "FecharRubis";
inline constexpr const char* kPack[] = {"PacoteRubis0", "PacoteRubis1", "PacoteRubis2"};
inline constexpr int kRubies[] = {10, 60, 150};  // rubies per pack: small, bucket, safe
}  // namespace rubies_panel

// The rubies panel over the whole canvas: both balances and the three ruby packs, with
// `Tela_Rubis` and `IdiomaRubis` on it. `close` is what its close button does. The panel
// starts shown or hidden as `shown` says.
eng::GameObject& buildRubiesPanel(eng::GameObject& canvas, bool shown, std::function<void()> close,
                                  const std::string& closeAction);

// The panel's close button, for the back key.
eng::Button& closeButtonOf(eng::GameObject& panel);

}  // namespace game
