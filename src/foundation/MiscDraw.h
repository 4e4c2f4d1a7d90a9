#pragma once
// Text drawing on a device context, with the baseline shift that PDF pages need.

#include <wx/dc.h>
#include <wx/string.h>

namespace crv::misc {

// Draws the text with its top-left corner at point; forPdf moves it down by (height - descent).
void DrawTextAt(wxDC& dc, const wxString& text, wxPoint point, bool forPdf);
// As DrawTextAt, centred horizontally on point (moved left by half the width, integer division).
void DrawTextCentred(wxDC& dc, const wxString& text, wxPoint point, bool forPdf);
// Draws the text rotated by angle degrees about point; forPdf moves it up by (height - descent) when the angle is
// strictly between 175 and 185 degrees (upside-down text) and down by that amount otherwise.
void DrawRotatedTextAt(wxDC& dc, const wxString& text, wxPoint point, double angle, bool forPdf);

} // namespace crv::misc
