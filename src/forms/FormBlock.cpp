#include "forms/FormBlock.h"

#include "forms/FormArchiveHelpers.h"
#include "foundation/Bezier.h"
#include "foundation/DebugBuffer.h"
#include "foundation/VectorFunctions.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"

#include <GL/gl.h>
#include <algorithm>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <cmath>
#include <wx/log.h>

namespace {
// The smallest interval a grid is worked out with, as a scale drag also keeps it.
constexpr float kMinInterval = 0.01f;

float UsableInterval(float paces)
{
    return paces > kMinInterval ? paces : kMinInterval;
}
} // namespace

FormBlock::FormBlock(float interval)
    : Form(FORM_BLOCK)
    , bezier(std::make_shared<Bezier>(false))
{
    intervals[0] = intervals[1] = interval;
    CalculateDots();
    alignment[0] = ALIGN_LEFT;
    alignment[1] = ALIGN_BOTTOM;
    state = FORM_STATE_SELECTED;
}

FormBlock::~FormBlock() = default;

void FormBlock::AddNode(const VECTOR3& point)
{
    bezier->AddNode(point, -1);
    UpdateWidgets(true);
}

void FormBlock::SetComplete()
{
    UpdateWidgets(true);
    Form::Select(false);
    bezier->SetStateEdit();
    prv_SetLook({ 0.0f, 0.0f, 0.0f, 1.0f }, 1.0f);
}

void FormBlock::SetIntervals(float x, float y)
{
    if (!(x > 0.0f) || !(y > 0.0f))
        wxLogWarning("FormBlock::SetIntervals: intervals %g and %g raised to at least %g", x, y, kMinInterval);
    intervals[0] = UsableInterval(x);
    intervals[1] = UsableInterval(y);
    CalculateDots();
}

void FormBlock::SetAlignment(int axis, int value)
{
    alignment[axis == 0 ? 0 : 1] = value;
    CalculateDots();
}

void FormBlock::SetOrientation(int value)
{
    orientation = value;
    CalculateDots();
}

void FormBlock::SetWeave(bool on)
{
    weave = on;
    CalculateDots();
}

void FormBlock::SetWindows(bool on)
{
    windows = on;
    CalculateDots();
}

void FormBlock::SetLock(int lockId, bool on)
{
    if (!locks.Set(lockId, on))
        GetDebugBuffer() << "FormBlock::SetLock Defaulted\n";
}

bool FormBlock::SplitSegment(int segment)
{
    return prv_SplitOutlineSegment(segment);
}

void FormBlock::SetNodes(int n, std::vector<VECTOR3*> points)
{
    bezier->SetNodes(n, std::move(points));
    CalculateDots();
}

void FormBlock::SetPathColour(float r, float g, float b, float a)
{
    bezier->SetColour({ r, g, b, a });
}

void FormBlock::RotatePathBy(double angle)
{
    const VECTOR2 c = rotateWidget.GetCenter();
    for (int i = 0; i < bezier->GetNumberOfNodes(); ++i) {
        VECTOR3* p = bezier->GetNodePosition(i);
        const VECTOR2 turned = VectorRotate(VECTOR2(*p) - c, angle) + c;
        *p = VECTOR3(turned.x, turned.y, 0.0f);
    }
}

void FormBlock::FlipAxis(int axis, const VECTOR3* centre)
{
    const VECTOR3 c = prv_FlipCentre(centre);
    if (axis == 1)
        alignment[1] = alignment[1] == ALIGN_TOP ? ALIGN_BOTTOM : ALIGN_TOP;
    else
        alignment[0] = alignment[0] == ALIGN_LEFT ? ALIGN_RIGHT : ALIGN_LEFT;
    bezier->Mirror(axis, &c);
    rotateWidget.Mirror(axis, &c);
    for (Dot* dot : dots) {
        VECTOR3 p = dot->GetPosition();
        prv_MirrorPoint(p, axis, c);
        dot->SetPosition(p);
    }
}

void FormBlock::MovePathBy(const VECTOR3& offset)
{
    prv_MoveOutlineBy(offset);
    MoveAllPerformers();
}

void FormBlock::DragRotateHandle(const VECTOR3& point, int handle, bool moveAndReport)
{
    DragRotateWidget(point, handle);
    if (moveAndReport) {
        MoveAllPerformers();
        Form::DragRotateWidget(point, handle);
    }
}

std::vector<VECTOR3> FormBlock::CalculateGridPoints(float ix, float iy)
{
    std::vector<VECTOR3> result;
    const double theta = rotateWidget.GetAngle();
    RotatePathBy(-theta);
    BoundsAccumulator bounds;
    bezier->AddNodesToBounds(bounds);
    const float minX = bounds.GetMinXPoint().x;
    const float maxX = bounds.GetMaxXPoint().x;
    const float minY = bounds.GetMinYPoint().y;
    const float maxY = bounds.GetMaxYPoint().y;
    // A zero or negative interval would keep the scan from advancing.
    const float sx = static_cast<float>(UsableInterval(ix) * PACE);
    const float sy = static_cast<float>(UsableInterval(iy) * PACE);
    const bool columns = orientation == 1;
    const float startX = alignment[0] == ALIGN_RIGHT ? maxX : minX;
    const float dirX = alignment[0] == ALIGN_RIGHT ? -1.0f : 1.0f;
    float startY = 0.0f;
    float dirY = 1.0f;
    if (columns) {
        startY = alignment[1] == ALIGN_TOP ? maxY : minY;
        dirY = alignment[1] == ALIGN_TOP ? -1.0f : 1.0f;
    } else {
        startY = alignment[1] == ALIGN_BOTTOM ? minY : maxY;
        dirY = alignment[1] == ALIGN_BOTTOM ? 1.0f : -1.0f;
    }
    const float outerSpacing = columns ? sx : sy;
    const float innerSpacing = columns ? sy : sx;
    const float outerStart = columns ? startX : startY;
    const float innerStart = columns ? startY : startX;
    const float outerDir = columns ? dirX : dirY;
    const float innerDir = columns ? dirY : dirX;
    const float outerExtent = columns ? maxX - minX : maxY - minY;
    const float innerExtent = columns ? maxY - minY : maxX - minX;
    const float outerTol = outerSpacing / 32.0f;
    const float innerTol = innerSpacing / 32.0f;
    const double work = (outerExtent / outerSpacing + 1.0) * (innerExtent / innerSpacing + 1.0);
    if (!(work <= MAX_GRID_WORK)) {
        wxLogWarning("FormBlock::CalculateGridPoints: intervals %g x %g are too small for this block", ix, iy);
        RotatePathBy(theta);
        return result;
    }
    bool reverse = false;
    int m = 1;
    for (float t = 0.0f; t <= outerExtent + outerTol; t += outerSpacing, ++m) {
        const float c0 = outerStart + outerDir * t;
        const std::shared_ptr<std::vector<float>> crossings = bezier->GetCrossings(columns ? 0 : 1, c0, outerTol);
        std::vector<VECTOR3> line;
        if (crossings && crossings->size() >= 2) {
            const float u0 = (windows && m % 2 == 0) ? innerSpacing / 2.0f : 0.0f;
            for (float u = u0; u <= innerExtent + innerTol; u += innerSpacing) {
                const float c1 = innerStart + innerDir * u;
                for (size_t k = 0; k + 1 < crossings->size(); ++k) {
                    if ((*crossings)[k] - innerTol <= c1 && c1 <= (*crossings)[k + 1] + innerTol) {
                        // Pairs are numbered from 1: odd pairs bound a stretch inside the outline.
                        if (k % 2 == 0)
                            line.push_back(columns ? VECTOR3(c0, c1, 0.0f) : VECTOR3(c1, c0, 0.0f));
                        break;
                    }
                }
            }
        }
        if (reverse)
            std::reverse(line.begin(), line.end());
        result.insert(result.end(), line.begin(), line.end());
        if (weave && !result.empty())
            reverse = !reverse;
        if (static_cast<int>(result.size()) > MAX_DOTS) {
            wxLogWarning("FormBlock::CalculateGridPoints: more than %d dots, the grid is cut there", MAX_DOTS);
            result.resize(MAX_DOTS);
            break;
        }
    }
    RotatePathBy(theta);
    const VECTOR2 c = rotateWidget.GetCenter();
    for (VECTOR3& p : result) {
        const VECTOR2 turned = VectorRotate(VECTOR2(p) - c, theta) + c;
        p = VECTOR3(turned.x, turned.y, 0.0f);
    }
    return result;
}

void FormBlock::CalculateDots()
{
    if (!bezier || bezier->GetNumberOfNodes() < 2)
        return;
    for (int axis = 0; axis < 2; ++axis) {
        if (flipped[axis])
            FlipAxis(axis, nullptr);
    }
    const std::vector<VECTOR3> grid = CalculateGridPoints(intervals[0], intervals[1]);
    for (size_t j = 0; j < grid.size(); ++j)
        prv_PlaceDot(j, grid[j]);
    prv_TrimDots(grid.size());
    numberOfDots = static_cast<int>(dots.size());
    for (int axis = 0; axis < 2; ++axis) {
        if (flipped[axis])
            FlipAxis(axis, nullptr);
    }
    AddFirstDot(VECTOR3());
}

void FormBlock::RecalculateGeometry()
{
    bezier->Recalculate();
    CalculateDots();
    UpdateWidgets(true);
}

void FormBlock::DragExpandWidget(const VECTOR3& point, int handle)
{
    const int nodeCount = bezier->GetNumberOfNodes();
    std::vector<VECTOR3> copies;
    for (int i = 0; i < nodeCount; ++i)
        copies.push_back(*bezier->GetNodePosition(i));
    const double theta = rotateWidget.GetAngle();
    const VECTOR2 turned = VectorRotate(VECTOR2(intervals[0], intervals[1]), theta);
    VECTOR3 v = VECTOR3(turned.x, turned.y, 0.0f) + expandWidget.GetSecondCorner();
    std::vector<VECTOR3*> list;
    for (VECTOR3& c : copies)
        list.push_back(&c);
    list.push_back(&v);
    expandWidget.Drag(point, handle, &list, false);
    for (int j = 0; j < nodeCount; ++j) {
        VECTOR3* node = bezier->GetNodePosition(j);
        const VECTOR3 delta = copies[j] - *node;
        if (bezier->GetSegmentType(j) == Bezier::kSegmentCurve)
            *bezier->GetSegment(j)->GetControlPoint(0) += delta;
        if (j > 0 && bezier->GetSegmentType(j - 1) == Bezier::kSegmentCurve)
            *bezier->GetSegment(j - 1)->GetControlPoint(1) += delta;
        *node = copies[j];
    }
    const VECTOR2 scaled = VectorRotate(VECTOR2(v - expandWidget.GetSecondCorner()), -theta);
    intervals[0] = std::fabs(scaled.x);
    intervals[1] = std::fabs(scaled.y);
    for (float& interval : intervals) {
        if (!(interval > 0.0f))
            interval = kMinInterval;
    }
    bezier->Recalculate();
}

void FormBlock::AdjustPerformerLabels(bool all)
{
    // Every label of a block points the same way, whatever the label side.
    const VECTOR2 direction = prv_LabelDirection(35.0);
    prv_ForEachLabel(all, [&direction](Performer& performer, size_t, int set, int subset) {
        performer.SetLabel(direction, 25.0f, set, subset);
    });
}

void FormBlock::Flip(int axis, const VECTOR3* centre)
{
    const int a = axis == 0 ? 0 : 1;
    flipped[a] = !flipped[a];
    FlipAxis(a, centre);
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
}

void FormBlock::GetBounds(BoundsAccumulator& bounds)
{
    bezier->AddNodesToBounds(bounds);
}

std::shared_ptr<Form> FormBlock::Duplicate()
{
    return prv_DuplicateAs<FormBlock>(3.0f);
}

void FormBlock::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(FORM_LOCK_DOTS, true);
    SetLock(FORM_LOCK_INTERVAL, false);
    prv_PlaceGroupOnRange(group);
    Unhighlight();
    RecalculateGeometry();
    MoveAllPerformers();
}

void FormBlock::MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names)
{
    const ControlDrag drag = prv_ReadDrag(x, y, nameCount, names);
    const VECTOR3& p = drag.snapped;
    switch (drag.part) {
    case WidgetRotate::NAME:
        DragRotateHandle(drag.rotatePoint, drag.handle, true);
        MoveAllPerformers();
        UpdateWidgets(false);
        return;
    case WidgetExpand::NAME:
        DragExpandWidget(p, drag.handle);
        break;
    case Bezier::kPickControlPoint:
        bezier->MoveHandle(drag.handleCount, names.data() + 2, drag.raw, true);
        UpdateWidgets(true);
        break;
    case Bezier::kPickNode: {
        bezier->MoveHandle(drag.handleCount, names.data() + 2, p, true);
        // The outline is closed: its first and last nodes move together.
        const int node = drag.handle;
        const int last = bezier->GetNumberOfNodes() - 1;
        if (last > 0 && node == last)
            bezier->MoveNode(p.x, p.y, 0, true);
        else if (last > 0 && node == 0)
            bezier->MoveNode(p.x, p.y, last, true);
        UpdateWidgets(true);
        break;
    }
    default:
        return;
    }
    CalculateDots();
    MoveAllPerformers();
    prv_UpdateOwnTool();
}

void FormBlock::HandlePick(int nameCount, const std::vector<int>& names)
{
    prv_PickOnPath(*bezier, nameCount, names);
}

void FormBlock::prv_TransformAll(const std::function<void(const std::vector<VECTOR3*>&)>& apply)
{
    std::vector<VECTOR3*> list;
    for (int i = 0; i < bezier->GetNumberOfNodes(); ++i)
        list.push_back(bezier->GetNodePosition(i));
    for (int i = 0; i < bezier->GetNumberOfSegments(); ++i) {
        if (bezier->GetSegmentType(i) == Bezier::kSegmentCurve) {
            list.push_back(bezier->GetSegment(i)->GetControlPoint(0));
            list.push_back(bezier->GetSegment(i)->GetControlPoint(1));
        }
    }
    std::vector<VECTOR3> dotPoints;
    dotPoints.reserve(dots.size());
    for (Dot* dot : dots)
        dotPoints.push_back(dot->GetPosition());
    for (VECTOR3& p : dotPoints)
        list.push_back(&p);
    apply(list);
    for (size_t i = 0; i < dots.size(); ++i)
        dots[i]->SetPosition(dotPoints[i]);
}

void FormBlock::Rotate(double angle)
{
    prv_TransformAll([&](const std::vector<VECTOR3*>& list) { rotateWidget.RotatePointsBy(angle, &list); });
}

void FormBlock::DragRotateWidget(const VECTOR3& point, int handle)
{
    prv_TransformAll([&](const std::vector<VECTOR3*>& list) { rotateWidget.Drag(point, handle, &list); });
    bezier->Recalculate();
}

void FormBlock::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*version*/)
{
    prv_SaveRecord(ar, *this);
}

Form& FormBlock::operator=(const Form& other)
{
    const FormBlock* source = prv_OtherAs<FormBlock>(other);
    if (!source)
        return *this;
    prv_CopyPath(bezier, source->bezier, true);
    numberOfDots = source->numberOfDots;
    intervals[0] = source->intervals[0];
    intervals[1] = source->intervals[1];
    locks = source->locks;
    weave = source->weave;
    windows = source->windows;
    orientation = source->orientation;
    alignment[0] = source->alignment[0];
    alignment[1] = source->alignment[1];
    // The flips go with the alignment they turned, or an undone flip would mirror the next placement.
    flipped[0] = source->flipped[0];
    flipped[1] = source->flipped[1];
    Form::operator=(other);
    RecalculateGeometry();
    return *this;
}

void FormBlock::Draw(int mode, bool formMode)
{
    if (mode == crv::code::RENDER_DRAW && dots.size() > 1) {
        glColor3f(1.0f, 0.0f, 1.0f);
        glBegin(GL_LINE_STRIP);
        for (Dot* dot : dots) {
            const VECTOR3 p = dot->GetPosition();
            glVertex2f(p.x, p.y);
        }
        glEnd();
    }
    prv_DrawPathForm(mode, formMode, *bezier, *bezier);
}

template <class Archive> void FormBlock::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << intervals[0];
    ar << intervals[1];
    ar << locks;
    ar << weave;
    ar << windows;
    ar << orientation;
    ar << alignment[0];
    ar << alignment[1];
    ar << bezier;
    ar << flipped;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive> void FormBlock::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("FormBlock::load");
    ar >> intervals[0];
    ar >> intervals[1];
    ar >> locks;
    ar >> weave;
    ar >> windows;
    ar >> orientation;
    ar >> alignment[0];
    ar >> alignment[1];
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
    if (version >= 3)
        ar >> flipped;
    ar >> boost::serialization::base_object<Form>(*this);
    numberOfDots = static_cast<int>(dots.size());
}

template void FormBlock::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void FormBlock::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
