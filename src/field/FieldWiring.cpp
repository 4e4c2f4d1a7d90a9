#include "field/FieldWiring.h"

#include "field/BullPen.h"
#include "field/Gui.h"
#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "foundation/Codes.h"
#include "model/FieldPort.h"
#include "model/ViewsPort.h"

namespace crv {

namespace {

// The field model when it exists; without one the forms, the drill model and the settings get the port's defaults.
Gui* FieldModel()
{
    return Gui::HasInstance() ? Gui::GetInstance() : nullptr;
}

// The rotate handle's radius follows the field view's zoom: 0.75 scaled by the camera, 0.75 without one.
float RotateHandleLength()
{
    ports::ViewsPort& views = ports::Views();
    if (!views.HasCamera())
        return 0.75f;
    const int mode = views.GetViewMode();
    if (mode == code::VIEW_2D || mode == code::VIEW_2D_FIELD_ONLY)
        return views.GetOrthoZoom() * 65.0f * 0.75f;
    return 0.75f * (views.GetZoom() * 0.1f);
}

// Orange marbles on the four corners under names 905 to 908 and, in draw mode, the stippled outline; nothing while
// the A key is held.
void DrawExpandHandle(Gui& gui, const WidgetExpand& handle, int mode)
{
    if (ports::Views().IsKeyDown('A'))
        return;
    const VECTOR3 a = handle.GetFirstCorner();
    const VECTOR3 b = handle.GetSecondCorner();
    const float corners[4][2] = { { a.x, a.y }, { a.x, b.y }, { b.x, b.y }, { b.x, a.y } };
    glPushName(code::PICK_EXPAND_CORNER_1);
    for (int i = 0; i < 4; ++i) {
        glLoadName(static_cast<GLuint>(code::PICK_EXPAND_CORNER_1 + i));
        glPushMatrix();
        glTranslatef(corners[i][0], corners[i][1], 0.0f);
        gui.DrawOrangeMarble(VECTOR3(corners[i][0], corners[i][1], 0.0f));
        glPopMatrix();
    }
    glPopName();
    if (mode == code::RENDER_DRAW) {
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

// The pivot marble under 903 (orange while Ctrl alone is held, to show a pivot drag leaves the points, else blue)
// and, with the handle shown, the green handle marble under 904 and in draw mode the line to it; nothing while
// the Z key is held.
void DrawRotateHandle(Gui& gui, const WidgetRotate& handle, int mode, bool showHandle)
{
    if (ports::Views().IsKeyDown('Z'))
        return;
    const VECTOR2 c = handle.GetCenter();
    glPushMatrix();
    glTranslatef(c.x, c.y, 0.0f);
    glPushName(code::PICK_ROTATE_CENTRE);
    if (ports::Views().IsControlAloneDown())
        gui.DrawOrangeMarble(VECTOR3(c.x, c.y, 0.0f));
    else
        gui.DrawBlueMarble(VECTOR3(c.x, c.y, 0.0f));
    glPopMatrix();
    if (showHandle) {
        const VECTOR2 h = handle.GetHandlePoint();
        glLoadName(code::PICK_ROTATE_HANDLE);
        glPushMatrix();
        glTranslatef(h.x, h.y, 0.0f);
        gui.DrawGreenMarble(VECTOR3(h.x, h.y, 0.0f));
        glPopMatrix();
        if (mode == code::RENDER_DRAW) {
            glLineWidth(1.0f);
            glBegin(GL_LINES);
            glVertex3f(c.x, c.y, 0.0f);
            glVertex3f(h.x, h.y, 0.0f);
            glEnd();
        }
    }
    glPopName();
}

} // namespace

void WireFieldModel()
{
    ports::FieldPort& port = ports::Field();
    WireToProvider(port.SnapToGrid, &FieldModel, [](Gui& gui, const VECTOR3& p) { return gui.SnapToGrid(p); });
    WireToProvider(
        port.GetMinorGridSpacing, &FieldModel, [](Gui& gui, int axis) { return gui.GetMinorGridSpacing(axis); });
    WireToProvider(port.GetRotateHandleLength, &FieldModel, [](Gui&) { return RotateHandleLength(); });
    WireToProvider(port.DrawDot, &FieldModel, [](Gui& gui) { gui.DrawDot(); });
    WireToProvider(port.DrawYellowMarble, &FieldModel, [](Gui& gui, const VECTOR3& p) { gui.DrawYellowMarble(p); });
    WireToProvider(port.DrawRedMarble, &FieldModel, [](Gui& gui, const VECTOR3& p) { gui.DrawRedMarble(p); });
    WireToProvider(port.DrawExpandHandle, &FieldModel, [](Gui& gui, const WidgetExpand& handle, int mode) {
        DrawExpandHandle(gui, handle, mode);
        return true;
    });
    WireToProvider(
        port.DrawRotateHandle, &FieldModel, [](Gui& gui, const WidgetRotate& handle, int mode, bool showHandle) {
            DrawRotateHandle(gui, handle, mode, showHandle);
            return true;
        });
    // The lists need the field's GL set-up; the grid's iterators follow the grid even without it.
    WireToProvider(port.CreateSkyboxTextures, &FieldModel, [](Gui& gui) { gui.CreateSkyboxTextures(); });
    WireToProvider(port.CreateField, &FieldModel, [](Gui& gui) { gui.CreateField(); });
    WireToProvider(port.CreateGrid, &FieldModel, [](Gui& gui) { gui.CreateGrid(); });
    WireToProvider(port.GetBullPenPlaceName, &FieldModel,
        [](Gui& gui, const std::string& performerName) { return gui.GetBullPen().GetPlaceName(performerName); });
    WireToProvider(port.RemoveFromBullPen, &FieldModel,
        [](Gui& gui, const std::string& row, const std::string& name) { gui.GetBullPen().RemovePerformer(row, name); });
    WireToProvider(port.ArrangeBullPen, &FieldModel, [](Gui& gui) {
        BullPen& pen = gui.GetBullPen();
        pen.RemoveEmptyGroups();
        pen.ArrangeGroups();
        pen.RenameGroups();
    });
    WireToProvider(
        port.GetCanvasDrawOrigin, &FieldModel, [](Gui& gui, int& ox, int& oy) { gui.GetCanvasDrawOrigin(ox, oy); });
    WireToProvider(port.GetBezierRenderer, &FieldModel, [](Gui& gui) { return &gui.GetBezierRenderer(); });
}

} // namespace crv
