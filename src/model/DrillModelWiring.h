#pragma once
// Wires the drill model behind the count port, so count positions walk the drill's subsets.

namespace crv {

void WireDrillModel();

} // namespace crv
