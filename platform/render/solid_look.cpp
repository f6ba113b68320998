/*
 * Paints by clearing the whole painter to one colour, whatever the frame.
 */
#include "platform/render/solid_look.h"

#include "platform/render/painter.h"

namespace eng {

void SolidLook::paint(Painter& p, const std::string&) const { p.clear(colour_); }

}  // namespace eng
