#pragma once
#include "platform/audio/clip.h"
#include "platform/audio/tune.h"

// Every sound of the game, synthesised once on first use and shared.
namespace game::art::sounds {

eng::ClipPtr booster();        // the carried booster's extra kick
eng::ClipPtr shield();         // the shield humming while it is up (loops)
eng::ClipPtr shot();           // a bullet fired
eng::ClipPtr enemyDeath();     // an enemy hit by a bullet
eng::ClipPtr coin();           // a coin collected
eng::ClipPtr explosion();      // the exploding platform going off
eng::ClipPtr platformSound();  // the sounding platform landed on
eng::ClipPtr pickup();         // a pickup taken
eng::ClipPtr button();         // an interface button pressed
eng::ClipPtr gameOver();       // the run is over
// Makes every effect a run plays that is not made yet (a window does it beside its first
// screens, so the first run's shield and the first game over do not make theirs then).
void makeRunEffects();
// The tunes stream: their clips make their samples as they play (platform/audio/tune.h), so
// they cost nothing until played and never exist whole in memory.
eng::ClipPtr menuMusic();      // looping tune of the menus
eng::ClipPtr runMusic();       // looping tune of the run
const eng::Tune& menuTune();   // what the menu's is made of
const eng::Tune& runTune();    // and the run's

}  // namespace game::art::sounds
