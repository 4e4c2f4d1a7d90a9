#pragma once
// Whether an OpenGL context is current on this thread, so that model code run without a window (tests, tools)
// can parse and decode everything and skip only the texture upload.

namespace crv::gl {
bool HasCurrentContext();
} // namespace crv::gl
