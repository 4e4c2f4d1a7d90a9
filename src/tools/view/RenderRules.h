#pragma once
// The render tool's rules that need no window: the orthographic zoom that fits the canvas in the view, and the
// shortened folder shown as the output location.

#include <wx/string.h>

namespace crv::render {

// Field units per pixel for the 2D view so that the canvas with a margin of one major distance on each side fits a
// view of this size; on a tie the zoom across is taken.
float FitOrthoZoom(
    float widthFeet, float depthFeet, float majorWidthFeet, float majorDepthFeet, int viewWidth, int viewHeight);

// A folder deeper than two levels shows as its volume, "/.../" and its last folder; a shallower one in full with its
// trailing separator.
wxString LocationLabel(const wxString& folder);

} // namespace crv::render
