#include "forms/FormCircle.h"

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
constexpr double kPi = 3.14159265358979323846;

int ClampPoints(int n, const char* where)
{
    if (n < 0)
        return 0;
    if (n > FormCircle::MAX_POINTS) {
        wxLogWarning("%s: %d polygon points asked for, limited to %d", where, n, FormCircle::MAX_POINTS);
        return FormCircle::MAX_POINTS;
    }
    return n;
}
} // namespace

FormCircle::FormCircle()
    : Form(FORM_CIRCLE)
{
}

FormCircle::~FormCircle()
{
    ClearPoints();
}

void FormCircle::ClearPoints()
{
    for (VECTOR2* p : circlePoints)
        delete p;
    circlePoints.clear();
}

float FormCircle::prv_Chord() const
{
    if (circlePoints.size() < 2)
        return 0.0f;
    return VectorLength(*circlePoints[0] - *circlePoints[1]);
}

void FormCircle::prv_SetLook(const VECTOR4& c, float width)
{
    colour = c;
    lineWidth = width;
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
            = prv_ClampDotCount(static_cast<double>(GetCircumference()) / (paces * PACE), "FormCircle::SetInterval");
    CalculateDots();
}

void FormCircle::SetNumberOfDots(int n)
{
    numberOfDots = prv_ClampDotCount(n, "FormCircle::SetNumberOfDots");
    if (numberOfDots != 0)
        interval = std::fabs(GetCircumference() / static_cast<float>(numberOfDots)) / static_cast<float>(PACE);
    CalculateDots();
}

void FormCircle::prv_FitDotsToLocks()
{
    if (dotsLocked)
        SetNumberOfDots(static_cast<int>(dots.size()));
    else
        SetInterval(interval);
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

void FormCircle::SetSides(int sides)
{
    numberOfPoints = ClampPoints(sides, "FormCircle::SetSides");
    RecalculateGeometry();
    prv_FitDotsToLocks();
    MoveAllPerformers();
}

void FormCircle::SetLock(int lockId, bool on)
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
        GetDebugBuffer() << "FormCircle::SetLock Defaulted\n";
        break;
    }
}

bool FormCircle::IsInDotRange(unsigned int index) const
{
    const long i = static_cast<long>(index);
    const long r0 = pickedDotRange[0];
    const long r1 = pickedDotRange[1];
    // A range of one dot (r0 == r1) holds only that dot; only r0 > r1 wraps past the last dot.
    if (r0 <= r1)
        return r0 <= i && i <= r1;
    return i >= r0 || i <= r1;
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
    ClearPoints();
    const VECTOR2 centre = controlPoints[CENTER];
    const double a0 = crv::misc::DegreesToRadians(VectorAngle(controlPoints[RADIUS] - centre));
    const int n = ClampPoints(numberOfPoints, "FormCircle::RecalculateGeometry");
    const float step = n == 0 ? 0.0f : static_cast<float>(2.0 * kPi / n);
    const float r = GetRadius();
    circlePoints.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float theta = static_cast<float>(i * step + a0);
        circlePoints.push_back(new VECTOR2(centre + VECTOR2(std::cos(theta) * r, std::sin(theta) * r)));
    }
}

void FormCircle::CalculateDots()
{
    const float chord = prv_Chord();
    float spacing = static_cast<float>(interval * PACE);
    if (!(spacing > 0.0f))
        spacing = 0.0f;
    const int n = std::max(0, std::min(numberOfDots, MAX_DOTS));
    const int pointCount = static_cast<int>(circlePoints.size());
    const double perimeter = static_cast<double>(pointCount) * chord;
    for (int k = 0; k < n; ++k) {
        VECTOR2 p = controlPoints[CENTER];
        if (pointCount == 1 || (pointCount >= 2 && chord <= 0.0f)) {
            // All polygon points coincide (radius 0): no walk could advance, every dot stands there.
            p = *circlePoints[0];
        } else if (pointCount >= 2) {
            // The run of dots closes on itself: a dot past the perimeter carries on around the circle.
            double along = std::fmod(static_cast<double>(k) * spacing, perimeter);
            int side = 0;
            if (along > chord)
                side = std::min(pointCount - 1, static_cast<int>(std::ceil(along / chord)) - 1);
            const float d = static_cast<float>(along - static_cast<double>(side) * chord);
            const VECTOR2 a = *circlePoints[side];
            const VECTOR2 b = side == pointCount - 1 ? *circlePoints[0] : *circlePoints[side + 1];
            p = a + (b - a) * (d / chord);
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

VECTOR3 FormCircle::FindNearestDots(const VECTOR3& point, int n)
{
    const int size = static_cast<int>(dots.size());
    if (GetNumberOfDots() == 0 || size == 0)
        return VECTOR3(0.0f, 0.0f, 100.0f);
    int k = 0;
    const VECTOR3 nearest = FindNearestDot(point, &k);
    if (n <= 1) {
        pickedDotRange[0] = pickedDotRange[1] = k;
        return nearest;
    }
    // More performers than dots cannot be placed around the circle anyway; this also bounds the walk.
    n = std::min(n, size);
    auto isFree = [this](int i) { return dots[i]->GetPerformerName().empty(); };
    auto dist
        = [&point](const VECTOR3& p) { return (p.x - point.x) * (p.x - point.x) + (p.y - point.y) * (p.y - point.y); };
    int r0 = k;
    int r1 = k;
    if (dist(dots[NextDotIndex(k)]->GetPosition()) > dist(dots[PreviousDotIndex(k)]->GetPosition()))
        r0 = PreviousDotIndex(r0);
    else
        r1 = NextDotIndex(r0);
    bool backClosed = false;
    bool forwardClosed = false;
    if (!isFree(r0))
        backClosed = true;
    else
        --n;
    if (!isFree(r1))
        forwardClosed = true;
    else if (n > 0)
        --n;
    while (n > 0) {
        if (!forwardClosed) {
            const int next = NextDotIndex(r1);
            if (isFree(next)) {
                r1 = next;
                --n;
            } else {
                forwardClosed = true;
            }
        }
        if (n == 0)
            break;
        if (!backClosed) {
            const int previous = PreviousDotIndex(r0);
            if (isFree(previous)) {
                r0 = previous;
                --n;
            } else {
                backClosed = true;
            }
        }
        if (backClosed && forwardClosed)
            break;
    }
    pickedDotRange[0] = r0;
    pickedDotRange[1] = r1;
    return nearest;
}

void FormCircle::RemoveEmptyDots()
{
    Form::RemoveEmptyDots();
    SetNumberOfDots(static_cast<int>(dots.size()));
    MoveAllPerformers();
}

void FormCircle::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(FORM_LOCK_DOTS, true);
    SetLock(FORM_LOCK_INTERVAL, false);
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
    SetNumberOfDots(static_cast<int>(dots.size()));
    Unhighlight();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
}

void FormCircle::prv_TransformControlPoints(const std::function<void(const std::vector<VECTOR3*>&)>& apply)
{
    VECTOR3 a(controlPoints[CENTER]);
    VECTOR3 b(controlPoints[RADIUS]);
    const std::vector<VECTOR3*> list { &a, &b };
    apply(list);
    controlPoints[CENTER] = VECTOR2(a);
    controlPoints[RADIUS] = VECTOR2(b);
}

void FormCircle::DragExpandWidget(const VECTOR3& point, int handle)
{
    prv_TransformControlPoints([&](const std::vector<VECTOR3*>& list) { expandWidget.Drag(point, handle, &list); });
    if (lengthLocked)
        SetRadius(GetRadius() * 10.0);
    else
        prv_FitDotsToLocks();
}

void FormCircle::Rotate(double angle)
{
    prv_TransformControlPoints([&](const std::vector<VECTOR3*>& list) { rotateWidget.RotatePointsBy(angle, &list); });
}

void FormCircle::DragRotateWidget(const VECTOR3& point, int handle)
{
    prv_TransformControlPoints([&](const std::vector<VECTOR3*>& list) { rotateWidget.Drag(point, handle, &list); });
    Form::DragRotateWidget(point, handle);
}

void FormCircle::AdjustPerformerLabels(bool all)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    const double a0 = VectorAngle(controlPoints[RADIUS] - controlPoints[CENTER]);
    const double perDot = dots.empty() ? 0.0 : 360.0 / static_cast<double>(dots.size());
    for (size_t i = 0; i < dots.size(); ++i) {
        if (dots[i]->GetStoredPerformerName().empty())
            continue;
        std::shared_ptr<Performer> performer = dots[i]->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        double angle = perDot * static_cast<double>(i) + a0;
        prv_SetDotLabel(*performer, i, angle, 50.0f, set, subset);
    }
}

void FormCircle::Flip(int axis, const VECTOR3* centre)
{
    const VECTOR3 c = prv_FlipCentre(centre);
    for (VECTOR2& p : controlPoints)
        prv_MirrorPoint(p, axis, c);
    RecalculateGeometry();
    // Mirroring turns the run of dots the other way round from the radius point, which stays dot 0: dot k's
    // mirror image is dot n - k, so the order is reversed with dot 0 kept in place.
    ReversePerformers();
    ShiftPerformers(-1);
    CalculateDots();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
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
    auto copy = std::make_shared<FormCircle>();
    static_cast<Form&>(*copy) = static_cast<const Form&>(*this);
    copy->RecalculateGeometry();
    return copy;
}

void FormCircle::MoveControlPoints(double x, double y, int /*nameCount*/, const std::vector<int>& names)
{
    const float r0 = GetRadius();
    const VECTOR3 raw(static_cast<float>(x), static_cast<float>(y), 0.0f);
    const VECTOR2 p(crv::ports::Field().SnapToGrid(raw));
    const int part = prv_Name(names, 2);
    const int handle = prv_Name(names, 3);
    switch (part) {
    case CENTER:
    case RADIUS:
        controlPoints[part] = p;
        break;
    case WidgetRotate::NAME:
        DragRotateWidget(handle == WidgetRotate::NAME_CENTER ? crv::ports::Field().SnapToGrid(raw) : raw, handle);
        break;
    default:
        break;
    }
    UpdateWidgets(part != WidgetRotate::NAME);
    RecalculateGeometry();
    if (lengthLocked)
        SetRadius(r0 * 10.0);
    else
        prv_FitDotsToLocks();
    MoveAllPerformers();
    if (crv::ports::Tools().GetToolId() == TOOL_ID)
        crv::ports::Tools().UpdateToolDisplay();
}

void FormCircle::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*version*/)
{
    const int code = type;
    ar << code;
    ar << *this;
}

Form& FormCircle::operator=(const Form& other)
{
    const auto* circle = dynamic_cast<const FormCircle*>(&other);
    if (!circle || circle == this)
        return *this;
    controlPoints[CENTER] = circle->controlPoints[CENTER];
    controlPoints[RADIUS] = circle->controlPoints[RADIUS];
    interval = circle->interval;
    numberOfDots = circle->numberOfDots;
    numberOfPoints = circle->numberOfPoints;
    complete = circle->complete;
    dotsLocked = circle->dotsLocked;
    intervalLocked = circle->intervalLocked;
    lengthLocked = circle->lengthLocked;
    colour = circle->colour;
    lineWidth = circle->lineWidth;
    return Form::operator=(other);
}

void FormCircle::AddFirstDot(const VECTOR3& /*point*/)
{
    Form::AddFirstDot(VECTOR3(controlPoints[CENTER]));
}

void FormCircle::Draw(int mode, bool /*formMode*/)
{
    glPushName(0);
    if (state == FORM_STATE_SELECTED) {
        for (int i = CENTER; i <= (complete ? RADIUS : CENTER); ++i) {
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
            else if (HasDotRange() && IsInDotRange(static_cast<unsigned int>(i)))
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
        glBegin(GL_LINE_LOOP);
        for (const VECTOR2* p : circlePoints)
            glVertex2f(p->x, p->y);
        glEnd();
    }
    glPopName();
    if (mode == FORM_RENDER_DRAW) {
        glLineWidth(1.0f);
        glBegin(GL_LINES);
        glVertex2f(controlPoints[CENTER].x, controlPoints[CENTER].y);
        glVertex2f(controlPoints[RADIUS].x, controlPoints[RADIUS].y);
        glEnd();
    }
}

void FormCircle::DrawWidgets(int /*mode*/)
{
    glPushName(0);
    glPopName();
}

template <class Archive> void FormCircle::save(Archive& ar, const unsigned int /*version*/) const
{
    crv::misc::SavePointerList(ar, circlePoints);
    ar << controlPoints;
    ar << interval;
    ar << numberOfDots;
    ar << numberOfPoints;
    ar << complete;
    ar << dotsLocked;
    ar << intervalLocked;
    ar << lengthLocked;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive> void FormCircle::load(Archive& ar, const unsigned int /*version*/)
{
    ClearPoints();
    crv::misc::LoadPointerList(ar, circlePoints, MAX_POINTS, "FormCircle::load circlePoints");
    ar >> controlPoints;
    ar >> interval;
    ar >> numberOfDots;
    ar >> numberOfPoints;
    ar >> complete;
    ar >> dotsLocked;
    ar >> intervalLocked;
    ar >> lengthLocked;
    ar >> boost::serialization::base_object<Form>(*this);
    numberOfDots = prv_ClampDotCount(numberOfDots, "FormCircle::load");
    numberOfPoints = ClampPoints(numberOfPoints, "FormCircle::load");
}

template void FormCircle::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void FormCircle::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
