#pragma once
// The pixels a window shows, read back from the display: what a person sees of it.

#include <wx/window.h>

#include <string>

namespace crvtest {

// Has the display keep the frame holding the window off screen too, as a compositing desktop does, so that the
// windows of other tests running beside it on the same display cannot cover what ShownPixels reads. What is read
// is what the window painted after this; false when the display cannot.
bool KeepOffScreen(wxWindow& window);

// The window's client area as RGB rows once the display has drawn all it was sent; empty when the display has none
// of it to show.
std::string ShownPixels(wxWindow& window);

} // namespace crvtest
