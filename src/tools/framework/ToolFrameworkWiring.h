#pragma once
// Wires the tool switch behind the tools port (what the drill model, the forms, the undo actions and the frame ask
// of the current tool) and registers the tools of the framework itself.

namespace crv {

void RegisterToolFramework();

} // namespace crv
