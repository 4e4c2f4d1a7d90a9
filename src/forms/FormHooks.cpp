#include "forms/FormHooks.h"

#include "forms/WidgetExpand.h"

#include <GL/gl.h>

namespace crv {

namespace {
FormHooks g_defaults;
FormHooks* g_current = &g_defaults;

void DrawSquare(float half)
{
    glBegin(GL_QUADS);
    glVertex3f(-half, -half, 0.0f);
    glVertex3f(half, -half, 0.0f);
    glVertex3f(half, half, 0.0f);
    glVertex3f(-half, half, 0.0f);
    glEnd();
}
} // namespace

void FormHooks::DrawDot()
{
    DrawSquare(0.05f);
}

void FormHooks::DrawYellowMarble(const VECTOR3& /*p*/)
{
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    DrawSquare(0.046875f);
}

void FormHooks::DrawRedMarble(const VECTOR3& /*p*/)
{
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    DrawSquare(0.046875f);
}

void FormHooks::DrawExpandHandle(const WidgetExpand& handle, int mode)
{
    handle.DrawPlain(mode);
}

FormHooks& FormHooks::Get()
{
    return *g_current;
}

void FormHooks::Register(FormHooks* hooks)
{
    g_current = hooks ? hooks : &g_defaults;
}

} // namespace crv
