#include "forms/FormCircle.h"

#include "forms/FormArchiveHelpers.h"
#include "foundation/DebugBuffer.h"
#include "foundation/MathMisc.h"
#include "foundation/VectorFunctions.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/Group.h"
#include "model/Performer.h"
#include "model/ToolsPort.h"

#include <GL/gl.h>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
} // namespace

FormCircle::FormCircle()
    : FormRoundPath(FORM_CIRCLE, "FormCircle", "polygon")
{
}

void FormCircle::SetPoint(const VECTOR2& point, int index)
{
    controlPoints[index == 0 ? CENTER : RADIUS] = point;
}

void FormCircle::SetComplete(bool isComplete)
{
    complete = isComplete;
    Form::Select(false);
    prv_SetLook({ 0.0f, 0.0f, 0.0f, 1.0f }, 1.0f);
    RecalculateGeometry();
    MoveAllPerformers();
    UpdateWidgets(true);
}

float FormCircle::GetRadius() const
{
    return VectorLength(controlPoints[RADIUS] - controlPoints[CENTER]);
}

float FormCircle::GetCircumference() const
{
    return static_cast<float>(numberOfPoints) * prv_Chord();
}

void FormCircle::SetInterval(float paces)
{
    interval = paces;
    // Zero, negative or undefined intervals give one dot instead of a negative count.
    if (!(paces > 0.0f))
        numberOfDots = 1;
    else
        numberOfDots
            = prv_ClampDotCount(prv_WholeSpacings(GetCircumference(), paces * PACE), "FormCircle::SetInterval");
    CalculateDots();
}

void FormCircle::SetNumberOfDots(int n)
{
    numberOfDots = prv_ClampDotCount(n, "FormCircle::SetNumberOfDots");
    if (numberOfDots != 0)
        interval = std::fabs(GetCircumference() / static_cast<float>(numberOfDots)) / static_cast<float>(PACE);
    CalculateDots();
}

void FormCircle::SetRadius(double feet)
{
    const double r = feet / 10.0;
    const float current = GetRadius();
    const float s = current == 0.0f ? 0.0f : static_cast<float>(r / current);
    controlPoints[RADIUS] = controlPoints[CENTER] + (controlPoints[RADIUS] - controlPoints[CENTER]) * s;
    RecalculateGeometry();
    prv_FitDotsToLocks();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormCircle::SetCircumference(double feet)
{
    const int k = numberOfPoints;
    float radius = 0.0f;
    if (k > 0) {
        // The circumradius of a regular polygon of k sides of this length.
        const float side = static_cast<float>(feet / k);
        const float sine = static_cast<float>(std::sin(kPi / k));
        radius = sine == 0.0f ? 0.0f : side / (2.0f * sine);
    }
    SetRadius(radius);
}

void FormCircle::SetDotsAndInterval(int n, float paces)
{
    SetCircumference(paces * PACE * 10.0 * n);
    SetNumberOfDots(n);
    MoveAllPerformers();
    UpdateWidgets(true);
}

int FormCircle::NextDotIndex(int index) const
{
    return index + 1 < static_cast<int>(dots.size()) ? index + 1 : 0;
}

int FormCircle::PreviousDotIndex(int index) const
{
    return index - 1 < 0 ? static_cast<int>(dots.size()) - 1 : index - 1;
}

void FormCircle::RecalculateGeometry()
{
    if (!complete)
        return;
    const int n = prv_ClampPoints(numberOfPoints, "FormCircle::RecalculateGeometry");
    const float step = n == 0 ? 0.0f : static_cast<float>(2.0 * kPi / n);
    prv_PlacePoints(controlPoints[CENTER], controlPoints[RADIUS], step, n);
}

void FormCircle::CalculateDots()
{
    const float chord = prv_Chord();
    const float spacing = prv_DotSpacing();
    const int n = prv_DotsToPlace();
    const int pointCount = static_cast<int>(points.size());
    const double perimeter = static_cast<double>(pointCount) * chord;
    for (int k = 0; k < n; ++k) {
        VECTOR2 p = controlPoints[CENTER];
        if (pointCount == 1 || (pointCount >= 2 && chord <= 0.0f)) {
            // All polygon points coincide (radius 0): no walk could advance, every dot stands there.
            p = *points[0];
        } else if (pointCount >= 2) {
            // The run of dots closes on itself: a dot past the perimeter carries on around the circle.
            double along = std::fmod(static_cast<double>(k) * spacing, perimeter);
            int side = 0;
            if (along > chord)
                side = std::min(pointCount - 1, static_cast<int>(std::ceil(along / chord)) - 1);
            const float d = static_cast<float>(along - static_cast<double>(side) * chord);
            const VECTOR2 a = *points[side];
            const VECTOR2 b = side == pointCount - 1 ? *points[0] : *points[side + 1];
            p = a + (b - a) * (d / chord);
        }
        prv_PlaceDot(k, VECTOR3(p.x, p.y, 0.0f));
    }
    prv_TrimDots(static_cast<size_t>(n));
    AddFirstDot(VECTOR3());
}

void FormCircle::prv_PickRangeAround(const VECTOR3& point, int k, int n)
{
    // More performers than dots cannot be placed around the circle anyway; this also bounds the walk.
    prv_GrowRange(
        point, k, std::min(n, GetDotCount()), [this](int i) { return NextDotIndex(i); },
        [this](int i) { return PreviousDotIndex(i); });
}

void FormCircle::prv_PlaceGroup(Group* group)
{
    if (group) {
        int index = std::max(0, pickedDotRange[0]);
        if (index >= static_cast<int>(dots.size()))
            index = dots.empty() ? 0 : static_cast<int>(dots.size()) - 1;
        if (index < static_cast<int>(dots.size()) && !dots[index]->GetPerformerName().empty())
            index = NextDotIndex(index);
        for (int i = 0; i < group->GetCount(); ++i) {
            if (index >= static_cast<int>(dots.size()) || !dots[index]->GetPerformerName().empty()) {
                index = std::min(index, static_cast<int>(dots.size()));
                prv_InsertDot(index, VECTOR3());
                // Dots recorded earlier for this group at or after the new one moved up with it.
                for (int& m : groupDotIndices) {
                    if (m >= index)
                        ++m;
                }
            }
            if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i)) {
                dots[index]->SetPerformer(performer->GetName());
                groupDotIndices.push_back(index);
            }
            index = NextDotIndex(index);
            // Wrapping onto a taken dot 0 would put the rest of the group in front of its first members:
            // they are added after the last dot instead, keeping the group in order.
            if (index == 0 && !dots[0]->GetPerformerName().empty())
                index = static_cast<int>(dots.size());
        }
    }
}

void FormCircle::prv_ApplyLocks(float oldRadius)
{
    if (IsLengthLocked())
        SetRadius(oldRadius * 10.0);
    else
        prv_FitDotsToLocks();
}

void FormCircle::DragExpandWidget(const VECTOR3& point, int handle)
{
    prv_ScaleControlPoints(point, handle);
    prv_ApplyLocks(GetRadius());
}

void FormCircle::AdjustPerformerLabels(bool all)
{
    const double a0 = VectorAngle(controlPoints[RADIUS] - controlPoints[CENTER]);
    const double perDot = dots.empty() ? 0.0 : 360.0 / static_cast<double>(dots.size());
    prv_LabelAlong(all, 50.0f, [=](size_t i) { return perDot * static_cast<double>(i) + a0; });
}

void FormCircle::prv_MirrorPath(int axis, const VECTOR3* centre)
{
    FormRoundPath::prv_MirrorPath(axis, centre);
    RecalculateGeometry();
    // Mirroring turns the run of dots the other way round from the radius point, which stays dot 0: dot k's
    // mirror image is dot n - k, so the order is reversed with dot 0 kept in place.
    ReversePerformers();
    ShiftPerformers(-1);
}

void FormCircle::GetBounds(BoundsAccumulator& bounds)
{
    bounds.AddPoint(VECTOR3(controlPoints[CENTER]));
}

void FormCircle::UpdateWidgets(bool withRotate)
{
    BoundsAccumulator bounds;
    bounds.AddPoint(VECTOR3(controlPoints[CENTER]));
    bounds.AddPoint(VECTOR3(controlPoints[RADIUS]));
    if (withRotate)
        rotateWidget.Drag(VECTOR3(controlPoints[CENTER]), WidgetRotate::NAME_CENTER);
    expandWidget.Drag(VECTOR3(bounds.GetMaxXPoint().x, bounds.GetMaxYPoint().y, 0.0f), WidgetExpand::CORNER_FIRST);
    expandWidget.Drag(VECTOR3(bounds.GetMinXPoint().x, bounds.GetMinYPoint().y, 0.0f), WidgetExpand::CORNER_SECOND);
}

std::shared_ptr<Form> FormCircle::Duplicate()
{
    return prv_DuplicateAs<FormCircle>();
}

void FormCircle::MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names)
{
    const float r0 = GetRadius();
    const ControlDrag drag = prv_ReadDrag(x, y, nameCount, names);
    switch (drag.part) {
    case CENTER:
    case RADIUS:
        controlPoints[drag.part] = VECTOR2(drag.snapped);
        break;
    case WidgetRotate::NAME:
        DragRotateWidget(drag.rotatePoint, drag.handle);
        break;
    default:
        break;
    }
    UpdateWidgets(drag.part != WidgetRotate::NAME);
    RecalculateGeometry();
    prv_ApplyLocks(r0);
    MoveAllPerformers();
    prv_UpdateOwnTool();
}

void FormCircle::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*version*/)
{
    prv_SaveRecord(ar, *this);
}

Form& FormCircle::operator=(const Form& other)
{
    const FormCircle* circle = prv_OtherAs<FormCircle>(other);
    if (!circle)
        return *this;
    controlPoints[CENTER] = circle->controlPoints[CENTER];
    controlPoints[RADIUS] = circle->controlPoints[RADIUS];
    return FormRoundPath::operator=(other);
}

void FormCircle::Draw(int mode, bool /*formMode*/)
{
    glPushName(0);
    if (state == FORM_STATE_SELECTED)
        prv_DrawHandles(CENTER, complete ? RADIUS : CENTER, -0.01f, mode);
    prv_DrawRangedDots(mode);
    glLoadName(crv::code::PICK_BODY);
    if (complete)
        prv_DrawOutline(GL_LINE_LOOP);
    glPopName();
    if (mode == crv::code::RENDER_DRAW) {
        glLineWidth(1.0f);
        glBegin(GL_LINES);
        glVertex2f(controlPoints[CENTER].x, controlPoints[CENTER].y);
        glVertex2f(controlPoints[RADIUS].x, controlPoints[RADIUS].y);
        glEnd();
    }
}

template <class Archive> void FormCircle::serialize(Archive& ar, const unsigned int /*version*/)
{
    prv_ArchiveRound(ar, *this, "FormCircle::load circlePoints", [&] { ar& controlPoints; });
}

template void FormCircle::serialize<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int);
template void FormCircle::serialize<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
