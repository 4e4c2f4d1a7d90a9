#include "foundation/CircleStamps.h"

#include "support/TestEnvironment.h"
#include "support/WindowPixels.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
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

using Circles = std::function<void(wxDC&, const std::vector<wxPoint>&)>;

// The page with its circles drawn over it.
void Draw(wxDC& dc, const Page& page, const wxPen& pen, const std::vector<wxPoint>& centres, const Circles& circles,
    const wxRegion* clip)
{
    dc.SetDeviceOrigin(0, 0);
    dc.SetUserScale(1.0, 1.0);
    dc.DestroyClippingRegion();
    if (clip)
        dc.SetDeviceClippingRegion(*clip);
    dc.SetDeviceOrigin(page.origin.x, page.origin.y);
    dc.SetUserScale(page.scale, page.scale);
    Underlay(dc);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(pen);
    circles(dc, centres);
}

// The pixels of the page after the circles were drawn, each pass over the same picture.
std::vector<unsigned char> Paint(const Page& page, const wxPen& pen, const std::vector<wxPoint>& centres, int passes,
    const Circles& circles, const wxRect* clip = nullptr)
{
    wxBitmap bitmap(kWidth, kHeight, 24);
    const wxRegion region = clip ? wxRegion(*clip) : wxRegion();
    {
        wxMemoryDC dc(bitmap);
        for (int pass = 0; pass < passes; ++pass)
            Draw(dc, page, pen, centres, circles, clip ? &region : nullptr);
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

namespace {

// A window on the display painting the page in its paint handler, as the page view does.
class PageWindow {
public:
    PageWindow()
        : m_frame(new wxFrame(nullptr, wxID_ANY, "Circles"))
        , m_window(new wxWindow(m_frame, wxID_ANY))
    {
        m_window->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_window->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(m_window);
            ++m_paints;
            Draw(dc, page, pen, centres, circles, clip ? &*clip : nullptr);
        });
        m_frame->SetClientSize(kWidth, kHeight);
        m_frame->Show();
        crvtest::RunEventsUntil([this] {
            return m_window->IsShownOnScreen() && m_window->GetClientSize() == wxSize(kWidth, kHeight) && m_paints > 0;
        });
        m_kept = crvtest::KeepOffScreen(*m_window);
    }
    ~PageWindow() { m_frame->Destroy(); }
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    std::string Shown(const Circles& with)
    {
        circles = with;
        const int before = m_paints;
        if (!m_kept)
            return {};
        m_window->Refresh(false);
        if (!crvtest::RunEventsUntil([&] { return m_paints > before; }))
            return {};
        return crvtest::ShownPixels(*m_window);
    }

    Page page { 1.0, { 0, 0 } };
    wxPen pen;
    std::vector<wxPoint> centres;
    std::optional<wxRegion> clip;
    Circles circles = kDirect;

private:
    wxFrame* m_frame;
    wxWindow* m_window;
    int m_paints = 0;
    bool m_kept = false;
};

std::size_t Differing(const std::string& a, const std::string& b)
{
    return Differing(std::vector<unsigned char>(a.begin(), a.end()), std::vector<unsigned char>(b.begin(), b.end()));
}

} // namespace

wxRegion TwoRectangles()
{
    wxRegion region(wxRect(20, 20, 150, 120));
    region.Union(wxRect(200, 90, 180, 190));
    return region;
}

// The centres whose circles lie well inside the region.
std::vector<wxPoint> InsideOf(const wxRegion& region, const Page& page, const std::vector<wxPoint>& centres)
{
    std::vector<wxPoint> inside;
    const int reach = static_cast<int>(40 * page.scale) + 4;
    for (const wxPoint& c : centres) {
        const wxPoint at = page.origin + c * page.scale;
        if (region.Contains(wxRect(at.x - reach, at.y - reach, 2 * reach, 2 * reach)) == wxInRegion)
            inside.push_back(c);
    }
    return inside;
}

// On the display the circles are the very pixels the display strokes: apart, touching, piled many deep on one
// spot, and cut by a clip; the same page painted again copies what the first paint laid out.
TEST(CircleStampsOnDisplay, CopiesAreThePixelsTheDisplayDraws)
{
    struct Case {
        const char* what;
        double scale;
        wxPoint origin;
        int penWidth;
        int step;
        std::optional<wxRegion> clip;
        int piled;
        // Only the circles well inside the clip; stroked, not laid out (too many on one pixel).
        bool inside = false, stroked = false;
    };
    const Case cases[] = {
        { "a whole field on the page", 0.1373, { 31, 17 }, 5, 80, {}, 0 },
        { "an odd pen at an awkward zoom, clipped", 0.3219, { 200, 160 }, 3, 83, wxRect(37, 21, 301, 187), 0 },
        { "rings overlapping a few deep", 0.2711, { 40, 30 }, 5, 23, {}, 0 },
        { "half pixels, clipped", 0.5, { 150, 120 }, 5, 80, wxRect(60, 50, 200, 170), 0 },
        { "cut by two rectangles", 0.3219, { 200, 160 }, 5, 83, TwoRectangles(), 0 },
        { "inside two rectangles", 0.3219, { 200, 160 }, 5, 83, TwoRectangles(), 0, true, false },
        { "an even pen, one unit a pixel", 1.0, { 210, 150 }, 2, 57, {}, 0 },
        { "many piled on one spot", 0.3219, { 200, 160 }, 5, 83, {}, 60, false, true },
    };
    PageWindow window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.page = Page { c.scale, c.origin };
        window.pen = wxPen(wxColour(255, 140, 0), c.penWidth);
        window.centres = Grid(window.page, c.step);
        window.centres.insert(window.centres.end(), c.piled, wxPoint(17, 9));
        window.clip = c.clip;
        if (c.inside)
            window.centres = InsideOf(*c.clip, window.page, window.centres);
        crv::misc::CircleStamps stamps;
        const Circles stamped = [&stamps](wxDC& dc, const std::vector<wxPoint>& at) { stamps.DrawCircles(dc, at, 28); };
        const std::string expected = window.Shown(kDirect);
        // The page's white shows: the window was painted and read.
        ASSERT_NE(expected.find(std::string(3, '\xff')), std::string::npos);
        EXPECT_EQ(0u, Differing(expected, window.Shown(stamped)));
        EXPECT_FALSE(stamps.ReusedLastTime());
        EXPECT_EQ(0u, Differing(expected, window.Shown(stamped)));
        EXPECT_EQ(!c.stroked, stamps.ReusedLastTime());
    }
}

// Whatever changes what the circles look like or where they fall shows at the next paint: a circle moved by one
// unit or left out, another pen, a scroll by one pixel, a zoom, another clip; going back shows the first again.
TEST(CircleStampsOnDisplay, AChangeShowsAtTheNextPaint)
{
    PageWindow window;
    window.page = Page { 0.2711, { 40, 30 } };
    window.pen = wxPen(wxColour(255, 140, 0), 5);
    window.centres = Grid(window.page, 80);
    crv::misc::CircleStamps stamps;
    const Circles stamped = [&stamps](wxDC& dc, const std::vector<wxPoint>& at) { stamps.DrawCircles(dc, at, 28); };
    const std::string first = window.Shown(stamped);
    ASSERT_NE(first.find(std::string(3, '\xff')), std::string::npos);
    ASSERT_EQ(0u, Differing(window.Shown(kDirect), first));

    // A circle well inside the window.
    const auto inside = std::find_if(window.centres.begin(), window.centres.end(), [&](const wxPoint& c) {
        return wxRect(60, 60, kWidth - 120, kHeight - 120).Contains(window.page.origin + c * window.page.scale);
    }) - window.centres.begin();
    ASSERT_LT(static_cast<std::size_t>(inside), window.centres.size());
    const std::vector<std::function<void()>> changes {
        [&] { window.centres[inside].x += 1; },
        [&] { window.centres.erase(window.centres.begin() + inside); },
        [&] { window.pen = wxPen(wxColour(0, 0, 255), 5); },
        [&] { window.page.origin.x += 1; },
        [&] { window.page.scale = 0.3; },
        [&] { window.clip = wxRegion(wxRect(50, 40, 200, 150)); },
    };
    const auto centres = window.centres;
    const wxPen pen = window.pen;
    const Page page = window.page;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        const std::string changed = window.Shown(stamped);
        EXPECT_FALSE(stamps.ReusedLastTime());
        EXPECT_TRUE(first != changed);
        EXPECT_EQ(0u, Differing(window.Shown(kDirect), changed));
        window.centres = centres;
        window.pen = pen;
        window.page = page;
        window.clip.reset();
        EXPECT_EQ(0u, Differing(first, window.Shown(stamped)));
    }
}
