#pragma once
// The pixels a window shows, read back from the display: what a person sees of it.

#include <wx/window.h>

#include <string>

namespace crvtest {

// The window's client area as RGB rows once the display has drawn all it was sent; empty when the display has none
// of it to show. Read where the window lies on the screen, so nothing may cover it.
std::string ShownPixels(wxWindow& window);

} // namespace crvtest
