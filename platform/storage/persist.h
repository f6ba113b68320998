#pragma once

namespace eng {

// Called after every change to the saved files. On the desktop the files are on disk
// once written and this does nothing; in the browser the data directory is an in-memory
// copy of the page's persistent storage, and this hands the change on to it (the page
// coalesces the copies and also copies when the tab is hidden or closed).
void persistDataChanges();

// Whether the last copy to the page's persistent storage was refused (a full disk,
// storage over its quota): what the game saved is then only in memory until a later copy
// goes through, and the player is told as for a save the disk refused. Always false on
// the desktop.
bool persistFailing();

}  // namespace eng
