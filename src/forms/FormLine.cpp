#include "forms/FormLine.h"

#include "foundation/DebugBuffer.h"
#include "foundation/VectorFunctions.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"

#include <GL/gl.h>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <cmath>
#include <wx/log.h>

FormLine::FormLine()
    : FormPointPath(FORM_LINE, "FormLine")
{
}

void FormLine::SetPoint(const VECTOR2& point, int index)
{
    endPoints[index == 0 ? 0 : 1] = point;
    MoveAllPerformers();
}

float FormLine::GetLength() const
{
    return VectorLength(endPoints[1] - endPoints[0]);
}

void FormLine::SetInterval(float paces)
{
    interval = paces;
    const float length = GetLength();
    // Zero, negative or undefined intervals give the one dot on the start point rather than a negative count.
    if (!(paces > 0.0f))
        numberOfDots = 1;
    else
        numberOfDots = prv_ClampDotCount(prv_WholeSpacings(length, paces * PACE) + 1.0, "FormLine::SetInterval");
    CalculateDots();
}

void FormLine::SetNumberOfDots(int n)
{
    const float length = GetLength();
    numberOfDots = prv_ClampDotCount(n, "FormLine::SetNumberOfDots");
    if (numberOfDots <= 1) {
        numberOfDots = 1;
        // The interval is in paces everywhere else, so the one-dot case stores the length in paces too.
        interval = static_cast<float>(length / PACE);
    } else {
        interval = std::fabs(length / static_cast<float>(numberOfDots - 1)) / static_cast<float>(PACE);
    }
    CalculateDots();
}

void FormLine::SetLength(double feet)
{
    const float length = GetLength();
    const float x = static_cast<float>(feet / 10.0);
    const float t = length == 0.0f ? 0.0f : x / length;
    endPoints[1] = endPoints[0] + (endPoints[1] - endPoints[0]) * t;
    if (!IsNumberOfDotsLocked())
        SetInterval(interval);
    else if (!IsIntervalLocked())
        SetNumberOfDots(static_cast<int>(dots.size()));
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormLine::SetDotsAndInterval(int n, float paces)
{
    SetLength(paces * PACE * 10.0 * (n - 1));
    SetNumberOfDots(n);
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormLine::prv_RefuseLock() const
{
    wxLogError("FormLine::SetLock Defaulted");
}

void FormLine::SetComplete(bool isComplete)
{
    complete = isComplete;
    Form::Select(false);
    prv_SetLook({ 0.0f, 0.0f, 0.0f, 1.0f }, 1.0f);
    UpdateWidgets(true);
}

void FormLine::CalculateDots()
{
    const float length = GetLength();
    const VECTOR2 d = endPoints[1] - endPoints[0];
    float spacing = 0.0f;
    if (GetNumberOfPerformers() < 1)
        spacing = static_cast<float>(interval * PACE);
    else if (numberOfDots == 1)
        spacing = length;
    else
        spacing = std::fabs(length / static_cast<float>(numberOfDots - 1));
    const VECTOR2 step = length == 0.0f ? VECTOR2() : d * (spacing / length);
    const int n = prv_DotsToPlace();
    for (int i = 0; i < n; ++i) {
        const VECTOR2 p = endPoints[0] + step * static_cast<float>(i);
        prv_PlaceDot(i, VECTOR3(p.x, p.y, 0.0f));
    }
    prv_TrimDots(static_cast<size_t>(n));
    AddFirstDot(VECTOR3());
}

void FormLine::AdjustPerformerLabels(bool all)
{
    const double a = VectorAngle(endPoints[1] - endPoints[0]) + 90.0;
    prv_LabelAlong(all, 30.0f, [a](size_t) { return a; });
}

void FormLine::GetBounds(BoundsAccumulator& bounds)
{
    bounds.AddPoint(VECTOR3(endPoints[0]));
    bounds.AddPoint(VECTOR3(endPoints[1]));
}

std::shared_ptr<Form> FormLine::Duplicate()
{
    return prv_DuplicateAs<FormLine>();
}

void FormLine::prv_ApplyLocks(float oldLength)
{
    if (IsLengthLocked())
        SetLength(oldLength * 10.0);
    else
        prv_FitDotsToLocks();
}

void FormLine::MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names)
{
    const float oldLength = GetLength();
    const ControlDrag drag = prv_ReadDrag(x, y, nameCount, names);
    switch (drag.part) {
    case 0:
    case 1:
        endPoints[drag.part] = VECTOR2(drag.snapped);
        break;
    case WidgetRotate::NAME:
        DragRotateWidget(drag.rotatePoint, drag.handle);
        break;
    case WidgetExpand::NAME:
        DragExpandWidget(drag.snapped, drag.handle);
        break;
    default:
        break;
    }
    UpdateWidgets(drag.part != WidgetRotate::NAME);
    prv_ApplyLocks(oldLength);
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    prv_UpdateOwnTool();
}

void FormLine::DragExpandWidget(const VECTOR3& point, int handle)
{
    prv_ScaleControlPoints(point, handle);
    prv_ApplyLocks(GetLength());
}

void FormLine::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*version*/)
{
    prv_SaveRecord(ar, *this);
}

Form& FormLine::operator=(const Form& other)
{
    const FormLine* line = prv_OtherAs<FormLine>(other);
    if (!line)
        return *this;
    endPoints[0] = line->endPoints[0];
    endPoints[1] = line->endPoints[1];
    return FormPointPath::operator=(other);
}

void FormLine::Draw(int mode, bool /*formMode*/)
{
    glPushName(0);
    glColor3f(1.0f, 0.75f, 0.4f);
    glLoadName(0);
    if (state == FORM_STATE_SELECTED)
        prv_DrawHandles(0, complete ? 1 : 0, 0.0f, mode);
    DrawDots(mode);
    glLoadName(crv::code::PICK_BODY);
    if (complete && endPoints[0] != endPoints[1]) {
        glColor4f(colour[0], colour[1], colour[2], colour[3]);
        glLineWidth(lineWidth);
        glBegin(GL_LINES);
        glVertex2f(endPoints[0].x, endPoints[0].y);
        glVertex2f(endPoints[1].x, endPoints[1].y);
        glEnd();
    }
    glPopName();
}

template <class Archive> void FormLine::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar& endPoints;
    prv_ArchiveSpacing(ar, *this);
    ar& complete;
    ar& locks;
    ar& boost::serialization::base_object<Form>(*this);
}

template void FormLine::serialize<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int);
template void FormLine::serialize<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
