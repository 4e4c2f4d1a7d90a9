#pragma once
// Registers what the main frame gives the lower subsystems: the application's frame factory, the views'
// redraw, the settings' display mode, the model's and the undo actions' questions about tools and sound.

namespace crv {

void RegisterFrameHooks();

} // namespace crv
