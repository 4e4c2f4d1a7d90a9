#include "forms/FormBezier.h"

#include "forms/FormArchiveHelpers.h"
#include "foundation/Bezier.h"
#include "foundation/BezierRenderer.h"
#include "foundation/DebugBuffer.h"
#include "foundation/VectorFunctions.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <wx/log.h>

FormBezier::FormBezier(float paces)
    : FormDotPath(FORM_BEZIER, "FormBezier", paces, 10, false)
    , bezier(std::make_shared<Bezier>(false))
{
    CalculateDots();
    state = FORM_STATE_SELECTED;
}

FormBezier::~FormBezier() = default;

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
        numberOfDots = prv_ClampDotCount(prv_WholeSpacings(length, paces * PACE) + 1.0, "FormBezier::SetInterval");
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

void FormBezier::AddNode(const VECTOR3& point)
{
    bezier->AddNode(point, -1);
    UpdateWidgets(true);
}

bool FormBezier::SplitSegment(int segment)
{
    return prv_SplitOutlineSegment(segment);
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
    prv_MoveOutlineBy(offset);
    CalculateDots();
    MoveAllPerformers();
}

void FormBezier::CalculateDots()
{
    if (!bezier || bezier->GetNumberOfNodes() < 2)
        return;
    const int n = prv_DotsToPlace();
    prv_TrimDots(static_cast<size_t>(n));
    const float length = bezier->GetLength();
    float step = length == 0.0f ? 0.0f : static_cast<float>(interval * PACE) / length;
    if (!(step > 0.0f))
        step = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float percent = std::min(1.0f, static_cast<float>(i) * step);
        prv_PlaceDot(i, bezier->GetPointAt(percent));
    }
    AddFirstDot(VECTOR3());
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
    const float length = bezier->GetLength();
    prv_LabelAlong(all, 50.0f, [&](size_t i) -> double {
        float percent = length == 0.0f ? 0.0f : static_cast<float>(i * interval * PACE / length);
        // The ends have no direction of their own: the labels there take the path's just inside them.
        if (percent >= 1.0f)
            percent = 0.99f;
        if (percent <= 0.0f)
            percent = 0.01f;
        return bezier->GetAngleAt(percent);
    });
}

void FormBezier::prv_MirrorPath(int axis, const VECTOR3* centre)
{
    bezier->Mirror(axis, centre);
}

void FormBezier::GetBounds(BoundsAccumulator& bounds)
{
    for (float percent = 1.0f; percent >= 0.0f; percent -= 0.01f)
        bounds.AddPoint(bezier->GetPointAt(percent));
}

std::shared_ptr<Form> FormBezier::Duplicate()
{
    return prv_DuplicateAs<FormBezier>(3.0f);
}

void FormBezier::MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names)
{
    const ControlDrag drag = prv_ReadDrag(x, y, nameCount, names);
    switch (drag.part) {
    case WidgetRotate::NAME:
        DragRotateWidget(drag.rotatePoint, drag.handle);
        UpdateWidgets(false);
        return;
    case WidgetExpand::NAME:
        DragExpandWidget(drag.snapped, drag.handle);
        break;
    case Bezier::kPickNode:
        bezier->MoveHandle(drag.handleCount, names.data() + 2, drag.snapped, true);
        UpdateWidgets(true);
        break;
    case Bezier::kPickControlPoint:
        bezier->MoveHandle(drag.handleCount, names.data() + 2, drag.raw, true);
        UpdateWidgets(true);
        break;
    default:
        return;
    }
    if (IsIntervalLocked())
        SetInterval(interval);
    else
        SetNumberOfDots(static_cast<int>(dots.size()));
    MoveAllPerformers();
    crv::ports::Tools().UpdateToolDisplay();
}

void FormBezier::HandlePick(int nameCount, const std::vector<int>& names)
{
    prv_PickOnPath(*bezier, nameCount, names);
}

void FormBezier::UpdateWidgets(bool withRotate)
{
    Form::UpdateWidgets(withRotate);
    // A path's nodes carry any turn themselves: the handle starts level again.
    if (withRotate)
        rotateWidget.SetAngle(0.0);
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
    prv_SaveRecord(ar, *this);
}

Form& FormBezier::operator=(const Form& other)
{
    const FormBezier* source = prv_OtherAs<FormBezier>(other);
    if (!source)
        return *this;
    prv_CopyPath(bezier, source->bezier, true);
    FormDotPath::operator=(other);
    Recalculate();
    return *this;
}

void FormBezier::Draw(int mode, bool formMode)
{
    prv_DrawPathForm(mode, formMode, *bezier, *bezier);
}

template <class Archive> void FormBezier::save(Archive& ar, const unsigned int /*version*/) const
{
    prv_ArchiveSpacing(ar, *this);
    ar << locks;
    ar << bezier;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive> void FormBezier::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("FormBezier::load");
    prv_ArchiveSpacing(ar, *this);
    ar >> locks;
    if (version >= 2) {
        ar >> bezier;
        crv::misc::ClaimSharedOrRefuse(bezier.get());
        if (!bezier)
            bezier = std::make_shared<Bezier>(false);
    } else if (version == 1) {
        auto path = std::make_shared<Bezier>(true);
        crv::misc::ClaimOrRefuse(path.get());
        ar >> *path;
        bezier = path;
    }
    ar >> boost::serialization::base_object<Form>(*this);
}

template void FormBezier::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void FormBezier::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
