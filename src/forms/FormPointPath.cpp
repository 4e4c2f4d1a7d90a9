#include "forms/FormPointPath.h"

#include "model/FieldPort.h"

#include <GL/gl.h>

FormPointPath::FormPointPath(int formType, const char* kind)
    : FormDotPath(formType, kind, 3.0f, 0, true)
{
}

void FormPointPath::prv_TransformControlPoints(const std::function<void(const std::vector<VECTOR3*>&)>& apply)
{
    const std::vector<VECTOR2*> points = prv_ControlPoints();
    std::vector<VECTOR3> moved;
    moved.reserve(points.size());
    for (const VECTOR2* p : points)
        moved.emplace_back(*p);
    std::vector<VECTOR3*> list;
    for (VECTOR3& p : moved)
        list.push_back(&p);
    apply(list);
    for (size_t i = 0; i < points.size(); ++i)
        *points[i] = VECTOR2(moved[i]);
}

void FormPointPath::Rotate(double angle)
{
    prv_TransformControlPoints([&](const std::vector<VECTOR3*>& list) { rotateWidget.RotatePointsBy(angle, &list); });
}

void FormPointPath::DragRotateWidget(const VECTOR3& point, int handle)
{
    prv_TransformControlPoints([&](const std::vector<VECTOR3*>& list) { rotateWidget.Drag(point, handle, &list); });
    Form::DragRotateWidget(point, handle);
}

void FormPointPath::prv_ScaleControlPoints(const VECTOR3& point, int handle)
{
    prv_TransformControlPoints([&](const std::vector<VECTOR3*>& list) { expandWidget.Drag(point, handle, &list); });
}

void FormPointPath::prv_MirrorPath(int axis, const VECTOR3* centre)
{
    const VECTOR3 c = prv_FlipCentre(centre);
    for (VECTOR2* p : prv_ControlPoints())
        prv_MirrorPoint(*p, axis, c);
}

void FormPointPath::AddFirstDot(const VECTOR3& /*point*/)
{
    Form::AddFirstDot(VECTOR3(*prv_ControlPoints().front()));
}

void FormPointPath::prv_SetLook(const VECTOR4& c, float width)
{
    colour = c;
    lineWidth = width;
}

Form& FormPointPath::operator=(const Form& other)
{
    const FormPointPath* source = prv_OtherAs<FormPointPath>(other);
    if (!source)
        return *this;
    complete = source->complete;
    colour = source->colour;
    lineWidth = source->lineWidth;
    return FormDotPath::operator=(other);
}

void FormPointPath::prv_DrawHandles(int first, int last, float z, int mode)
{
    const std::vector<VECTOR2*> points = prv_ControlPoints();
    for (int i = first; i <= last; ++i) {
        if (mode == crv::code::RENDER_PICK)
            glLoadName(i);
        const VECTOR3 p(points[i]->x, points[i]->y, z);
        glPushMatrix();
        glTranslatef(p.x, p.y, p.z);
        crv::ports::Field().DrawYellowMarble(p);
        glPopMatrix();
    }
}
