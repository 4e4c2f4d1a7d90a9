#include "model/WidgetRotate.h"

#include "foundation/VectorFunctions.h"
#include "model/FieldPort.h"
#include "model/PageMapping.h"
#include "model/ViewsPort.h"

#include <wx/dc.h>

#include <GL/gl.h>
#include <cmath>

namespace {
int g_carryingPoints = 0;
} // namespace

WidgetRotate::CarryPoints::CarryPoints()
{
    ++g_carryingPoints;
}

WidgetRotate::CarryPoints::~CarryPoints()
{
    --g_carryingPoints;
}

WidgetRotate::WidgetRotate(double a)
    : angle(a)
{
    prv_PlaceHandle();
}

void WidgetRotate::SetCenter(const VECTOR2& c)
{
    center = c;
    prv_PlaceHandle();
}

double WidgetRotate::SetAngle(double degrees)
{
    const double change = degrees - angle;
    angle = degrees;
    prv_PlaceHandle();
    return change;
}

wxString WidgetRotate::GetAngleText() const
{
    return wxString::Format("Rotate: %4.2f", angle);
}

double WidgetRotate::Drag(const VECTOR3& point, int handle, const std::vector<VECTOR3*>* points)
{
    if (handle == NAME_CENTER) {
        const VECTOR2 offset = VECTOR2(point) - center;
        if (points && (g_carryingPoints > 0 || !crv::ports::Views().IsControlAloneDown())) {
            for (VECTOR3* p : *points) {
                p->x += offset.x;
                p->y += offset.y;
            }
        }
        SetCenter(VECTOR2(point));
        return 0.0;
    }
    double target = VectorAngle(VECTOR2(point) - center) + 90.0;
    if (crv::ports::Views().IsControlAloneDown())
        target = std::round(target / 45.0) * 45.0;
    const double change = target - angle;
    if (points) {
        for (VECTOR3* p : *points) {
            const VECTOR2 turned = VectorRotate(VECTOR2(*p) - center, change) + center;
            p->x = turned.x;
            p->y = turned.y;
        }
    }
    SetAngle(target);
    return change;
}

void WidgetRotate::RotatePointsBy(double degrees, const std::vector<VECTOR3*>* points)
{
    if (points) {
        for (VECTOR3* p : *points) {
            const VECTOR2 turned = VectorRotate(VECTOR2(*p) - center, degrees) + center;
            p->x = turned.x;
            p->y = turned.y;
        }
    }
    SetAngle(angle + degrees);
}

void WidgetRotate::Mirror(int axis, const VECTOR3* mirrorCentre)
{
    const VECTOR2 c = mirrorCentre ? VECTOR2(*mirrorCentre) : center;
    if (axis == 0) {
        center.x = 2.0f * c.x - center.x;
        handlePoint.x = 2.0f * c.x - handlePoint.x;
        SetAngle(360.0 - angle);
    } else {
        center.y = 2.0f * c.y - center.y;
        handlePoint.y = 2.0f * c.y - handlePoint.y;
        SetAngle(angle <= 180.0 ? 180.0 - angle : 540.0 - angle);
    }
}

void WidgetRotate::Draw(int mode, bool showHandle)
{
    if (showHandle)
        prv_PlaceHandle();
    if (!crv::ports::Field().DrawRotateHandle(*this, mode, showHandle))
        DrawPlain(mode, showHandle);
}

void WidgetRotate::DrawPlain(int mode, bool showHandle) const
{
    glPushName(NAME_CENTER);
    glPushMatrix();
    glTranslatef(center.x, center.y, 0.0f);
    crv::ports::Field().DrawYellowMarble(VECTOR3(center.x, center.y, 0.0f));
    glPopMatrix();
    if (showHandle) {
        glLoadName(NAME_HANDLE);
        glPushMatrix();
        glTranslatef(handlePoint.x, handlePoint.y, 0.0f);
        crv::ports::Field().DrawRedMarble(VECTOR3(handlePoint.x, handlePoint.y, 0.0f));
        glPopMatrix();
        if (mode == GL_RENDER) {
            glBegin(GL_LINES);
            glVertex3f(center.x, center.y, 0.0f);
            glVertex3f(handlePoint.x, handlePoint.y, 0.0f);
            glEnd();
        }
    }
    glPopName();
}

VECTOR2 WidgetRotate::prv_HandleAt(float length) const
{
    // The handle point lies a quarter turn behind the angle, so angle 0 puts it straight below the centre.
    return center + VectorRotate(VECTOR2(length, 0.0f), angle - 90.0);
}

void WidgetRotate::prv_PlaceHandle()
{
    handlePoint = prv_HandleAt(crv::ports::Field().GetRotateHandleLength());
}

namespace {
// The radius of a marble on the page, in field units.
constexpr float kPageMarble = 0.2f;
} // namespace

void WidgetRotate::DrawOnPage(wxDC& dc, const crv::PageMapping& page, bool second) const
{
    const wxPoint c = page.FieldToPagePoint(center.x, center.y);
    const int r = page.FieldToPagePoint(kPageMarble, 0.0f).x - page.FieldToPagePoint(0.0f, 0.0f).x;
    dc.SetPen(*wxBLACK_PEN);
    if (second) {
        const wxPoint h = page.FieldToPagePoint(handlePoint.x, handlePoint.y);
        dc.DrawLine(c, h);
        dc.SetBrush(wxBrush(wxColour(220, 30, 30)));
        dc.DrawCircle(h, r);
    }
    dc.SetBrush(wxBrush(wxColour(255, 220, 0)));
    dc.DrawCircle(c, r);
}

bool WidgetRotate::HitTestOnPage(int px, int py, int& handle, const crv::PageMapping& page, bool second) const
{
    const wxSize size = page.FieldToScreenSize(2.0f * kPageMarble, 2.0f * kPageMarble);
    const auto hit = [&](const VECTOR2& at) {
        const wxPoint p = page.FieldToScreenPoint(at.x, at.y);
        return wxRect(p.x - size.x / 2, p.y - size.y / 2, size.x, size.y).Contains(px, py);
    };
    handle = 0;
    if (hit(center))
        handle = NAME_CENTER;
    else if (second && hit(handlePoint))
        handle = NAME_HANDLE;
    return handle != 0;
}
