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
    : Form(FORM_LINE)
{
}

void FormLine::prv_SetLook(const VECTOR4& c, float width)
{
    colour = c;
    lineWidth = width;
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
        numberOfDots = prv_ClampDotCount(static_cast<double>(length) / (paces * PACE) + 1.0, "FormLine::SetInterval");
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
    if (!dotsLocked)
        SetInterval(interval);
    else if (!intervalLocked)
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

void FormLine::SetLock(int lockId, bool on)
{
    switch (lockId) {
    case FORM_LOCK_DOTS:
        dotsLocked = on;
        break;
    case FORM_LOCK_LENGTH:
        lengthLocked = on;
        break;
    case FORM_LOCK_INTERVAL:
        intervalLocked = on;
        break;
    default:
        wxLogError("FormLine::SetLock Defaulted");
        break;
    }
}

void FormLine::SetComplete(bool isComplete)
{
    complete = isComplete;
    Form::Select(false);
    prv_SetLook({ 0.0f, 0.0f, 0.0f, 1.0f }, 1.0f);
    UpdateWidgets(true);
}

VECTOR3 FormLine::FindNearestDots(const VECTOR3& point, int count)
{
    return prv_FindNearestDotsInRow(point, count);
}

void FormLine::RemoveEmptyDots()
{
    Form::RemoveEmptyDots();
    SetNumberOfDots(static_cast<int>(dots.size()));
    MoveAllPerformers();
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
    const int n = std::max(0, std::min(numberOfDots, MAX_DOTS));
    for (int i = 0; i < n; ++i) {
        const VECTOR2 p = endPoints[0] + step * static_cast<float>(i);
        const VECTOR3 point(p.x, p.y, 0.0f);
        if (static_cast<int>(dots.size()) == i)
            prv_AppendDot(point);
        else
            dots[i]->SetPosition(point);
    }
    prv_TrimDots(static_cast<size_t>(n));
    AddFirstDot(VECTOR3());
}

void FormLine::AdjustPerformerLabels(bool all)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    const double a = VectorAngle(endPoints[1] - endPoints[0]) + 90.0;
    for (size_t i = 0; i < dots.size(); ++i) {
        std::shared_ptr<Performer> performer = dots[i]->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        double angle = a;
        prv_SetDotLabel(*performer, i, angle, 30.0f, set, subset);
    }
}

void FormLine::Flip(int axis, const VECTOR3* centre)
{
    const VECTOR3 c = prv_FlipCentre(centre);
    for (VECTOR2& p : endPoints)
        prv_MirrorPoint(p, axis, c);
    CalculateDots();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
}

void FormLine::GetBounds(BoundsAccumulator& bounds)
{
    bounds.AddPoint(VECTOR3(endPoints[0]));
    bounds.AddPoint(VECTOR3(endPoints[1]));
}

std::shared_ptr<Form> FormLine::Duplicate()
{
    auto copy = std::make_shared<FormLine>();
    static_cast<Form&>(*copy) = static_cast<const Form&>(*this);
    copy->RecalculateGeometry();
    return copy;
}

void FormLine::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(FORM_LOCK_DOTS, true);
    SetLock(FORM_LOCK_INTERVAL, false);
    prv_PlaceGroupOnRange(group);
    SetNumberOfDots(static_cast<int>(dots.size()));
    Unhighlight();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
}

void FormLine::prv_ApplyLocks(float oldLength)
{
    if (lengthLocked)
        SetLength(oldLength * 10.0);
    else if (dotsLocked)
        SetNumberOfDots(static_cast<int>(dots.size()));
    else
        SetInterval(interval);
}

void FormLine::MoveControlPoints(double x, double y, int /*nameCount*/, const std::vector<int>& names)
{
    const float oldLength = GetLength();
    const VECTOR3 raw(static_cast<float>(x), static_cast<float>(y), 0.0f);
    const VECTOR2 p(crv::ports::Field().SnapToGrid(raw));
    const int part = prv_Name(names, 2);
    const int handle = prv_Name(names, 3);
    switch (part) {
    case 0:
    case 1:
        endPoints[part] = p;
        break;
    case WidgetRotate::NAME:
        DragRotateWidget(handle == WidgetRotate::NAME_CENTER ? crv::ports::Field().SnapToGrid(raw) : raw, handle);
        break;
    case WidgetExpand::NAME:
        DragExpandWidget(VECTOR3(p.x, p.y, 0.0f), handle);
        break;
    default:
        break;
    }
    UpdateWidgets(part != WidgetRotate::NAME);
    prv_ApplyLocks(oldLength);
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    if (crv::ports::Tools().GetToolId() == TOOL_ID)
        crv::ports::Tools().UpdateToolDisplay();
}

void FormLine::DragExpandWidget(const VECTOR3& point, int handle)
{
    VECTOR3 a(endPoints[0]);
    VECTOR3 b(endPoints[1]);
    const std::vector<VECTOR3*> list { &a, &b };
    expandWidget.Drag(point, handle, &list, false);
    endPoints[0] = VECTOR2(a);
    endPoints[1] = VECTOR2(b);
    if (lengthLocked)
        SetLength(GetLength() * 10.0);
    else if (dotsLocked)
        SetNumberOfDots(static_cast<int>(dots.size()));
    else
        SetInterval(interval);
}

void FormLine::UpdateWidgets(bool withRotate)
{
    BoundsAccumulator bounds;
    GetBounds(bounds);
    if (withRotate)
        rotateWidget.Drag(bounds.GetCenter(), WidgetRotate::NAME_CENTER);
    expandWidget.Drag(VECTOR3(bounds.GetMaxXPoint().x, bounds.GetMaxYPoint().y, 0.0f), WidgetExpand::CORNER_FIRST);
    expandWidget.Drag(VECTOR3(bounds.GetMinXPoint().x, bounds.GetMinYPoint().y, 0.0f), WidgetExpand::CORNER_SECOND);
}

void FormLine::Rotate(double angle)
{
    VECTOR3 a(endPoints[0]);
    VECTOR3 b(endPoints[1]);
    const std::vector<VECTOR3*> list { &a, &b };
    rotateWidget.RotatePointsBy(angle, &list);
    endPoints[0] = VECTOR2(a);
    endPoints[1] = VECTOR2(b);
}

void FormLine::DragRotateWidget(const VECTOR3& point, int handle)
{
    VECTOR3 a(endPoints[0]);
    VECTOR3 b(endPoints[1]);
    const std::vector<VECTOR3*> list { &a, &b };
    rotateWidget.Drag(point, handle, &list);
    endPoints[0] = VECTOR2(a);
    endPoints[1] = VECTOR2(b);
    Form::DragRotateWidget(point, handle);
}

void FormLine::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*version*/)
{
    const int code = type;
    ar << code;
    ar << *this;
}

Form& FormLine::operator=(const Form& other)
{
    const auto* line = dynamic_cast<const FormLine*>(&other);
    if (!line || line == this)
        return *this;
    endPoints[0] = line->endPoints[0];
    endPoints[1] = line->endPoints[1];
    interval = line->interval;
    numberOfDots = line->numberOfDots;
    complete = line->complete;
    dotsLocked = line->dotsLocked;
    intervalLocked = line->intervalLocked;
    lengthLocked = line->lengthLocked;
    colour = line->colour;
    lineWidth = line->lineWidth;
    return Form::operator=(other);
}

void FormLine::AddFirstDot(const VECTOR3& /*point*/)
{
    Form::AddFirstDot(VECTOR3(endPoints[0]));
}

void FormLine::Draw(int mode, bool /*formMode*/)
{
    glPushName(0);
    glColor3f(1.0f, 0.75f, 0.4f);
    glLoadName(0);
    if (state == FORM_STATE_SELECTED) {
        for (int i = 0; i < (complete ? 2 : 1); ++i) {
            if (mode == FORM_RENDER_PICK)
                glLoadName(i);
            const VECTOR3 p(endPoints[i]);
            glPushMatrix();
            glTranslatef(p.x, p.y, 0.0f);
            crv::ports::Field().DrawYellowMarble(p);
            glPopMatrix();
        }
    }
    DrawDots(mode);
    glLoadName(FORM_PICK_BODY);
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

void FormLine::DrawWidgets(int mode)
{
    glPushName(0);
    if (state == FORM_STATE_SELECTED) {
        glLoadName(WidgetExpand::NAME);
        expandWidget.Draw(mode);
    }
    glPopName();
}

template <class Archive> void FormLine::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar& endPoints;
    ar& interval;
    ar& numberOfDots;
    ar& complete;
    ar& dotsLocked;
    ar& intervalLocked;
    ar& lengthLocked;
    ar& boost::serialization::base_object<Form>(*this);
    if constexpr (Archive::is_loading::value)
        numberOfDots = prv_ClampDotCount(numberOfDots, "FormLine::load");
}

template void FormLine::serialize<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int);
template void FormLine::serialize<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
