#include "forms/FormClone.h"

#include "forms/FormArchiveHelpers.h"
#include "foundation/Bezier.h"
#include "foundation/DebugBuffer.h"
#include "foundation/VectorFunctions.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/Group.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"

#include <GL/gl.h>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <wx/log.h>

FormClone::FormClone()
    : Form(FORM_CLONE)
    , bezier(std::make_shared<Bezier>(false))
    , cloneBezier(std::make_shared<Bezier>(false))
{
    CalculateDots();
    state = FORM_STATE_SELECTED;
}

FormClone::~FormClone() = default;

void FormClone::AddNode(const VECTOR3& point)
{
    bezier->AddNode(point, -1);
    Clone();
    UpdateWidgets(true);
}

void FormClone::Clone()
{
    if (!bezier)
        return;
    const VECTOR2 step(crv::ports::Field().GetMinorGridSpacing(0) / 10.0f * static_cast<float>(offset[0]),
        crv::ports::Field().GetMinorGridSpacing(1) / 10.0f * static_cast<float>(offset[1]));
    std::vector<VECTOR3> nodes;
    const int sourceNodes = bezier->GetNumberOfNodes();
    for (int i = 0; i < numberOfClones && static_cast<int>(nodes.size()) < MAX_DOTS; ++i) {
        const float f = static_cast<float>(i);
        for (int j = 0; j < sourceNodes && static_cast<int>(nodes.size()) < MAX_DOTS; ++j) {
            VECTOR2 q = VECTOR2(*bezier->GetNodePosition(j)) + step * f;
            q = VectorRotate(q - pivot, static_cast<double>(angle) * f) + pivot;
            nodes.emplace_back(q.x, q.y, 0.0f);
        }
    }
    // One rebuild of the straight result path instead of a recalculation per added node.
    cloneBezier = std::make_shared<Bezier>(false);
    if (!nodes.empty())
        cloneBezier->SetNodes(nodes);
    switch (state) {
    case FORM_STATE_NORMAL:
        SetNormalState();
        break;
    case FORM_STATE_SELECTED:
        Select(false);
        break;
    case FORM_STATE_INACTIVE:
        SetInactiveState();
        break;
    default:
        GetDebugBuffer() << "Switch defaulted in FormClone::Clone\n";
        break;
    }
}

void FormClone::Refresh()
{
    bezier->Recalculate();
    Clone();
    CalculateDots();
    UpdateWidgets(true);
    MoveAllPerformers();
}

void FormClone::SetNumberOfClones(int count)
{
    numberOfClones = std::max(0, std::min(count, MAX_DOTS));
    Refresh();
}

void FormClone::SetOffset(int index, int steps)
{
    if (index != 0 && index != 1)
        return;
    offset[index] = steps;
    Refresh();
}

void FormClone::SetOffsets(int xSteps, int ySteps)
{
    offset[0] = xSteps;
    offset[1] = ySteps;
    Refresh();
}

void FormClone::SetAngle(float degrees)
{
    angle = degrees;
    Refresh();
}

void FormClone::SetPivot(const VECTOR2& point)
{
    pivot = point;
    Refresh();
}

void FormClone::SetNodes(int n, std::vector<VECTOR3*> points)
{
    bezier->SetNodes(n, std::move(points));
    Refresh();
}

void FormClone::SetColour(const VECTOR4& colour)
{
    cloneBezier->SetColour(colour);
}

void FormClone::SetComplete()
{
    CalculateDots();
    Form::Select(false);
    cloneBezier->SetStateEdit();
    prv_SetLook({ 0.0f, 0.0f, 0.0f, 1.0f }, 1.0f);
    pivot = rotateWidget.GetCenter();
}

bool FormClone::SplitSegment(int segment)
{
    return prv_SplitOutlineSegment(segment);
}

void FormClone::MoveNodesBy(const VECTOR3& by)
{
    prv_MoveOutlineBy(by);
    CalculateDots();
    MoveAllPerformers();
}

void FormClone::CalculateDots()
{
    if (!cloneBezier)
        return;
    const int m = cloneBezier->GetNumberOfNodes();
    if (m < 2)
        return;
    prv_TrimDots(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k)
        prv_PlaceDot(k, *cloneBezier->GetNodePosition(k));
    AddFirstDot(VECTOR3());
}

void FormClone::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    const std::vector<int> made = prv_PlaceGroupOnRange(group);
    // A dot added for the group has no node of its own yet: it takes the place where its performer stands, so
    // nobody is sent to the field's origin before the copies are laid out again.
    for (int index : made) {
        if (std::shared_ptr<Performer> performer = dots[index]->GetPerformer())
            dots[index]->SetPosition(performer->GetCurrentPosition());
    }
    Unhighlight();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
}

void FormClone::MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names)
{
    const ControlDrag drag = prv_ReadDrag(x, y, nameCount, names);
    switch (drag.part) {
    case WidgetRotate::NAME:
        DragRotateWidget(drag.rotatePoint, drag.handle);
        Clone();
        UpdateWidgets(false);
        return;
    case WidgetExpand::NAME:
        DragExpandWidget(drag.snapped, drag.handle);
        break;
    case crv::code::PICK_FORM_PIVOT:
        pivot = VECTOR2(drag.raw);
        Clone();
        CalculateDots();
        UpdateWidgets(true);
        break;
    case Bezier::kPickNode:
        bezier->MoveHandle(drag.handleCount, names.data() + 2, drag.snapped, true);
        Clone();
        CalculateDots();
        UpdateWidgets(true);
        break;
    default:
        return;
    }
    MoveAllPerformers();
    prv_UpdateOwnTool();
}

void FormClone::HandlePick(int nameCount, const std::vector<int>& names)
{
    prv_PickOnPath(*bezier, nameCount, names);
}

void FormClone::DragExpandWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> list;
    for (int i = 0; i < bezier->GetNumberOfNodes(); ++i)
        list.push_back(bezier->GetNodePosition(i));
    for (int i = 0; i < cloneBezier->GetNumberOfNodes(); ++i)
        list.push_back(cloneBezier->GetNodePosition(i));
    for (int i = 0; i < cloneBezier->GetNumberOfSegments(); ++i) {
        if (cloneBezier->GetSegmentType(i) == Bezier::kSegmentCurve) {
            list.push_back(cloneBezier->GetSegment(i)->GetControlPoint(0));
            list.push_back(cloneBezier->GetSegment(i)->GetControlPoint(1));
        }
    }
    expandWidget.Drag(point, handle, &list, false);
    CalculateDots();
    MoveAllPerformers();
}

void FormClone::DragRotateWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> list;
    for (int i = 0; i < bezier->GetNumberOfNodes(); ++i)
        list.push_back(bezier->GetNodePosition(i));
    VECTOR3 movedPivot(pivot);
    list.push_back(&movedPivot);
    rotateWidget.Drag(point, handle, &list);
    pivot = VECTOR2(movedPivot);
    CalculateDots();
    MoveAllPerformers();
    Form::DragRotateWidget(point, handle);
}

void FormClone::Rotate(double by)
{
    std::vector<VECTOR3*> list;
    for (int i = 0; i < bezier->GetNumberOfNodes(); ++i) {
        list.push_back(bezier->GetNodePosition(i));
        if (bezier->GetSegmentType(i) == Bezier::kSegmentCurve) {
            list.push_back(bezier->GetSegment(i)->GetControlPoint(0));
            list.push_back(bezier->GetSegment(i)->GetControlPoint(1));
        }
    }
    rotateWidget.RotatePointsBy(by, &list);
    cloneBezier->Recalculate();
    CalculateDots();
    MoveAllPerformers();
}

void FormClone::AdjustPerformerLabels(bool all)
{
    const float length = cloneBezier->GetLength();
    prv_LabelAlong(all, 50.0f, [&](size_t i) -> double {
        const float percent = length == 0.0f ? 0.0f : static_cast<float>(i * 0.5625 / length);
        return cloneBezier->GetAngleAt(percent);
    });
}

void FormClone::GetBounds(BoundsAccumulator& bounds)
{
    for (float percent = 1.0f; percent >= 0.0f; percent -= 0.01f)
        bounds.AddPoint(cloneBezier->GetPointAt(percent));
}

void FormClone::UpdateWidgets(bool withRotate)
{
    Form::UpdateWidgets(withRotate);
    // The copies carry any turn themselves: the handle starts level again.
    if (withRotate)
        rotateWidget.SetAngle(0.0);
}

std::shared_ptr<Form> FormClone::Duplicate()
{
    return prv_DuplicateAs<FormClone>();
}

void FormClone::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*version*/)
{
    prv_SaveRecord(ar, *this);
}

Form& FormClone::operator=(const Form& other)
{
    const FormClone* source = prv_OtherAs<FormClone>(other);
    if (!source)
        return *this;
    prv_CopyPath(bezier, source->bezier, false);
    pivot = source->pivot;
    numberOfClones = source->numberOfClones;
    offset[0] = source->offset[0];
    offset[1] = source->offset[1];
    angle = source->angle;
    Form::operator=(other);
    Refresh();
    return *this;
}

void FormClone::Draw(int mode, bool formMode)
{
    prv_DrawPathForm(mode, formMode, *bezier, *cloneBezier, [this] {
        glLoadName(crv::code::PICK_FORM_PIVOT);
        prv_DrawMarker(VECTOR3(pivot.x, pivot.y, -0.01f));
    });
}

template <class Archive> void FormClone::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << bezier;
    ar << pivot;
    ar << numberOfClones;
    ar << offset;
    ar << angle;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive> void FormClone::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("FormClone::load");
    if (version >= 1) {
        ar >> bezier;
        crv::misc::ClaimSharedOrRefuse(bezier.get());
    } else {
        Bezier* path = nullptr;
        ar >> path;
        // The old record adopts a raw pointer: one the file gives another owner too stays that owner's.
        crv::misc::ClaimOrRefuse(path);
        bezier.reset(path);
    }
    if (!bezier)
        bezier = std::make_shared<Bezier>(false);
    ar >> pivot;
    ar >> numberOfClones;
    ar >> offset;
    ar >> angle;
    ar >> boost::serialization::base_object<Form>(*this);
    if (numberOfClones < 0 || numberOfClones > MAX_DOTS) {
        wxLogWarning("FormClone::load: %d copies in the record, limited to 0 ... %d", numberOfClones, MAX_DOTS);
        numberOfClones = std::max(0, std::min(numberOfClones, MAX_DOTS));
    }
    Clone();
}

template void FormClone::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void FormClone::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
