#pragma once
// Whether an OpenGL context is current on this thread, so that model code run without a window (tests, tools)
// can parse and decode everything and skip only the texture upload.

namespace crv::gl {
bool HasCurrentContext();
// Leaves no context current when one is current on the X drawable, which is about to go: the next GL call would
// otherwise fail with an X error.
void LeaveDrawable(unsigned long drawable);
// Whether the X server shows the window (it and every ancestor mapped) larger than the toolkit's placeholder, a
// pixel or two on a side, that a child window has until its first layout: a window manager maps a new top-level
// window only once it has given it its size, and the toolkit may map it before laying out its children.
bool WindowIsShownLaidOut(struct _XDisplay* display, unsigned long window);
} // namespace crv::gl
