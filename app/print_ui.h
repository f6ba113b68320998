#pragma once
#include <ostream>

namespace eng {
class Engine;
}

namespace app {

// One line per button a tap can reach now (--print-ui):
//   button NAME ACTION LEFT TOP WIDTH HEIGHT
// ACTION as `Component.Operation(argument)`; the rectangle in whole pixels of the
// 1080x1920 canvas with the origin at the top left, ready to be tapped by an input script.
// While the world board is open, what it shows follows:
//   board BOARD online|offline|loading WAITING    (WAITING: runs queued for sending)
//   row BOARD RANK NAME HEIGHT mine|-              (one a row)
// BOARD "local" when it shows this device's heights (offline); spaces in names as '_'.
void printUi(eng::Engine& engine, std::ostream& out);

}  // namespace app
