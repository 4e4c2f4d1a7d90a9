// The strip's drawing layers on a memory bitmap: what lands on which pixel.

#include "timeline/TimelineDrawing.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

class Canvas {
public:
    Canvas(int w = 400, int h = 220)
        : m_bitmap(w, h, 24)
    {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
        m_dc.SetPen(*wxBLACK_PEN);
        m_dc.SetFont(wxFontInfo(wxSize(0, 10)).Family(wxFONTFAMILY_SWISS).Bold());
    }
    wxDC& dc() { return m_dc; }
    wxImage Image()
    {
        m_dc.SelectObject(wxNullBitmap);
        return m_bitmap.ConvertToImage();
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool ColumnHasDark(const wxImage& image, int x, int y0, int y1)
{
    for (int y = y0; y <= y1; ++y)
        if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100)
            return true;
    return false;
}

TimelineDrawing::Flag MakeFlag(int x, bool isSet, bool last, int nextX = 0)
{
    TimelineDrawing::Flag flag;
    flag.x = x;
    flag.isSet = isSet;
    flag.label = isSet ? "1" : "A";
    flag.colour = TimelineDrawing::FlagColour(isSet, false, false);
    flag.last = last;
    flag.nextX = nextX;
    flag.counts = 8;
    return flag;
}

TEST(TimelineDrawing, FlagsAreFilledInTheirColoursInsideTheirHitRectangles)
{
    struct Case {
        bool isSet;
        bool rehearsal;
        bool greyed;
        wxColour expected;
        int top;
    };
    const Case cases[] = {
        { true, false, false, wxColour(179, 0, 0), 14 },
        { true, true, false, wxColour(0, 122, 0), 14 },
        { false, false, false, wxColour(46, 46, 255), 16 },
        { true, true, true, wxColour(97, 97, 97), 14 },
    };
    for (const Case& c : cases) {
        Canvas canvas;
        TimelineDrawing::Flag flag = MakeFlag(50, c.isSet, true);
        flag.label = "";
        flag.colour = TimelineDrawing::FlagColour(c.isSet, c.rehearsal, c.greyed);
        TimelineDrawing::DrawSetFlag(canvas.dc(), flag);
        const wxImage image = canvas.Image();
        const wxRect rect = TimelineDrawing::GetFlagRect(c.isSet, 50, 0);
        EXPECT_EQ(rect, wxRect(50, c.top, 24, 11));
        EXPECT_EQ(At(image, 60, c.top + 5), c.expected) << c.isSet << c.rehearsal << c.greyed;
        EXPECT_EQ(At(image, 60, c.top - 1), *wxWHITE);
        EXPECT_EQ(At(image, 75, c.top + 5), *wxWHITE);
    }
}

TEST(TimelineDrawing, SetsDrawLinesFlagsAndCountLabelsButSkipInvisibleFlags)
{
    Canvas canvas;
    std::vector<TimelineDrawing::Flag> flags
        = { MakeFlag(-60, true, false, 20), MakeFlag(20, true, false, 180), MakeFlag(180, false, true) };
    TimelineDrawing::DrawSets(canvas.dc(), flags, 0.5, 100, 400, wxNullBitmap);
    const wxImage image = canvas.Image();
    // The staff line of a visible flag runs from y 16 to the height.
    EXPECT_TRUE(ColumnHasDark(image, 20, 30, 99));
    EXPECT_TRUE(ColumnHasDark(image, 180, 30, 99));
    EXPECT_EQ(At(image, 30, 18), wxColour(179, 0, 0));
    EXPECT_EQ(At(image, 190, 20), wxColour(46, 46, 255));
    // The counts "8" of the first visible subset sit half-way between its flag and the next one.
    bool label = false;
    for (int x = 95; x < 110; ++x)
        label = label || ColumnHasDark(image, x, 24, 34);
    EXPECT_TRUE(label);
    // Nothing of the flag left of -30 (its counts label would fall at x -23 ... near 0 on the left).
    for (int x = 0; x < 5; ++x)
        EXPECT_FALSE(ColumnHasDark(image, x, 24, 34));
    // The last flag has no count label right of it.
    for (int x = 210; x < 300; ++x)
        EXPECT_FALSE(ColumnHasDark(image, x, 24, 34));
}

TEST(TimelineDrawing, CountTicksOnlyFromZoomPointTwo)
{
    for (const double zoom : { 0.19, 0.2 }) {
        Canvas canvas;
        TimelineDrawing::DrawCountTicks(canvas.dc(), zoom, { 30, 50, 600 }, 120, 400);
        const wxImage image = canvas.Image();
        const bool drawn = zoom >= 0.2;
        EXPECT_EQ(ColumnHasDark(image, 30, 27, 31), drawn) << zoom;
        EXPECT_EQ(ColumnHasDark(image, 50, 83, 86), drawn) << zoom;
        EXPECT_EQ(ColumnHasDark(image, 50, 101, 104), drawn) << zoom;
        EXPECT_FALSE(ColumnHasDark(image, 40, 27, 31));
    }
}

TEST(TimelineDrawing, PositionMarkerIsATriangleCentredOnTheCount)
{
    Canvas canvas;
    TimelineDrawing::DrawPositionMarker(canvas.dc(), 95);
    const wxImage image = canvas.Image();
    EXPECT_EQ(At(image, 100, 31), *wxBLACK);
    EXPECT_EQ(At(image, 97, 32), *wxBLACK);
    EXPECT_EQ(At(image, 100, 23), *wxWHITE);
    EXPECT_EQ(At(image, 100, 35), *wxWHITE);
    EXPECT_EQ(At(image, 93, 31), *wxWHITE);
}

TEST(TimelineDrawing, RulerSpacingAndLabels)
{
    const std::pair<double, int> spacing[]
        = { { 0.3, 5 }, { 0.12, 5 }, { 0.06, 10 }, { 0.03, 30 }, { 0.02, 60 }, { 0.008, 300 } };
    for (const auto& [zoom, seconds] : spacing)
        EXPECT_EQ(TimelineDrawing::RulerLabelSpacing(zoom), seconds) << zoom;
    const std::pair<int, const char*> labels[]
        = { { 0, ":00" }, { 5, ":05" }, { 30, ":30" }, { 60, "1:00" }, { 65, "1:05" }, { 135, "2:15" } };
    for (const auto& [s, text] : labels)
        EXPECT_EQ(TimelineDrawing::RulerLabel(s), text) << s;
}

TEST(TimelineDrawing, RulerTicksFollowTheZoom)
{
    // Zoom 0.5: one second is 20 pixels; time 0 at x 25.
    {
        Canvas canvas;
        TimelineDrawing::DrawTimeRuler(canvas.dc(), 0.5, 25, 400);
        const wxImage image = canvas.Image();
        EXPECT_TRUE(ColumnHasDark(image, 25, 6, 8)) << "long tick at :00";
        EXPECT_TRUE(ColumnHasDark(image, 45, 0, 4)) << "short tick each second";
        EXPECT_FALSE(ColumnHasDark(image, 45, 6, 8));
        EXPECT_TRUE(ColumnHasDark(image, 125, 6, 8)) << "long tick at :05";
    }
    // Zoom 0.12: labels every 5 seconds, no short ticks.
    {
        Canvas canvas;
        TimelineDrawing::DrawTimeRuler(canvas.dc(), 0.12, 25, 400);
        const wxImage image = canvas.Image();
        const int oneSecond = 25 + static_cast<int>(1 * 40.0f * 0.12f);
        EXPECT_FALSE(ColumnHasDark(image, oneSecond, 0, 5));
        EXPECT_TRUE(ColumnHasDark(image, 25 + static_cast<int>(5 * 40.0f * 0.12f), 6, 8));
    }
}

TEST(TimelineDrawing, MusicBarShowsTheFadeOnlyWhereTheMusicPlays)
{
    wxBitmap fade(400, 8, 24);
    {
        wxMemoryDC dc(fade);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
    }
    Canvas canvas;
    const wxRect bar = TimelineDrawing::DrawMusicBar(canvas.dc(), 40, 140, &fade);
    const wxImage image = canvas.Image();
    EXPECT_EQ(bar, wxRect(40, 7, 100, 8));
    EXPECT_EQ(At(image, 80, 10), *wxBLUE);
    EXPECT_EQ(At(image, 30, 10), *wxWHITE);
    EXPECT_EQ(At(image, 150, 10), *wxWHITE);
}

TEST(TimelineDrawing, EventFlagColours)
{
    // Three of five selected share it: f just below 0.4 gives 101; all five the deep colour.
    EXPECT_EQ(TimelineDrawing::EventFlagColour(3, 5, 1706), wxColour(255, 101, 101));
    EXPECT_EQ(TimelineDrawing::EventFlagColour(5, 5, 1706), wxColour(238, 67, 17));
    // Nothing selected: every type keeps a colour of its own instead of all going white.
    std::vector<wxColour> seen;
    for (const int code : { 1700, 1701, 1702, 1704, 1705, 1706, 1707, 1708 }) {
        const wxColour colour = TimelineDrawing::EventFlagColour(2, 0, code);
        EXPECT_NE(colour, *wxWHITE) << code;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), colour), 0) << code;
        seen.push_back(colour);
    }
}

TEST(TimelineDrawing, EventFlagIsAPennantOnAStaff)
{
    Canvas canvas;
    canvas.dc().SetBrush(*wxRED_BRUSH);
    TimelineDrawing::DrawEventFlag(canvas.dc(), wxRect(100, 74, 20, 10));
    const wxImage image = canvas.Image();
    EXPECT_EQ(At(image, 110, 77), *wxRED);
    // Below the pennant only the staff at the left edge.
    EXPECT_EQ(At(image, 110, 83), *wxWHITE);
    EXPECT_TRUE(ColumnHasDark(image, 100, 82, 84));
}

} // namespace
