#pragma once
// Wires the timeline port to the program's time model: the set list's follow calls, the music times the undo
// actions and commands ask for, the read-out's time, and the timeline record of the drill file.

namespace crv {

void WireTimeline();

} // namespace crv
