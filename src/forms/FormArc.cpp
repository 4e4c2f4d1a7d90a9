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
#include <wx/log.h>

namespace {
int ClampPoints(int n, const char* where)
{
    if (n < 0)
        return 0;
    if (n > FormArc::MAX_POINTS) {
        wxLogWarning("%s: %d polyline points asked for, limited to %d", where, n, FormArc::MAX_POINTS);
        return FormArc::MAX_POINTS;
    }
    return n;
}
} // namespace

FormArc::FormArc()
    : Form(FORM_ARC)
{
}

FormArc::~FormArc()
{
    prv_ClearPoints();
}

void FormArc::prv_ClearPoints()
{
    for (VECTOR2* p : arcPoints)
        delete p;
    arcPoints.clear();
}

float FormArc::prv_Chord() const
{
    if (arcPoints.size() < 2)
        return 0.0f;
    return VectorLength(*arcPoints[0] - *arcPoints[1]);
}

void FormArc::prv_SetLook(const VECTOR4& c, float width)
{
    colour = c;
    lineWidth = width;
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
    // The polyline has numberOfPoints - 1 chords: its length is the arc length, not one chord more.
    const float length = arcPoints.size() < 2 ? 0.0f : GetArcLength();
    if (!(paces > 0.0f)) {
        interval = static_cast<float>(length / PACE);
    } else {
        interval = paces;
        numberOfDots = prv_ClampDotCount(static_cast<double>(length) / (paces * PACE), "FormArc::SetInterval");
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

void FormArc::SetSides(int sides)
{
    numberOfPoints = ClampPoints(sides, "FormArc::SetSides");
    RecalculateGeometry();
    prv_FitDotsToLocks();
    MoveAllPerformers();
}

void FormArc::prv_FitDotsToLocks()
{
    if (dotsLocked)
        SetNumberOfDots(static_cast<int>(dots.size()));
    else
        SetInterval(interval);
}

void FormArc::SetLock(int lockId, bool on)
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
        GetDebugBuffer() << "FormArc::SetLock Defaulted\n";
        break;
    }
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

bool FormArc::IsInDotRange(int index) const
{
    const int r0 = pickedDotRange[0];
    const int r1 = pickedDotRange[1];
    if (r0 <= r1)
        return r0 <= index && index <= r1;
    return index >= r0 || index <= r1;
}

void FormArc::RecalculateGeometry()
{
    if (!complete)
        return;
    prv_ClearPoints();
    const VECTOR2 centre = controlPoints[CENTER];
    const double a0 = crv::misc::DegreesToRadians(VectorAngle(controlPoints[START] - centre));
    const int n = ClampPoints(numberOfPoints, "FormArc::RecalculateGeometry");
    const float step = n == 1 ? 0.0f : static_cast<float>(crv::misc::DegreesToRadians(sweep) / (n - 1));
    const float r = VectorLength(centre - controlPoints[START]);
    arcPoints.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float theta = static_cast<float>(i * step + a0);
        arcPoints.push_back(new VECTOR2(centre + VECTOR2(std::cos(theta) * r, std::sin(theta) * r)));
    }
}

void FormArc::CalculateDots()
{
    const float chord = prv_Chord();
    float spacing = static_cast<float>(interval * PACE);
    // A negative or undefined interval would walk backwards off the arc: the dots then stand on its start.
    if (!(spacing > 0.0f))
        spacing = 0.0f;
    const int n = std::max(0, std::min(numberOfDots, MAX_DOTS));
    const int pointCount = static_cast<int>(arcPoints.size());
    int seg = 0;
    for (int k = 0; k < n; ++k) {
        VECTOR2 p = controlPoints[CENTER];
        if (pointCount == 1 || (pointCount >= 2 && chord <= 0.0f)) {
            // Every polyline point is the same: a walk along it could never advance.
            p = *arcPoints[0];
        } else if (pointCount >= 2) {
            float d = static_cast<float>(k) * spacing - static_cast<float>(seg) * chord;
            while (d > chord && seg < pointCount - 1) {
                ++seg;
                d -= chord;
            }
            // Dots past the end of the polyline stand on its last point rather than keep stale positions.
            if (seg >= pointCount - 1)
                p = *arcPoints[pointCount - 1];
            else
                p = *arcPoints[seg] + (*arcPoints[seg + 1] - *arcPoints[seg]) * (d / chord);
        }
        const VECTOR3 point(p.x, p.y, 0.0f);
        if (static_cast<int>(dots.size()) == k)
            prv_AppendDot(point);
        else
            dots[k]->SetPosition(point);
    }
    prv_TrimDots(static_cast<size_t>(n));
    AddFirstDot(VECTOR3());
}

VECTOR3 FormArc::FindNearestDots(const VECTOR3& point, int count)
{
    return prv_FindNearestDotsInRow(point, count);
}

void FormArc::RemoveEmptyDots()
{
    Form::RemoveEmptyDots();
    SetNumberOfDots(static_cast<int>(dots.size()));
    MoveAllPerformers();
}

void FormArc::prv_TransformControlPoints(const std::function<void(const std::vector<VECTOR3*>&)>& apply)
{
    VECTOR3 points[4];
    std::vector<VECTOR3*> list;
    for (int i = 0; i < 4; ++i) {
        points[i] = VECTOR3(controlPoints[i]);
        list.push_back(&points[i]);
    }
    apply(list);
    for (int i = 0; i < 4; ++i)
        controlPoints[i] = VECTOR2(points[i]);
}

void FormArc::DragExpandWidget(const VECTOR3& point, int handle)
{
    prv_TransformControlPoints([&](const std::vector<VECTOR3*>& list) { expandWidget.Drag(point, handle, &list); });
    prv_FitDotsToLocks();
}

void FormArc::Rotate(double angle)
{
    prv_TransformControlPoints([&](const std::vector<VECTOR3*>& list) { rotateWidget.RotatePointsBy(angle, &list); });
}

void FormArc::DragRotateWidget(const VECTOR3& point, int handle)
{
    prv_TransformControlPoints([&](const std::vector<VECTOR3*>& list) { rotateWidget.Drag(point, handle, &list); });
    Form::DragRotateWidget(point, handle);
}

void FormArc::AdjustPerformerLabels(bool all)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    const double a0 = VectorAngle(controlPoints[START] - controlPoints[CENTER]);
    const double perDot = dots.empty() ? 0.0 : sweep / static_cast<double>(dots.size());
    for (size_t i = 0; i < dots.size(); ++i) {
        std::shared_ptr<Performer> performer = dots[i]->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        double angle = perDot * static_cast<double>(i) + a0;
        prv_SetDotLabel(*performer, i, angle, 50.0f, set, subset);
    }
}

void FormArc::Flip(int axis, const VECTOR3* centre)
{
    const VECTOR3 c = prv_FlipCentre(centre);
    for (VECTOR2& p : controlPoints)
        prv_MirrorPoint(p, axis, c);
    sweep = -sweep;
    RecalculateGeometry();
    CalculateDots();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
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
    auto copy = std::make_shared<FormArc>();
    static_cast<Form&>(*copy) = static_cast<const Form&>(*this);
    copy->RecalculateGeometry();
    return copy;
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

void FormArc::InsertGroup(Group* group)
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

void FormArc::MoveControlPoints(double x, double y, int /*nameCount*/, const std::vector<int>& names)
{
    const VECTOR3 raw(static_cast<float>(x), static_cast<float>(y), 0.0f);
    const VECTOR2 p(crv::ports::Field().SnapToGrid(raw));
    const int part = prv_Name(names, 2);
    const int handle = prv_Name(names, 3);
    switch (part) {
    case START:
    case END:
    case MIDDLE:
        controlPoints[part] = p;
        if (creating && part != MIDDLE) {
            const VECTOR2 half = (controlPoints[END] - controlPoints[START]) * 0.5f;
            controlPoints[CENTER] = controlPoints[START] + half;
            controlPoints[MIDDLE] = controlPoints[CENTER] + VectorRotate(half, 90.0);
        }
        break;
    case WidgetRotate::NAME:
        DragRotateWidget(handle == WidgetRotate::NAME_CENTER ? crv::ports::Field().SnapToGrid(raw) : raw, handle);
        break;
    default:
        break;
    }
    prv_ComputeCenter();
    UpdateSweep();
    UpdateWidgets(part != WidgetRotate::NAME);
    RecalculateGeometry();
    prv_FitDotsToLocks();
    MoveAllPerformers();
    if (crv::ports::Tools().GetToolId() == TOOL_ID)
        crv::ports::Tools().UpdateToolDisplay();
}

void FormArc::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*version*/)
{
    const int code = type;
    ar << code;
    ar << *this;
}

Form& FormArc::operator=(const Form& other)
{
    const auto* arc = dynamic_cast<const FormArc*>(&other);
    if (!arc || arc == this)
        return *this;
    for (int i = 0; i < 4; ++i)
        controlPoints[i] = arc->controlPoints[i];
    interval = arc->interval;
    sweep = arc->sweep;
    numberOfDots = arc->numberOfDots;
    numberOfPoints = arc->numberOfPoints;
    complete = arc->complete;
    dotsLocked = arc->dotsLocked;
    intervalLocked = arc->intervalLocked;
    lengthLocked = arc->lengthLocked;
    colour = arc->colour;
    lineWidth = arc->lineWidth;
    return Form::operator=(other);
}

void FormArc::AddFirstDot(const VECTOR3& /*point*/)
{
    Form::AddFirstDot(VECTOR3(controlPoints[CENTER]));
}

void FormArc::Draw(int mode, bool /*formMode*/)
{
    glPushName(0);
    if (state == FORM_STATE_SELECTED) {
        for (int i = complete ? START : END; i <= MIDDLE; ++i) {
            if (mode == FORM_RENDER_PICK)
                glLoadName(i);
            const VECTOR3 p(controlPoints[i].x, controlPoints[i].y, -0.01f);
            glPushMatrix();
            glTranslatef(p.x, p.y, p.z);
            crv::ports::Field().DrawYellowMarble(p);
            glPopMatrix();
        }
    }
    glLoadName(FORM_PICK_DOTS);
    if (!dots.empty()) {
        glEnable(GL_POINT_SMOOTH);
        glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
        if (HasDotRange()) {
            glColor4f(0.0f, 0.3f, 1.0f, 1.0f);
            glLineWidth(3.0f);
            if (mode == FORM_RENDER_DRAW && GetDot(pickedDotRange[0]) && GetDot(pickedDotRange[1])) {
                const VECTOR3 a = GetDotPosition(pickedDotRange[0]);
                const VECTOR3 b = GetDotPosition(pickedDotRange[1]);
                glBegin(GL_LINES);
                glVertex2f(a.x, a.y);
                glVertex2f(b.x, b.y);
                glEnd();
            }
        }
        glTranslatef(0.0f, 0.0f, 0.02f);
        for (size_t i = 0; i < dots.size(); ++i) {
            if (i == 0)
                glColor3f(0.8f, 0.0f, 0.8f);
            else if (HasDotRange() && IsInDotRange(static_cast<int>(i)))
                glColor4f(0.0f, 0.3f, 1.0f, 1.0f);
            else if (state == FORM_STATE_SELECTED)
                glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
            else
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            const VECTOR3 p = dots[i]->GetPosition();
            glPushMatrix();
            glTranslatef(p.x, p.y, 0.0f);
            crv::ports::Field().DrawDot();
            glPopMatrix();
        }
        glTranslatef(0.0f, 0.0f, -0.02f);
        glDisable(GL_POINT_SMOOTH);
    }
    glLoadName(FORM_PICK_BODY);
    if (complete) {
        glColor4f(colour[0], colour[1], colour[2], colour[3]);
        glLineWidth(lineWidth);
        glBegin(GL_LINE_STRIP);
        for (const VECTOR2* p : arcPoints)
            glVertex2f(p->x, p->y);
        glEnd();
        if (mode == FORM_RENDER_DRAW && state == FORM_STATE_SELECTED) {
            const VECTOR3 c(controlPoints[CENTER].x, controlPoints[CENTER].y, -0.01f);
            glPushMatrix();
            glTranslatef(c.x, c.y, c.z);
            crv::ports::Field().DrawRedMarble(c);
            glPopMatrix();
        }
    }
    glPopName();
}

void FormArc::DrawWidgets(int /*mode*/)
{
    glPushName(0);
    glPopName();
}

template <class Archive> void FormArc::save(Archive& ar, const unsigned int /*version*/) const
{
    crv::misc::SavePointerList(ar, arcPoints);
    ar << controlPoints;
    ar << sweep;
    ar << interval;
    ar << numberOfDots;
    ar << numberOfPoints;
    ar << complete;
    ar << dotsLocked;
    ar << intervalLocked;
    ar << lengthLocked;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive> void FormArc::load(Archive& ar, const unsigned int /*version*/)
{
    prv_ClearPoints();
    crv::misc::LoadPointerList(ar, arcPoints, MAX_POINTS, "FormArc::load arcPoints");
    ar >> controlPoints;
    ar >> sweep;
    ar >> interval;
    ar >> numberOfDots;
    ar >> numberOfPoints;
    ar >> complete;
    ar >> dotsLocked;
    ar >> intervalLocked;
    ar >> lengthLocked;
    ar >> boost::serialization::base_object<Form>(*this);
    numberOfDots = prv_ClampDotCount(numberOfDots, "FormArc::load");
    numberOfPoints = ClampPoints(numberOfPoints, "FormArc::load");
}

template void FormArc::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void FormArc::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
