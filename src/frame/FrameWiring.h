#pragma once
// Wires what the main frame gives the lower subsystems: the application's frame factory, the set edits of the undo
// actions, the show's numbering, the redraw of the views, the main panel's display mode, the information read-out,
// the key hints, the messages over the frame and the tool framework's pane toggle and tool buttons.

namespace crv {

void WireFrame();

} // namespace crv
