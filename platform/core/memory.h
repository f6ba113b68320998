#pragma once

namespace eng {

// Large pictures and sounds are made and freed in bursts (a scene's looks, a tune). By
// default the C library keeps big freed blocks for reuse and lets the heap's top stay
// resident; these hand such memory back to the system so a screen's memory is what it
// holds, not what the busiest moment before it held. Nothing where the library has no
// such controls (the browser build).

// Once, at start: blocks of 256 KiB and more (a painting's planes, a picture) are mapped on
// their own and unmapped when freed; smaller ones stay in the heap, trimmed by the call below.
void mapLargeBlocksApart();
// Returns the free memory at the heap's top and in its free lists to the system.
void returnFreedMemory();

}  // namespace eng
