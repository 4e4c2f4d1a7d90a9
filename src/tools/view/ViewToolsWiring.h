#pragma once
// Registers the view and canvas tools with the tool switch.

namespace crv {

void WireViewTools();

} // namespace crv
