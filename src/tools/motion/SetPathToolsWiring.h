#pragma once
// Hands a picked performer path to the paths tool.

namespace crv {

void WireSetPathTools();

} // namespace crv
