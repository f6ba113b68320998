#pragma once

namespace eng {

// Called after every change to the saved files. On the desktop the files are on disk
// once written and this does nothing; in the browser the data directory is an in-memory
// copy of the page's persistent storage, and this hands the change on to it (the page
// coalesces the copies and also copies when the tab is hidden or closed).
void persistDataChanges();

}  // namespace eng
