#pragma once
// Wires the undo list behind the undo port: the drill model's picks record their moves and form changes.

namespace crv {

void WireUndo();

} // namespace crv
