#pragma once
// Many circles of one pen and radius drawn on a device context, as fast as copies of small images.
//
// Stroking a small circle costs the toolkit far more than copying its pixels. On a context that paints into an
// image in memory or onto the display, the circle drawn at a given sub-pixel offset of its centre is kept as an
// image of its pixels and later circles at that same offset are copies of it: the pixels are those the context
// itself draws, because the kept image was drawn by it and is laid over the page with the same arithmetic it
// blends a stroke with. Circles wholly outside the clip are skipped. In memory each circle is laid over the page
// in turn, and those the clip cuts are drawn as usual (there a cut stroke's pixels are not quite the whole one's).
// On the display, all the circles of a call are laid out as a few images of the display's, the n-th circle to
// come on a pixel in the n-th image, with only its pixels inside the clip (the display leaves those of a cut stroke
// as they are without the clip). A call with the same circles at the same places under the same clip is then a
// few copy requests; any change lays them out afresh. Every circle on any other context (printer, PDF, a rotated
// page) is drawn as usual.

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace crv::misc {

class CircleStamps {
public:
    CircleStamps();
    ~CircleStamps();
    CircleStamps(const CircleStamps&) = delete;
    CircleStamps& operator=(const CircleStamps&) = delete;

    // Draws each circle as dc.DrawCircle(centre, radius) would, with the context's current pen and brush. A circle
    // is kept once it has been seen at the same offset in an earlier call, so a page painted again is fast while a
    // moving one costs no more than drawing.
    void DrawCircles(wxDC& dc, const std::vector<wxPoint>& centres, int radius);

    // Kept images, and how many circles were copies in the last call (for tests and measurements).
    std::size_t KeptImages() const;
    std::size_t CopiedLastTime() const;
    // Whether the last call on the display copied the circles laid out for an earlier one (nothing had changed).
    bool ReusedLastTime() const;

    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace crv::misc
