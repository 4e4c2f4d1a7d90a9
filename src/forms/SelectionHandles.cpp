#include "forms/SelectionHandles.h"

#include "model/FieldPort.h"

#include <GL/gl.h>

void SelectionHandles::Place(float minX, float minY, float maxX, float maxY, bool placeRotate)
{
    expand.Drag(VECTOR3(maxX, maxY, 0.0f), WidgetExpand::CORNER_FIRST);
    expand.Drag(VECTOR3(minX, minY, 0.0f), WidgetExpand::CORNER_SECOND);
    if (placeRotate)
        prv_PlaceRotate(VECTOR3((minX + maxX) * 0.5f, (minY + maxY) * 0.5f, 0.0f));
}

void SelectionHandles::prv_PlaceRotate(const VECTOR3& centre)
{
    rotate.Drag(crv::ports::Field().SnapToGrid(centre), WidgetRotate::NAME_CENTER);
    rotate.SetAngle(0.0);
}

wxString SelectionHandles::GetReadOut(int handleName) const
{
    return handleName == WidgetExpand::NAME ? expand.GetScaleText() : rotate.GetAngleText();
}

void SelectionHandles::Draw(int mode)
{
    glLoadName(WidgetRotate::NAME);
    rotate.Draw(mode, true);
    glLoadName(WidgetExpand::NAME);
    expand.Draw(mode);
}

void SelectionHandles::Drag(int handleName, int part, const VECTOR3& point, const std::vector<VECTOR3*>& points)
{
    const VECTOR3 raw(point.x, point.y, 0.0f);
    if (handleName == WidgetRotate::NAME) {
        const bool pivot = part == WidgetRotate::NAME_CENTER;
        rotate.Drag(pivot ? crv::ports::Field().SnapToGrid(raw) : raw, part, &points);
    } else if (handleName == WidgetExpand::NAME) {
        expand.Drag(crv::ports::Field().SnapToGrid(raw), part, &points, true);
        prv_PlaceRotate(expand.GetCentre());
    }
}
