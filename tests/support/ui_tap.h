#pragma once
#include "platform/core/engine.h"

namespace testsupport {

// A finger down and up at the middle of the shown button named `name`; false when there
// is no such button on screen.
bool tapButton(eng::Engine& engine, const char* name);

}  // namespace testsupport
