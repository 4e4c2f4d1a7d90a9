#include "model/FieldPort.h"

#include <GL/gl.h>

namespace crv::ports {

namespace {

void DrawSquare(float half)
{
    glBegin(GL_QUADS);
    glVertex3f(-half, -half, 0.0f);
    glVertex3f(half, -half, 0.0f);
    glVertex3f(half, half, 0.0f);
    glVertex3f(-half, half, 0.0f);
    glEnd();
}

void DrawColouredSquare(float r, float g, float b)
{
    glColor4f(r, g, b, 1.0f);
    DrawSquare(0.046875f);
}

} // namespace

FieldPort::FieldPort()
    : SnapToGrid("Field.SnapToGrid", [](const VECTOR3& p) { return p; })
    , GetMinorGridSpacing("Field.GetMinorGridSpacing", [](int) { return 1.875f; })
    , GetRotateHandleLength("Field.GetRotateHandleLength", [] { return 1.0f; })
    , DrawDot("Field.DrawDot", [] { DrawSquare(0.05f); })
    , DrawYellowMarble("Field.DrawYellowMarble", [](const VECTOR3&) { DrawColouredSquare(1.0f, 1.0f, 0.0f); })
    , DrawRedMarble("Field.DrawRedMarble", [](const VECTOR3&) { DrawColouredSquare(1.0f, 0.0f, 0.0f); })
    , DrawExpandHandle("Field.DrawExpandHandle")
    , DrawRotateHandle("Field.DrawRotateHandle")
    , CreateSkyboxTextures("Field.CreateSkyboxTextures")
    , CreateField("Field.CreateField")
    , CreateGrid("Field.CreateGrid")
    , GetBullPenPlaceName("Field.GetBullPenPlaceName")
    , RemoveFromBullPen("Field.RemoveFromBullPen")
    , ArrangeBullPen("Field.ArrangeBullPen")
    , GetCanvasDrawOrigin("Field.GetCanvasDrawOrigin", [](int& ox, int& oy) { ox = oy = 0; })
    , GetBezierRenderer("Field.GetBezierRenderer")
{
}

FieldPort& Field()
{
    static FieldPort port;
    return port;
}

} // namespace crv::ports
