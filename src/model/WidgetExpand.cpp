#include "model/WidgetExpand.h"

#include "model/FieldPort.h"
#include "model/PageMapping.h"

#include <wx/dc.h>
#include <wx/string.h>

#include <GL/gl.h>
#include <algorithm>
#include <utility>

namespace {
// The place of v between the reference sides r1 and r2 (0 at r1, 1 at r2); 0 on a side of no size.
double RelativePlace(double v, double r1, double r2)
{
    return r1 == r2 ? 0.0 : (r1 - v) / (r1 - r2);
}

// The same place between the current sides c1 and c2.
float AbsolutePlace(double u, double c1, double c2)
{
    return static_cast<float>(c1 - u * (c1 - c2));
}

// The per cent of a size against the saved one, after "x: " or "  y: " with the spaces that line the columns up.
wxString ScalePercent(double current, double saved)
{
    const double percent = saved == 0.0 ? 0.0 : current / saved * 100.0;
    const char* pad = percent < 10.0 ? "  " : percent < 100.0 ? " " : "";
    return pad + wxString::Format("%4.2f%%", percent);
}
} // namespace

void WidgetExpand::CopyBounds(const WidgetExpand& other)
{
    first = other.first;
    second = other.second;
}

void WidgetExpand::SaveCorners()
{
    savedFirst = first;
    savedSecond = second;
}

bool WidgetExpand::Overlaps(WidgetExpand& other)
{
    NormaliseCorners();
    other.NormaliseCorners();
    return !(
        other.second.x > first.x || second.x > other.first.x || second.y > other.first.y || other.second.y > first.y);
}

wxString WidgetExpand::GetScaleText() const
{
    return "x: " + ScalePercent(double(first.x) - second.x, double(savedFirst.x) - savedSecond.x)
        + "  y: " + ScalePercent(double(first.y) - second.y, double(savedFirst.y) - savedSecond.y);
}

int WidgetExpand::Drag(const VECTOR3& point, int corner, const std::vector<VECTOR3*>* points, bool fromSaved)
{
    const VECTOR3 refFirst = fromSaved ? savedFirst : first;
    const VECTOR3 refSecond = fromSaved ? savedSecond : second;
    std::vector<std::pair<double, double>> places;
    if (points) {
        places.reserve(points->size());
        for (const VECTOR3* p : *points)
            places.emplace_back(
                RelativePlace(p->x, refFirst.x, refSecond.x), RelativePlace(p->y, refFirst.y, refSecond.y));
    }
    switch (corner) {
    case CORNER_FIRST:
        first.x = point.x;
        first.y = point.y;
        break;
    // 906 is drawn at (x1, y2) and 908 at (x2, y1), so those are the coordinates they take.
    case CORNER_906:
        first.x = point.x;
        second.y = point.y;
        break;
    case CORNER_SECOND:
        second.x = point.x;
        second.y = point.y;
        break;
    case CORNER_908:
        second.x = point.x;
        first.y = point.y;
        break;
    default:
        break;
    }
    for (size_t i = 0; i < places.size(); ++i) {
        VECTOR3* p = (*points)[i];
        p->x = AbsolutePlace(places[i].first, first.x, second.x);
        p->y = AbsolutePlace(places[i].second, first.y, second.y);
    }
    return 0;
}

void WidgetExpand::Draw(int mode) const
{
    if (!crv::ports::Field().DrawExpandHandle(*this, mode))
        DrawPlain(mode);
}

void WidgetExpand::DrawPlain(int mode) const
{
    const VECTOR3 corners[4] = { first, VECTOR3(first.x, second.y, 0.0f), second, VECTOR3(second.x, first.y, 0.0f) };
    for (int i = 0; i < 4; ++i) {
        glPushName(CORNER_FIRST + i);
        glPushMatrix();
        glTranslatef(corners[i].x, corners[i].y, 0.0f);
        crv::ports::Field().DrawYellowMarble(corners[i]);
        glPopMatrix();
        glPopName();
    }
    if (mode == GL_RENDER) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0x0F0F);
        glBegin(GL_LINE_LOOP);
        for (const VECTOR3& c : corners)
            glVertex3f(c.x, c.y, 0.0f);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
}

void WidgetExpand::SetFirstCorner(float x, float y)
{
    first = VECTOR3(x, y, 0.0f);
}

void WidgetExpand::SetSecondCorner(float x, float y)
{
    second = VECTOR3(x, y, 0.0f);
}

void WidgetExpand::NormaliseCorners()
{
    const VECTOR3 a = first;
    const VECTOR3 b = second;
    first = VECTOR3(std::max(a.x, b.x), std::max(a.y, b.y), 0.0f);
    second = VECTOR3(std::min(a.x, b.x), std::min(a.y, b.y), 0.0f);
}

VECTOR3 WidgetExpand::GetCentre() const
{
    return VECTOR3((first.x + second.x) * 0.5f, (first.y + second.y) * 0.5f, 0.0f);
}

void WidgetExpand::prv_Corners(VECTOR3 (&corners)[4]) const
{
    corners[0] = first;
    corners[1] = VECTOR3(first.x, second.y, 0.0f);
    corners[2] = second;
    corners[3] = VECTOR3(second.x, first.y, 0.0f);
}

namespace {
// The side of a corner square, in field units.
constexpr float kPageHandle = 0.4f;
} // namespace

void WidgetExpand::DrawOnPage(wxDC& dc, const crv::PageMapping& page) const
{
    VECTOR3 corners[4];
    prv_Corners(corners);
    const wxPoint a = page.FieldToPagePoint(first.x, first.y);
    const wxPoint b = page.FieldToPagePoint(second.x, second.y);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    wxPen outline(wxColour(40, 40, 40), 2, wxPENSTYLE_SHORT_DASH);
    dc.SetPen(outline);
    dc.DrawRectangle(wxRect(a, b));
    const wxPoint half = page.FieldToPagePoint(kPageHandle * 0.5f, 0.0f) - page.FieldToPagePoint(0.0f, 0.0f);
    const int side = 2 * half.x;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 220, 0)));
    for (const VECTOR3& c : corners) {
        const wxPoint p = page.FieldToPagePoint(c.x, c.y);
        dc.DrawRectangle(p.x - half.x, p.y - half.x, side, side);
    }
}

bool WidgetExpand::HitTestOnPage(int px, int py, int& handle, const crv::PageMapping& page) const
{
    VECTOR3 corners[4];
    prv_Corners(corners);
    const wxSize size = page.FieldToScreenSize(kPageHandle, kPageHandle);
    for (int i = 0; i < 4; ++i) {
        const wxPoint p = page.FieldToScreenPoint(corners[i].x, corners[i].y);
        const wxRect square(p.x - size.x / 2, p.y - size.y / 2, size.x, size.y);
        if (square.Contains(px, py)) {
            handle = CORNER_FIRST + i;
            return true;
        }
    }
    handle = 0;
    return false;
}
