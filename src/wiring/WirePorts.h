#pragma once
// The one place where every subsystem wires the ports it provides to the subsystems below it. The program's main and
// the tests both call it before anything else runs.

#include <string>
#include <vector>

namespace crv {

// Registers the model extensions and wires every port; safe to call more than once.
void WirePorts();
// Names every reader's job for the reading process (WirePorts does it too).
void RegisterReadingJobs();

// The slots still on their default, each with the reason it waits (empty for a slot that should have been wired).
struct UnwiredSlot {
    std::string name;
    std::string reason;
};
std::vector<UnwiredSlot> ListUnwiredSlots();
// Writes the unwired slots to the debug log, one line.
void LogUnwiredSlots();
// Writes every wired slot with the wiring function, file and line that provide it, then the unwired slots.
void LogPortWiring();

} // namespace crv
