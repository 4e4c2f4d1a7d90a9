#include "forms/FormBezier.h"

#include "foundation/Bezier.h"
#include "foundation/BezierRenderer.h"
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
#include <wx/log.h>

FormBezier::FormBezier(float paces)
    : Form(FORM_BEZIER)
    , bezier(std::make_shared<Bezier>(false))
    , interval(paces)
{
    CalculateDots();
    state = FORM_STATE_SELECTED;
}

FormBezier::~FormBezier() = default;

void FormBezier::prv_SetLook(const VECTOR4& c, float width)
{
    if (!bezier)
        return;
    bezier->SetColour(c);
    bezier->SetLineWidth(width);
}

std::vector<VECTOR3*> FormBezier::prv_PointList()
{
    std::vector<VECTOR3*> list;
    if (!bezier)
        return list;
    for (int i = 0; i < bezier->GetNumberOfNodes(); ++i) {
        list.push_back(bezier->GetNodePosition(i));
        BezierSegment* segment = bezier->GetSegment(i);
        if (segment && bezier->GetSegmentType(i) == Bezier::kSegmentCurve) {
            list.push_back(segment->GetControlPoint(0));
            list.push_back(segment->GetControlPoint(1));
        }
    }
    return list;
}

void FormBezier::SetInterval(float paces)
{
    interval = paces;
    const float length = bezier ? bezier->GetLength() : 0.0f;
    // Zero, negative or undefined intervals give one dot instead of a negative count.
    if (!(paces > 0.0f))
        numberOfDots = 1;
    else
        numberOfDots = prv_ClampDotCount(static_cast<double>(length) / (paces * PACE) + 1.0, "FormBezier::SetInterval");
    CalculateDots();
}

void FormBezier::SetNumberOfDots(int n)
{
    numberOfDots = prv_ClampDotCount(n, "FormBezier::SetNumberOfDots");
    const float length = bezier ? bezier->GetLength() : 0.0f;
    if (numberOfDots <= 1)
        interval = length;
    else
        interval = static_cast<float>(static_cast<double>(length) / (numberOfDots - 1));
    interval = static_cast<float>(interval / PACE);
    CalculateDots();
}

void FormBezier::SetLock(int lockId, bool on)
{
    if (lockId == FORM_LOCK_DOTS)
        dotsLocked = on;
    else if (lockId == FORM_LOCK_INTERVAL)
        intervalLocked = on;
    else
        GetDebugBuffer() << "FormBezier::SetLock Defaulted\n";
}

void FormBezier::AddNode(const VECTOR3& point)
{
    bezier->AddNode(point, -1);
    UpdateWidgets(true);
}

bool FormBezier::SplitSegment(int segment)
{
    if (!bezier->SplitSegment(segment))
        return false;
    CalculateDots();
    MoveAllPerformers();
    return true;
}

void FormBezier::Recalculate()
{
    bezier->Recalculate();
    CalculateDots();
    UpdateWidgets(true);
}

void FormBezier::SetComplete()
{
    Form::Select(false);
    bezier->SetStateEdit();
    prv_SetLook({ 0.0f, 0.0f, 0.0f, 1.0f }, 1.0f);
}

void FormBezier::SetColour(const VECTOR4& colour)
{
    bezier->SetColour(colour);
}

void FormBezier::SetNodes(int n, std::vector<VECTOR3*> points)
{
    bezier->SetNodes(n, std::move(points));
    CalculateDots();
}

void FormBezier::MoveNodesBy(const VECTOR3& offset)
{
    for (int i = 0; i < bezier->GetNumberOfNodes(); ++i)
        *bezier->GetNodePosition(i) += offset;
    bezier->Recalculate();
    CalculateDots();
    MoveAllPerformers();
}

void FormBezier::CalculateDots()
{
    if (!bezier || bezier->GetNumberOfNodes() < 2)
        return;
    const int n = std::max(0, std::min(numberOfDots, MAX_DOTS));
    prv_TrimDots(static_cast<size_t>(n));
    const float length = bezier->GetLength();
    float step = length == 0.0f ? 0.0f : static_cast<float>(interval * PACE) / length;
    if (!(step > 0.0f))
        step = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float percent = std::min(1.0f, static_cast<float>(i) * step);
        const VECTOR3 point = bezier->GetPointAt(percent);
        if (i < static_cast<int>(dots.size()))
            dots[i]->SetPosition(point);
        else
            prv_AppendDot(point);
    }
    AddFirstDot(VECTOR3());
}

VECTOR3 FormBezier::FindNearestDots(const VECTOR3& point, int count)
{
    return prv_FindNearestDotsInRow(point, count);
}

void FormBezier::RemoveEmptyDots()
{
    Form::RemoveEmptyDots();
    SetNumberOfDots(static_cast<int>(dots.size()));
    MoveAllPerformers();
}

void FormBezier::DragExpandWidget(const VECTOR3& point, int handle)
{
    const std::vector<VECTOR3*> list = prv_PointList();
    expandWidget.Drag(point, handle, &list, false);
    bezier->Recalculate();
    CalculateDots();
    MoveAllPerformers();
}

void FormBezier::AdjustPerformerLabels(bool all)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    const float length = bezier->GetLength();
    for (size_t i = 0; i < dots.size(); ++i) {
        if (dots[i]->GetStoredPerformerName().empty())
            continue;
        std::shared_ptr<Performer> performer = dots[i]->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        float percent = length == 0.0f ? 0.0f : static_cast<float>(i * interval * PACE / length);
        if (percent >= 1.0f)
            percent = 0.99f;
        if (percent <= 0.0f)
            percent = 0.01f;
        double angle = bezier->GetAngleAt(percent);
        prv_SetDotLabel(*performer, i, angle, 50.0f, set, subset);
    }
}

void FormBezier::Flip(int axis, const VECTOR3* centre)
{
    bezier->Mirror(axis, centre);
    CalculateDots();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
}

void FormBezier::GetBounds(BoundsAccumulator& bounds)
{
    for (float percent = 1.0f; percent >= 0.0f; percent -= 0.01f)
        bounds.AddPoint(bezier->GetPointAt(percent));
}

std::shared_ptr<Form> FormBezier::Duplicate()
{
    auto copy = std::make_shared<FormBezier>(3.0f);
    static_cast<Form&>(*copy) = static_cast<const Form&>(*this);
    copy->RecalculateGeometry();
    return copy;
}

void FormBezier::InsertGroup(Group* group)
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

void FormBezier::MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names)
{
    const VECTOR3 raw(static_cast<float>(x), static_cast<float>(y), 0.0f);
    VECTOR3 s = crv::ports::Field().SnapToGrid(raw);
    s.z = 0.0f;
    const int part = prv_Name(names, 2);
    const int handle = prv_Name(names, 3);
    const int handleCount = std::max(0, std::min(nameCount, static_cast<int>(names.size())) - 2);
    switch (part) {
    case WidgetRotate::NAME:
        DragRotateWidget(handle == WidgetRotate::NAME_CENTER ? crv::ports::Field().SnapToGrid(raw) : raw, handle);
        UpdateWidgets(false);
        return;
    case WidgetExpand::NAME:
        DragExpandWidget(s, handle);
        break;
    case Bezier::kPickNode:
        bezier->MoveHandle(handleCount, names.data() + 2, s, true);
        UpdateWidgets(true);
        break;
    case Bezier::kPickControlPoint:
        bezier->MoveHandle(handleCount, names.data() + 2, raw, true);
        UpdateWidgets(true);
        break;
    default:
        return;
    }
    if (intervalLocked)
        SetInterval(interval);
    else
        SetNumberOfDots(static_cast<int>(dots.size()));
    MoveAllPerformers();
    crv::ports::Tools().UpdateToolDisplay();
}

void FormBezier::HandlePick(int nameCount, const std::vector<int>& names)
{
    const int count = std::max(0, std::min(nameCount, static_cast<int>(names.size())));
    if (count > 0)
        bezier->HandlePick(count, names.data(), PerformerListSingleton::GetInstance().dragPoint);
}

void FormBezier::UpdateWidgets(bool withRotate)
{
    BoundsAccumulator bounds;
    GetBounds(bounds);
    if (withRotate) {
        rotateWidget.Drag(bounds.GetCenter(), WidgetRotate::NAME_CENTER);
        rotateWidget.SetAngle(0.0);
    }
    expandWidget.Drag(VECTOR3(bounds.GetMaxXPoint().x, bounds.GetMaxYPoint().y, 0.0f), WidgetExpand::CORNER_FIRST);
    expandWidget.Drag(VECTOR3(bounds.GetMinXPoint().x, bounds.GetMinYPoint().y, 0.0f), WidgetExpand::CORNER_SECOND);
}

void FormBezier::Rotate(double angle)
{
    const std::vector<VECTOR3*> list = prv_PointList();
    rotateWidget.RotatePointsBy(angle, &list);
    bezier->Recalculate();
    CalculateDots();
    MoveAllPerformers();
}

void FormBezier::DragRotateWidget(const VECTOR3& point, int handle)
{
    const std::vector<VECTOR3*> list = prv_PointList();
    rotateWidget.Drag(point, handle, &list);
    bezier->Recalculate();
    CalculateDots();
    MoveAllPerformers();
    Form::DragRotateWidget(point, handle);
}

void FormBezier::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*version*/)
{
    const int code = type;
    ar << code;
    ar << *this;
}

Form& FormBezier::operator=(const Form& other)
{
    const auto* source = dynamic_cast<const FormBezier*>(&other);
    if (!source || source == this)
        return *this;
    if (!bezier)
        bezier = std::make_shared<Bezier>(true);
    if (source->bezier)
        *bezier = *source->bezier;
    numberOfDots = source->numberOfDots;
    interval = source->interval;
    dotsLocked = source->dotsLocked;
    intervalLocked = source->intervalLocked;
    Form::operator=(other);
    Recalculate();
    return *this;
}

void FormBezier::AddFirstDot(const VECTOR3& /*point*/)
{
    if (bezier && bezier->GetNumberOfNodes() > 0)
        Form::AddFirstDot(*bezier->GetNodePosition(0));
}

void FormBezier::Draw(int mode, bool formMode)
{
    static const BezierRenderer renderer;
    glPushName(0);
    if (formMode && IsSelected())
        renderer.DrawNodes(*bezier, mode, true);
    DrawDots(mode);
    glLoadName(FORM_PICK_PATH);
    renderer.DrawControlPoints(*bezier, formMode, mode);
    glPopName();
}

void FormBezier::DrawWidgets(int mode)
{
    glPushName(0);
    if (state == FORM_STATE_SELECTED) {
        glLoadName(WidgetExpand::NAME);
        expandWidget.Draw(mode);
    }
    glPopName();
}

template <class Archive> void FormBezier::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << interval;
    ar << numberOfDots;
    ar << dotsLocked;
    ar << intervalLocked;
    ar << bezier;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive> void FormBezier::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("FormBezier::load");
    ar >> interval;
    ar >> numberOfDots;
    ar >> dotsLocked;
    ar >> intervalLocked;
    if (version >= 2) {
        ar >> bezier;
        if (!bezier)
            bezier = std::make_shared<Bezier>(false);
    } else if (version == 1) {
        auto path = std::make_shared<Bezier>(true);
        ar >> *path;
        bezier = path;
    }
    ar >> boost::serialization::base_object<Form>(*this);
    numberOfDots = prv_ClampDotCount(numberOfDots, "FormBezier::load");
}

template void FormBezier::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void FormBezier::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
