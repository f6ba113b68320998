/*
 * Passes each button's page to the engine's URL opener; socialPages is asked at the tap, so the
 * address is the one set at that moment.
 */
#include "game/menus/links.h"

#include "game/menus/social_pages.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace game {

void Links::TikTok() { engine().services().openUrl(socialPages().tiktok); }

void Links::Instagran() { engine().services().openUrl(socialPages().instagram); }

void Links::Twitter() { engine().services().openUrl(socialPages().twitter); }

void Links::Youtube() { engine().services().openUrl(socialPages().youtube); }

}  // namespace game
