#include "field/FieldFormHooks.h"

#include "field/FieldHooks.h"
#include "field/Gui.h"
#include "forms/WidgetExpand.h"

namespace crv {

VECTOR3 FieldFormHooks::SnapToGrid(const VECTOR3& p)
{
    return Gui::GetInstance()->SnapToGrid(p);
}

float FieldFormHooks::GetMinorGridSpacing(int axis)
{
    return Gui::GetInstance()->GetMinorGridSpacing(axis);
}

float FieldFormHooks::GetRotateHandleLength()
{
    FieldHooks& hooks = FieldHooks::Get();
    if (!hooks.HasCamera())
        return 0.75f;
    const int mode = hooks.GetViewMode();
    if (mode == 702 || mode == 703)
        return hooks.GetOrthoZoom() * 65.0f * 0.75f;
    return 0.75f * (hooks.GetZoom() * 0.1f);
}

void FieldFormHooks::DrawDot()
{
    Gui::GetInstance()->DrawDot();
}

void FieldFormHooks::DrawYellowMarble(const VECTOR3& p)
{
    Gui::GetInstance()->DrawYellowMarble(p);
}

void FieldFormHooks::DrawRedMarble(const VECTOR3& p)
{
    Gui::GetInstance()->DrawRedMarble(p);
}

void FieldFormHooks::DrawExpandHandle(const WidgetExpand& handle, int mode)
{
    if (FieldHooks::Get().IsKeyDown('A'))
        return;
    Gui* gui = Gui::GetInstance();
    const VECTOR3 a = handle.GetFirstCorner();
    const VECTOR3 b = handle.GetSecondCorner();
    const float corners[4][2] = { { a.x, a.y }, { a.x, b.y }, { b.x, b.y }, { b.x, a.y } };
    glPushName(905);
    for (int i = 0; i < 4; ++i) {
        glLoadName(static_cast<GLuint>(905 + i));
        glPushMatrix();
        glTranslatef(corners[i][0], corners[i][1], 0.0f);
        gui->DrawOrangeMarble(VECTOR3(corners[i][0], corners[i][1], 0.0f));
        glPopMatrix();
    }
    glPopName();
    if (mode == RENDER_MODE_DRAW) {
        glLineWidth(2.0f);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(5, 0x5555);
        glBegin(GL_LINE_LOOP);
        glVertex3f(b.x, b.y, 0.0f);
        glVertex3f(a.x, b.y, 0.0f);
        glVertex3f(a.x, a.y, 0.0f);
        glVertex3f(b.x, a.y, 0.0f);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
}

bool FieldFormHooks::IsControlAloneDown()
{
    return FieldHooks::Get().IsControlAloneDown();
}

void RegisterFieldFormHooks()
{
    static FieldFormHooks hooks;
    FormHooks::Register(&hooks);
}

} // namespace crv
