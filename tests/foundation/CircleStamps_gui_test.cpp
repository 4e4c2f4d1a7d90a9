#include "foundation/CircleStamps.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 420, kHeight = 300;

// A page like the page view's: user units scaled and shifted onto the bitmap, a few shapes already under the
// circles so that their blending shows.
struct Page {
    double scale;
    wxPoint origin;
};

void Underlay(wxDC& dc)
{
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(*wxBLACK, 3));
    dc.SetBrush(wxBrush(wxColour(40, 160, 220)));
    for (int i = 0; i < 12; ++i)
        dc.DrawCircle(wxPoint(37 * i * 10, 23 * i * 10), 20);
    dc.SetPen(wxPen(wxColour(90, 90, 90), 2));
    dc.DrawLine(0, 0, 4000, 2900);
}

// Centres a step apart, as performers standing in a block, over the page and a little past its edges.
std::vector<wxPoint> Grid(const Page& page, int step)
{
    std::vector<wxPoint> centres;
    const int left = static_cast<int>(-page.origin.x / page.scale) - step;
    const int top = static_cast<int>(-page.origin.y / page.scale) - step;
    for (int y = top; (y - top) * page.scale < kHeight + 2 * step * page.scale; y += step)
        for (int x = left; (x - left) * page.scale < kWidth + 2 * step * page.scale; x += step)
            centres.emplace_back(x, y);
    return centres;
}

// The pixels of the page after the circles were drawn, each pass over the same picture.
std::vector<unsigned char> Paint(const Page& page, const wxPen& pen, const std::vector<wxPoint>& centres, int passes,
    const std::function<void(wxDC&, const std::vector<wxPoint>&)>& circles, const wxRect* clip = nullptr)
{
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        for (int pass = 0; pass < passes; ++pass) {
            dc.SetDeviceOrigin(0, 0);
            dc.SetUserScale(1.0, 1.0);
            dc.DestroyClippingRegion();
            if (clip)
                dc.SetClippingRegion(*clip);
            dc.SetDeviceOrigin(page.origin.x, page.origin.y);
            dc.SetUserScale(page.scale, page.scale);
            Underlay(dc);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.SetPen(pen);
            circles(dc, centres);
        }
    }
    const wxImage image = bitmap.ConvertToImage();
    return std::vector<unsigned char>(image.GetData(), image.GetData() + 3 * kWidth * kHeight);
}

std::size_t Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

const auto kDirect = [](wxDC& dc, const std::vector<wxPoint>& centres) {
    for (const wxPoint& c : centres)
        dc.DrawCircle(c, 28);
};

} // namespace

// Circles copied from kept images are the very pixels the context strokes, at every scale and pen the page
// uses, and at least the third paint of the same page copies them.
TEST(CircleStamps, CopiesAreThePixelsTheContextDraws)
{
    struct Case {
        double scale;
        wxPoint origin;
        int penWidth;
        int step;
    };
    const Case cases[] = {
        { 0.1373, { 31, 17 }, 5, 80 }, // a whole field on the page
        { 0.5, { 150, 120 }, 5, 80 }, // half pixels: few offsets
        { 0.3219, { 200, 160 }, 3, 83 }, // an odd pen at an awkward zoom
        { 1.0, { 210, 150 }, 2, 57 }, // an even pen, one unit a pixel
        { 1.7, { 300, 220 }, 5, 61 }, // zoomed in: big rings, beyond the kept size for some
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " pen " << c.penWidth);
        const Page page { c.scale, c.origin };
        const wxPen pen(wxColour(255, 140, 0), c.penWidth);
        const std::vector<wxPoint> centres = Grid(page, c.step);
        crv::misc::CircleStamps stamps;
        const auto stamped = [&stamps](wxDC& dc, const std::vector<wxPoint>& at) { stamps.DrawCircles(dc, at, 28); };
        const auto expected = Paint(page, pen, centres, 1, kDirect);
        EXPECT_EQ(0u, Differing(expected, Paint(page, pen, centres, 1, stamped)));
        EXPECT_EQ(0u, Differing(expected, Paint(page, pen, centres, 3, stamped)));
        if (c.scale < 1.5)
            EXPECT_GT(stamps.CopiedLastTime(), centres.size() / 5);
    }
}

// A clip cutting through circles: those it cuts are drawn, those inside copied, and the picture is the same.
TEST(CircleStamps, ClippedPageIsTheSame)
{
    const Page page { 0.2711, { 40, 30 } };
    const wxPen pen(wxColour(255, 140, 0), 5);
    const std::vector<wxPoint> centres = Grid(page, 80);
    const wxRect clip(37, 21, 301, 187);
    crv::misc::CircleStamps stamps;
    const auto stamped = [&stamps](wxDC& dc, const std::vector<wxPoint>& at) { stamps.DrawCircles(dc, at, 28); };
    const auto expected = Paint(page, pen, centres, 1, kDirect, &clip);
    EXPECT_EQ(0u, Differing(expected, Paint(page, pen, centres, 3, stamped, &clip)));
    EXPECT_GT(stamps.CopiedLastTime(), 0u);
}

// Kept images belong to one pen and zoom: another colour or zoom draws afresh, never the old images.
TEST(CircleStamps, AnotherPenOrZoomIsNotCopiedFromTheOld)
{
    crv::misc::CircleStamps stamps;
    const auto stamped = [&stamps](wxDC& dc, const std::vector<wxPoint>& at) { stamps.DrawCircles(dc, at, 28); };
    const Page page { 0.5, { 150, 120 } };
    const std::vector<wxPoint> centres = Grid(page, 80);
    const wxPen orange(wxColour(255, 140, 0), 5);
    Paint(page, orange, centres, 3, stamped);
    ASSERT_GT(stamps.KeptImages(), 0u);

    const wxPen blue(wxColour(0, 0, 255), 5);
    EXPECT_EQ(0u, Differing(Paint(page, blue, centres, 1, kDirect), Paint(page, blue, centres, 1, stamped)));
    const Page zoomed { 0.75, { 150, 120 } };
    EXPECT_EQ(0u, Differing(Paint(zoomed, blue, centres, 1, kDirect), Paint(zoomed, blue, centres, 1, stamped)));
    const wxPen wider(wxColour(0, 0, 255), 9);
    EXPECT_EQ(0u, Differing(Paint(zoomed, wider, centres, 1, kDirect), Paint(zoomed, wider, centres, 1, stamped)));
}
