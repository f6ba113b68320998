#pragma once
#include "platform/audio/clip.h"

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
eng::ClipPtr menuMusic();      // looping tune of the menus
eng::ClipPtr runMusic();       // looping tune of the run

// The menu tune, a little of it per call: a note, or half of its mastering. Returns true once
// menuMusic() has it (and returns at once from then on), so a build without threads can make
// it between frames instead of in one long stall.
bool makeMenuMusicSlice();

}  // namespace game::art::sounds
