#pragma once
// Wires the field model behind the field port: grid snapping and spacing, the rotate handles' size, the canvas
// symbols forms draw, rebuilding the field's GL lists, the bull pen and the shared path drawer.

namespace crv {

void WireFieldModel();

} // namespace crv
