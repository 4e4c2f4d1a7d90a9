#pragma once
// Word wrap of a page text box: the text broken into lines no wider than the box, each line keeping the
// delimiter that ended its last word. A word wider than the box is cut into pieces that fit; a box too narrow for
// even one character still gets every character, one to a line, so no text is ever dropped.

#include <wx/string.h>

#include <functional>
#include <utility>

namespace crv {

// Pixel width of a text in the font being drawn.
using TextMeasure = std::function<int(const wxString& text)>;

// The wrapped text and its number of lines; ("", 0) for an empty text or a width below 1.
std::pair<wxString, int> WrapTextBoxString(const wxString& text, int maxWidth, const TextMeasure& measure);

} // namespace crv
