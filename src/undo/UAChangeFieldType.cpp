#include "undo/UAChangeFieldType.h"

#include "field/Gui.h"

#include <wx/log.h>

UAChangeFieldType::UAChangeFieldType(Gui* canvas)
    : UndoAction("UndoAction")
    , m_canvas(canvas)
{
    if (m_canvas)
        m_state = prv_Read(*m_canvas);
}

UAChangeFieldType::State UAChangeFieldType::prv_Read(const Gui& canvas)
{
    State s;
    s.fieldType = canvas.GetFieldType();
    s.hashOffset = canvas.GetHashOffset();
    s.widthFeet = canvas.GetCanvasWidthInFeet();
    s.depthFeet = canvas.GetCanvasDepthInFeet();
    canvas.GetGridDistancesBetweenMajorLines(s.majorDistance[0], s.majorDistance[1]);
    s.minorDivisions[0] = canvas.GetWidthMinorDivisions();
    s.minorDivisions[1] = canvas.GetDepthMinorDivisions();
    s.widthAlignment = canvas.GetGridAlignWidthType();
    s.depthAlignment = canvas.GetGridAlignDepthType();
    s.widthOffset = canvas.GetGridAlignWidthOffset();
    s.depthOffset = canvas.GetGridAlignDepthOffset();
    s.floorImage = canvas.GetFloorImagePath();
    s.useFloorImage = canvas.GetUseFloorImage();
    s.canvasName = canvas.GetCanvasName();
    return s;
}

void UAChangeFieldType::prv_Apply(Gui& canvas, const State& s)
{
    canvas.SetFieldType(s.fieldType, true);
    // A preset brings its own size and hash offset; a custom canvas needs them back.
    if (s.fieldType == FIELD_CUSTOM) {
        canvas.SetHashOffset(s.hashOffset);
        canvas.SetFieldSize(s.widthFeet, s.depthFeet);
    }
    if (s.floorImage != canvas.GetFloorImagePath()) {
        if (s.floorImage.empty())
            canvas.ClearFloorTexture();
        else if (!canvas.LoadFloorTexture(s.floorImage))
            wxLogWarning("UAChangeFieldType: the floor image %s could not be loaded again.", s.floorImage);
    }
    canvas.SetUseFloorImage(s.useFloorImage);
    canvas.SetCanvasName(s.canvasName);
    for (int axis : { GRID_AXIS_WIDTH, GRID_AXIS_DEPTH }) {
        const int a = axis == GRID_AXIS_WIDTH ? 0 : 1;
        canvas.SetGridDistanceBetweenMajorLines(s.majorDistance[a], axis);
        canvas.SerGridDivisionsBetweenMajorLines(s.minorDivisions[a], axis);
    }
    // A custom alignment is its offset; the others place the grid origin themselves.
    if (s.widthAlignment == ALIGN_WIDTH_CUSTOM)
        canvas.SetGridAlignWidthOffset(s.widthOffset, false);
    else
        canvas.SetGridAlignWidthType(s.widthAlignment, false);
    if (s.depthAlignment == ALIGN_DEPTH_CUSTOM)
        canvas.SetGridAlignDepthOffset(s.depthOffset, false);
    else
        canvas.SetGridAlignDepthType(s.depthAlignment, false);
    canvas.SetFieldSize(-1.0f, -1.0f);
}

void UAChangeFieldType::HandleUndo()
{
    if (!m_canvas)
        return;
    const State live = prv_Read(*m_canvas);
    prv_Apply(*m_canvas, m_state);
    m_state = live;
}
