#pragma once
// A number that moves whenever the drill changes, so that a read-out worked out from the drill can be kept until
// it does. Changes are marked where the drill's data is written (the paths' geometry, the model's setters, the
// undo list, a read) and may be marked from any thread; marking is a load when nothing was read since the last
// mark, so the jobs of a read that mark thousands of times do not fight over it.

#include <cstdint>

namespace crv {

// The drill changed (or may have): the next DrillRevision() is a number never handed out before.
void MarkDrillChanged();

// The drill's revision. Read it on the thread that edits the drill; two equal numbers mean no change was marked
// between the two readings.
std::uint64_t DrillRevision();

} // namespace crv
