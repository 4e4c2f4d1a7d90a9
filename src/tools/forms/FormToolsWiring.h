#pragma once
// What the form tools answer for the lower subsystems: a form chosen in the field view handed to its tool, a
// deactivated form let go, a new form started by the frame's command, and an unfinished form dropped when form mode is
// left.

namespace crv {

void WireFormTools();

} // namespace crv
