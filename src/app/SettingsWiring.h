#pragma once
// Wires the user settings behind the settings port, so the drill model, forms, field, equipment and drill files
// read the user's choices.

namespace crv {

void WireSettings();

} // namespace crv
