#include "forms/FormArc.h"

#include "forms/FormLine.h"
#include "forms/FormArchiveHelpers.h"
#include "foundation/DebugBuffer.h"
#include "foundation/MathMisc.h"
#include "foundation/VectorFunctions.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/Performer.h"
#include "model/ToolsPort.h"

#include <GL/gl.h>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <cmath>

FormArc::FormArc()
    : FormRoundPath(FORM_ARC, "FormArc", "polyline")
{
}

void FormArc::SetPoint(const VECTOR2& point, int index)
{
    if (index >= 0 && index < 4)
        controlPoints[index] = point;
}

void FormArc::SetComplete(bool isComplete)
{
    complete = isComplete;
    Form::Select(false);
    prv_SetLook({ 0.0f, 0.0f, 1.0f, 1.0f }, 3.0f);
    RecalculateGeometry();
    MoveAllPerformers();
    UpdateWidgets(true);
}

float FormArc::GetArcLength() const
{
    return static_cast<float>(numberOfPoints - 1) * prv_Chord();
}

void FormArc::SetInterval(float paces)
{
    // The polyline has numberOfPoints - 1 chords: its length is the arc length, not one chord more. As on a line,
    // the dots are the whole spacings that fit on it plus the one on its start.
    const float length = points.size() < 2 ? 0.0f : GetArcLength();
    if (!(paces > 0.0f)) {
        interval = static_cast<float>(length / PACE);
    } else {
        interval = paces;
        numberOfDots = prv_ClampDotCount(prv_WholeSpacings(length, paces * PACE) + 1.0, "FormArc::SetInterval");
    }
    if (numberOfDots < 1)
        numberOfDots = 1;
    CalculateDots();
}

void FormArc::SetNumberOfDots(int n)
{
    numberOfDots = prv_ClampDotCount(n, "FormArc::SetNumberOfDots");
    const float chord = prv_Chord();
    if (numberOfDots == 1) {
        // Paces, like every other interval.
        interval = static_cast<float>(GetArcLength() / PACE);
    } else {
        interval = std::fabs((static_cast<float>(numberOfPoints - 1) * chord) / static_cast<float>(numberOfDots - 1))
            / static_cast<float>(PACE);
    }
    CalculateDots();
}

void FormArc::UpdateSweep()
{
    const VECTOR2 centre = controlPoints[CENTER];
    const VECTOR2 start = controlPoints[START];
    const VECTOR2 end = controlPoints[END];
    float s = VectorAngle(VectorRotate(end - centre, -VectorAngle(start - centre)));
    if (s < 0.0f)
        s += 360.0f;
    const float c = VectorAngle(end - start);
    const VECTOR2 m = VectorRotate(controlPoints[MIDDLE] - start, -c);
    sweep = m.y > 0.0f ? -(360.0f - s) : s;
}

void FormArc::RecalculateGeometry()
{
    if (!complete)
        return;
    const int n = prv_ClampPoints(numberOfPoints, "FormArc::RecalculateGeometry");
    const float step = n == 1 ? 0.0f : static_cast<float>(crv::misc::DegreesToRadians(sweep) / (n - 1));
    prv_PlacePoints(controlPoints[CENTER], controlPoints[START], step, n);
}

void FormArc::CalculateDots()
{
    const float chord = prv_Chord();
    const float spacing = prv_DotSpacing();
    const int n = prv_DotsToPlace();
    const int pointCount = static_cast<int>(points.size());
    int seg = 0;
    for (int k = 0; k < n; ++k) {
        VECTOR2 p = controlPoints[CENTER];
        if (pointCount == 1 || (pointCount >= 2 && chord <= 0.0f)) {
            // Every polyline point is the same: a walk along it could never advance.
            p = *points[0];
        } else if (pointCount >= 2) {
            float d = static_cast<float>(k) * spacing - static_cast<float>(seg) * chord;
            while (d > chord && seg < pointCount - 1) {
                ++seg;
                d -= chord;
            }
            // Dots past the end of the polyline stand on its last point rather than keep stale positions.
            if (seg >= pointCount - 1)
                p = *points[pointCount - 1];
            else
                p = *points[seg] + (*points[seg + 1] - *points[seg]) * (d / chord);
        }
        prv_PlaceDot(k, VECTOR3(p.x, p.y, 0.0f));
    }
    prv_TrimDots(static_cast<size_t>(n));
    AddFirstDot(VECTOR3());
}

void FormArc::DragExpandWidget(const VECTOR3& point, int handle)
{
    prv_ScaleControlPoints(point, handle);
    prv_FitDotsToLocks();
}

void FormArc::AdjustPerformerLabels(bool all)
{
    const double a0 = VectorAngle(controlPoints[START] - controlPoints[CENTER]);
    const double perDot = dots.empty() ? 0.0 : sweep / static_cast<double>(dots.size());
    prv_LabelAlong(all, 50.0f, [=](size_t i) { return perDot * static_cast<double>(i) + a0; });
}

void FormArc::prv_MirrorPath(int axis, const VECTOR3* centre)
{
    FormRoundPath::prv_MirrorPath(axis, centre);
    sweep = -sweep;
    RecalculateGeometry();
}

void FormArc::GetBounds(BoundsAccumulator& bounds)
{
    const VECTOR2 mid = controlPoints[START] + (controlPoints[END] - controlPoints[START]) * 0.5f;
    bounds.AddPoint(VECTOR3(mid));
}

void FormArc::UpdateWidgets(bool withRotate)
{
    BoundsAccumulator bounds;
    GetBounds(bounds);
    const VECTOR3 p = bounds.GetCenter();
    if (withRotate)
        rotateWidget.Drag(p, WidgetRotate::NAME_CENTER);
    expandWidget.Drag(p, WidgetExpand::CORNER_FIRST);
    expandWidget.Drag(p, WidgetExpand::CORNER_SECOND);
}

std::shared_ptr<Form> FormArc::Duplicate()
{
    return prv_DuplicateAs<FormArc>();
}

std::shared_ptr<GroupableObject> FormArc::CreateConvertedForm() const
{
    auto line = std::make_shared<FormLine>();
    line->SetPoint(GetPoint(START), 0);
    line->SetPoint(GetPoint(END), 1);
    line->SetComplete(true);
    line->SetInterval(interval);
    return line;
}

void FormArc::prv_ComputeCenter()
{
    const VECTOR2 start = controlPoints[START];
    const VECTOR2 a = controlPoints[END] - start;
    const VECTOR2 b = controlPoints[MIDDLE] - start;
    const VECTOR2 ma = start + a * 0.5f;
    const VECTOR2 mb = start + b * 0.5f;
    VECTOR2& centre = controlPoints[CENTER];
    if (a.y == 0.0f && b.y == 0.0f) {
        centre = start;
    } else if (a.y == 0.0f) {
        const float kb = -b.x / b.y;
        centre.x = ma.x;
        centre.y = kb * centre.x + (mb.y - mb.x * kb);
    } else if (b.y == 0.0f) {
        const float ka = -a.x / a.y;
        centre.x = mb.x;
        centre.y = ka * centre.x + (ma.y - ma.x * ka);
    } else {
        const float ka = -a.x / a.y;
        const float kb = -b.x / b.y;
        const float ca = ma.y - ma.x * ka;
        const float cb = mb.y - mb.x * kb;
        centre.x = ka == kb ? 0.0f : (cb - ca) / (ka - kb);
        centre.y = ka * centre.x + ca;
    }
}

void FormArc::MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names)
{
    const ControlDrag drag = prv_ReadDrag(x, y, nameCount, names);
    switch (drag.part) {
    case START:
    case END:
    case MIDDLE:
        controlPoints[drag.part] = VECTOR2(drag.snapped);
        if (creating && drag.part != MIDDLE) {
            const VECTOR2 half = (controlPoints[END] - controlPoints[START]) * 0.5f;
            controlPoints[CENTER] = controlPoints[START] + half;
            controlPoints[MIDDLE] = controlPoints[CENTER] + VectorRotate(half, 90.0);
        }
        break;
    case WidgetRotate::NAME:
        DragRotateWidget(drag.rotatePoint, drag.handle);
        break;
    default:
        break;
    }
    prv_ComputeCenter();
    UpdateSweep();
    UpdateWidgets(drag.part != WidgetRotate::NAME);
    RecalculateGeometry();
    prv_FitDotsToLocks();
    MoveAllPerformers();
    prv_UpdateOwnTool();
}

void FormArc::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*version*/)
{
    prv_SaveRecord(ar, *this);
}

Form& FormArc::operator=(const Form& other)
{
    const FormArc* arc = prv_OtherAs<FormArc>(other);
    if (!arc)
        return *this;
    for (int i = 0; i < 4; ++i)
        controlPoints[i] = arc->controlPoints[i];
    sweep = arc->sweep;
    return FormRoundPath::operator=(other);
}

void FormArc::Draw(int mode, bool /*formMode*/)
{
    glPushName(0);
    if (state == FORM_STATE_SELECTED)
        prv_DrawHandles(complete ? START : END, MIDDLE, -0.01f, mode);
    prv_DrawRangedDots(mode);
    glLoadName(crv::code::PICK_BODY);
    if (complete) {
        prv_DrawOutline(GL_LINE_STRIP);
        if (mode == crv::code::RENDER_DRAW && state == FORM_STATE_SELECTED)
            prv_DrawMarker(VECTOR3(controlPoints[CENTER].x, controlPoints[CENTER].y, -0.01f));
    }
    glPopName();
}

template <class Archive> void FormArc::serialize(Archive& ar, const unsigned int /*version*/)
{
    prv_ArchiveRound(ar, *this, "FormArc::load arcPoints", [&] {
        ar& controlPoints;
        ar& sweep;
    });
}

template void FormArc::serialize<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int);
template void FormArc::serialize<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
