#pragma once
// Registers the set and path tools (paths, set properties, rotate path, ordering, revert, switch performers) and
// hands a picked performer path to the paths tool.

namespace crv {

void WireSetPathTools();

} // namespace crv
