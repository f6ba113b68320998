#pragma once

namespace game {

// Makes sure the run's coins are in the saved wallet before a full-screen advertisement
// covers the game: a player who closes the app from inside the ad must lose nothing. It
// takes the wallet keeper's own next step early (at most a frame early), so the coins are
// still added exactly once. The best height needs no help: it is saved on the very frame
// the end is seen, before any advertisement can be asked for.
void settleRunBeforeAd();

}  // namespace game
