#pragma once
// Connects printing at start-up: the bodies of the frame's print commands.

namespace crv {

// Safe to call more than once.
void WirePrintTools();

} // namespace crv
