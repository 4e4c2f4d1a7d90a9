#pragma once
// Whether an OpenGL context is current on this thread, so that model code run without a window (tests, tools)
// can parse and decode everything and skip only the texture upload.

namespace crv::gl {
bool HasCurrentContext();
// Leaves no context current when one is current on the X drawable, which is about to go: the next GL call would
// otherwise fail with an X error.
void LeaveDrawable(unsigned long drawable);
} // namespace crv::gl
