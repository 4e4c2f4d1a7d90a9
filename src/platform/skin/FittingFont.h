#pragma once
// The face a label is drawn in when it has to fit a given width: the label's own face, or the largest smaller
// size of it in which every line fits.

#include <wx/arrstr.h>
#include <wx/font.h>

class wxDC;

namespace crv {

// Smaller than this many pixels a label no longer reads at a glance: a label that does not fit even then is
// drawn at this size and clipped.
constexpr int kSmallestLabelPixels = 7;

// The widest of the lines in the face, in pixels.
int WidestLine(wxDC& dc, const wxFont& face, const wxArrayString& lines);
// The face itself when the lines fit the width, else the face made smaller a pixel at a time until they do, or
// until it is smallest pixels tall.
wxFont FitFontToWidth(
    wxDC& dc, const wxFont& face, const wxArrayString& lines, int width, int smallest = kSmallestLabelPixels);

} // namespace crv
