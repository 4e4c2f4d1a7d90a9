#include "foundation/Bezier.h"

#include "foundation/DrillRevision.h"
#include "foundation/OwnedPointerClaims.h"
#include "foundation/PlainFields.h"
#include "foundation/VectorFunctions.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/defs.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// JSON coordinates are feet: field units x 10.
constexpr float kJsonScale = 10.0f;
// A record claiming more nodes than this is not a path the program wrote.
constexpr int kMaxArchiveNodes = 1000000;

float AngleOfDirection(const VECTOR3& d)
{
    // 0 along -y, 90 along +x, 180 along +y, 270 along -x.
    double a = std::atan2(static_cast<double>(d.x), -static_cast<double>(d.y)) * 57.2957795131;
    if (a < 0.0)
        a += 360.0;
    if (a >= 360.0)
        a -= 360.0;
    return static_cast<float>(a);
}

VECTOR3 Rotated(const VECTOR3& v, double degrees)
{
    const VECTOR2 r = VectorRotate(VECTOR2(v), degrees);
    return { r.x, r.y, v.z };
}

wxJSONValue PointToJson(const VECTOR3& p)
{
    wxJSONValue a(wxJSONTYPE_ARRAY);
    a.Append(static_cast<double>(p.x * kJsonScale));
    a.Append(static_cast<double>(p.y * kJsonScale));
    if (p.z != 0.0f)
        a.Append(static_cast<double>(p.z * kJsonScale));
    return a;
}

bool PointFromJson(const wxJSONValue& a, VECTOR3& p)
{
    if (!a.IsArray() || a.Size() < 2 || !a[0].IsNumber() || !a[1].IsNumber())
        return false;
    p.x = static_cast<float>(a[0].AsDouble() / kJsonScale);
    p.y = static_cast<float>(a[1].AsDouble() / kJsonScale);
    p.z = a.Size() > 2 && a[2].IsNumber() ? static_cast<float>(a[2].AsDouble() / kJsonScale) : 0.0f;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Control points of a straight segment turned into a curve: a third of the chord from each end, turned 45 degrees
// so that both bulge to the same side.
void DefaultCurveControlPoints(BezierSegment& seg, const VECTOR3& start, const VECTOR3& end)
{
    const VECTOR3 third = (end - start) * 0.33f;
    seg.SetControlPoint(0, start + Rotated(third, 45.0));
    seg.SetControlPoint(1, end - Rotated(third, -45.0));
}

} // namespace

Bezier::Bezier(bool withTwoNodes)
{
    if (withTwoNodes)
        SetNodes({ VECTOR3(), VECTOR3() });
}

Bezier::Bezier(int n, std::vector<VECTOR3*> points)
{
    SetNodes(n, std::move(points));
}

Bezier::Bezier(const Bezier& other)
{
    prv_CopyFrom(other);
}

Bezier& Bezier::operator=(const Bezier& other)
{
    if (this != &other)
        prv_CopyFrom(other);
    return *this;
}

Bezier::Bezier(Bezier&& other) noexcept = default;
Bezier& Bezier::operator=(Bezier&& other) noexcept = default;
// A read that is still going on may give this address to another object.
Bezier::~Bezier()
{
    crv::misc::OwnedPointerClaims::Release(this);
}

void Bezier::prv_Clear()
{
    m_nodes.clear();
    m_segments.clear();
}

void Bezier::prv_CopyFrom(const Bezier& other)
{
    m_nodes = other.m_nodes;
    m_segments = other.m_segments;
    m_colour = other.m_colour;
    m_lineWidth = other.m_lineWidth;
    m_state = other.m_state;
    m_currentSegment = other.m_currentSegment;
    m_autoControlPoints = other.m_autoControlPoints;
}

BezierNode* Bezier::GetNode(int i)
{
    return i >= 0 && i < GetNumberOfNodes() ? &m_nodes[i] : nullptr;
}

const BezierNode* Bezier::GetNode(int i) const
{
    return i >= 0 && i < GetNumberOfNodes() ? &m_nodes[i] : nullptr;
}

VECTOR3* Bezier::GetNodePosition(int i)
{
    BezierNode* node = GetNode(i);
    return node ? node->GetPosition() : nullptr;
}

const VECTOR3* Bezier::GetNodePosition(int i) const
{
    const BezierNode* node = GetNode(i);
    return node ? node->GetPosition() : nullptr;
}

BezierSegment* Bezier::GetSegment(int i)
{
    return i >= 0 && i < GetNumberOfSegments() ? &m_segments[i] : nullptr;
}

const BezierSegment* Bezier::GetSegment(int i) const
{
    return i >= 0 && i < GetNumberOfSegments() ? &m_segments[i] : nullptr;
}

int Bezier::GetSegmentType(int i) const
{
    const BezierSegment* seg = GetSegment(i);
    return seg ? seg->GetType() : 0;
}

float Bezier::GetLength() const
{
    float total = 0.0f;
    for (const auto& seg : m_segments)
        total += seg.GetLength();
    return total;
}

int Bezier::prv_FindSegment(float fraction, float& distanceInSegment) const
{
    const float target = fraction * GetLength();
    float start = 0.0f;
    int last = -1;
    for (int i = 0; i < GetNumberOfSegments(); ++i) {
        const float len = m_segments[i].GetLength();
        if (len <= 0.0f)
            continue;
        last = i;
        if (target <= start + len) {
            distanceInSegment = std::max(0.0f, target - start);
            return i;
        }
        start += len;
    }
    // Rounding can leave the target a hair past the end: it belongs to the last piece with a length.
    if (last >= 0)
        distanceInSegment = m_segments[last].GetLength();
    return last;
}

VECTOR3 Bezier::GetPointAt(float fraction) const
{
    if (m_nodes.empty())
        return VECTOR3();
    const VECTOR3& first = m_nodes.front().Position();
    if (!(fraction >= 0.0f && fraction <= 1.0f) || m_segments.empty())
        return first;
    if (fraction == 1.0f)
        return m_nodes.back().Position();
    float distance = 0.0f;
    const int s = prv_FindSegment(fraction, distance);
    if (s < 0)
        return first;
    const BezierSegment& seg = m_segments[s];
    const float t = seg.ParameterAtDistance(distance);
    return seg.PointAt(m_nodes[s].Position(), m_nodes[s + 1].Position(), t);
}

float Bezier::GetAngleAt(float fraction) const
{
    if (m_segments.empty())
        return 0.0f;
    fraction = std::clamp(std::isfinite(fraction) ? fraction : 0.0f, 0.0f, 1.0f);
    float distance = 0.0f;
    const int s = prv_FindSegment(fraction, distance);
    if (s < 0)
        return 0.0f;
    const BezierSegment& seg = m_segments[s];
    const VECTOR3 d
        = seg.DirectionAt(m_nodes[s].Position(), m_nodes[s + 1].Position(), seg.ParameterAtDistance(distance));
    if (d.x == 0.0f && d.y == 0.0f)
        return 0.0f;
    return AngleOfDirection(d);
}

float Bezier::GetPercentAtNode(int node) const
{
    const BezierNode* n = GetNode(node);
    if (!n)
        return -1.0f;
    if (node == 0)
        return 0.0f;
    if (node == GetNumberOfNodes() - 1)
        return 1.0f;
    return n->GetPercent();
}

float Bezier::GetPercentNearest(const VECTOR3& point) const
{
    const float total = GetLength();
    if (m_segments.empty() || total <= 0.0f)
        return 0.0f;
    float bestDistance = std::numeric_limits<float>::max();
    float bestAlong = 0.0f;
    float start = 0.0f;
    for (const auto& seg : m_segments) {
        const BezierSamples samples = seg.GetSamples();
        float along = start;
        for (size_t k = 1; k < samples.size(); ++k) {
            const VECTOR2 a(samples[k - 1]);
            const VECTOR2 ab = VECTOR2(samples[k]) - a;
            const float len2 = VectorLengthSquared(ab);
            const VECTOR2 ap = VECTOR2(point) - a;
            const float u = len2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
            const float d = VectorLengthSquared(ap - ab * u);
            const float len = std::sqrt(len2);
            if (d < bestDistance) {
                bestDistance = d;
                bestAlong = along + len * u;
            }
            along += len;
        }
        start += seg.GetLength();
    }
    return std::clamp(bestAlong / total, 0.0f, 1.0f);
}

void Bezier::Recalculate()
{
    if (GetNumberOfNodes() < 2)
        return;
    if (m_autoControlPoints)
        prv_ComputeAutoControlPoints();
    prv_ComputeGeometry();
}

void Bezier::prv_ComputeAutoControlPoints()
{
    const int n = GetNumberOfNodes();
    auto pos = [this](int i) -> const VECTOR3& { return m_nodes[i].Position(); };
    const bool closed = n > 2 && pos(0) == pos(n - 1);
    // Catmull-Rom tangents: each curve leaves and reaches an inner node along the line through its neighbours.
    // At an open end the control point aims at the segment's other control point instead, and a lone curve
    // between two ends has nothing to fit to and keeps the control points it has.
    auto tangent = [&](int i) {
        if (i > 0 && i < n - 1)
            return (pos(i + 1) - pos(i - 1)) * 0.5f;
        return (pos(1) - pos(n - 2)) * 0.5f; // a closed path's first and last node are one corner
    };
    auto inner = [&](int i) { return closed || (i > 0 && i < n - 1); };
    for (int i = 0; i < GetNumberOfSegments(); ++i) {
        BezierSegment& seg = m_segments[i];
        if (!seg.IsCurve())
            continue;
        const bool innerStart = inner(i);
        const bool innerEnd = inner(i + 1);
        if (innerStart)
            seg.SetControlPoint(0, pos(i) + tangent(i) * (1.0f / 3.0f));
        if (innerEnd)
            seg.SetControlPoint(1, pos(i + 1) - tangent(i + 1) * (1.0f / 3.0f));
        if (!innerStart && innerEnd)
            seg.SetControlPoint(0, pos(i) + (*seg.GetControlPoint(1) - pos(i)) * 0.5f);
        else if (innerStart && !innerEnd)
            seg.SetControlPoint(1, pos(i + 1) + (*seg.GetControlPoint(0) - pos(i + 1)) * 0.5f);
    }
}

void Bezier::prv_ComputeGeometry()
{
    // A path's lengths give the step sizes the drill's read-outs show.
    crv::MarkDrillChanged();
    const int n = GetNumberOfNodes();
    float total = 0.0f;
    for (int i = 0; i < GetNumberOfSegments(); ++i) {
        m_segments[i].Compute(m_nodes[i].Position(), m_nodes[i + 1].Position());
        total += m_segments[i].GetLength();
    }
    // The running lengths are summed again in the same order (the same floats) rather than kept in a list.
    float along = 0.0f;
    for (int i = 0; i < n; ++i) {
        float percent = 0.0f;
        if (total > 0.0f)
            percent = (i <= GetNumberOfSegments() ? along : 0.0f) / total;
        else if (n > 1)
            percent = static_cast<float>(i) / (n - 1);
        m_nodes[i].SetPercent(percent);
        if (i < GetNumberOfSegments())
            along += m_segments[i].GetLength();
    }
}

void Bezier::AddNode(const VECTOR3& point, int after)
{
    const int n = GetNumberOfNodes();
    if (n == 0) {
        m_nodes.push_back(BezierNode(point));
        return;
    }
    if (after < 0 || after >= n - 1) {
        m_nodes.push_back(BezierNode(point));
        m_segments.push_back(BezierSegment(kSegmentLine));
    } else {
        m_nodes.insert(m_nodes.begin() + after + 1, BezierNode(point));
        m_segments.insert(m_segments.begin() + after + 1, BezierSegment(kSegmentLine));
    }
    Recalculate();
}

int Bezier::prv_SplitSegmentAt(int segment, float t)
{
    BezierSegment& seg = m_segments[segment];
    const VECTOR3 start = m_nodes[segment].Position();
    const VECTOR3 end = m_nodes[segment + 1].Position();
    const VECTOR3 cut = seg.PointAt(start, end, t);
    BezierSegment second = seg.SplitAt(start, end, t);
    BezierNode node(cut);
    // A node cut into a curve lies inside it: its two sides stay tangent.
    node.SetSmooth(seg.IsCurve());
    m_nodes.insert(m_nodes.begin() + segment + 1, std::move(node));
    m_segments.insert(m_segments.begin() + segment + 1, std::move(second));
    // Only the geometry: an automatic refit here would bend the curve the cut is meant to keep.
    prv_ComputeGeometry();
    return segment + 1;
}

int Bezier::AddNodeAt(float percent)
{
    if (m_segments.empty())
        return -1;
    percent = std::clamp(std::isfinite(percent) ? percent : 0.0f, 0.0f, 1.0f);
    float distance = 0.0f;
    int s = prv_FindSegment(percent, distance);
    float t = 0.5f;
    if (s < 0)
        s = 0;
    else
        t = m_segments[s].ParameterAtDistance(distance);
    return prv_SplitSegmentAt(s, t);
}

void Bezier::SetNodes(int n, std::vector<VECTOR3*> points)
{
    std::vector<VECTOR3> copies;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (points[i] && i < n)
            copies.push_back(*points[i]);
        delete points[i];
    }
    SetNodes(copies);
}

void Bezier::SetNodes(const std::vector<VECTOR3>& points)
{
    prv_SetNodes(points.data(), points.size());
}

void Bezier::SetNodes(std::initializer_list<VECTOR3> points)
{
    prv_SetNodes(points.begin(), points.size());
}

void Bezier::prv_SetNodes(const VECTOR3* points, std::size_t n)
{
    prv_Clear();
    m_nodes.reserve(n);
    m_segments.reserve(n > 0 ? n - 1 : 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (!m_nodes.empty())
            m_segments.push_back(BezierSegment(kSegmentLine));
        m_nodes.push_back(BezierNode(points[i]));
    }
    m_currentSegment = 0;
    Recalculate();
}

void Bezier::DeleteNode(int i)
{
    const int n = GetNumberOfNodes();
    if (i < 0 || i >= n || n <= 2)
        return;
    m_nodes.erase(m_nodes.begin() + i);
    m_segments.erase(m_segments.begin() + (i == n - 1 ? i - 1 : i));
    if (m_currentSegment > 0)
        --m_currentSegment;
    Recalculate();
}

void Bezier::MoveNode(float x, float y, int node, bool recalculate)
{
    if (node < 0 || node >= GetNumberOfNodes()) {
        if (node != 0 && node != 1) {
            wxLogWarning("Bezier::MoveNode node at position %i can't be found, ignored.", node);
            return;
        }
        wxLogStatus("Bezier::MoveNode node at position %i can't be found, creating.", node);
        while (GetNumberOfNodes() <= node) {
            if (!m_nodes.empty())
                m_segments.push_back(BezierSegment(kSegmentLine));
            m_nodes.push_back(BezierNode(VECTOR3(x, y, 0.0f)));
        }
    }
    m_nodes[node].SetPosition(VECTOR3(x, y, 0.0f));
    if (recalculate)
        Recalculate();
}

void Bezier::MoveNode(const VECTOR2& point, int node, bool recalculate)
{
    MoveNode(point.x, point.y, node, recalculate);
}

void Bezier::MoveHandle(int nameCount, const int* names, const VECTOR3& point, bool recalculate)
{
    if (!names || nameCount < 2)
        return;
    const int index = names[1];
    if (names[0] == kPickNode) {
        MoveNode(point.x, point.y, index, recalculate);
        return;
    }
    if (names[0] != kPickControlPoint || nameCount < 3)
        return;
    const int j = names[2];
    BezierSegment* seg = GetSegment(index);
    if (!seg || (j != 0 && j != 1)) {
        wxLogWarning("Bezier::MoveHandle no control point %i of segment %i.", j, index);
        return;
    }
    m_autoControlPoints = false;
    seg->SetControlPoint(j, point);
    // Control point 0 leaves node index, control point 1 reaches node index + 1; across a smooth node the
    // neighbouring segment's handle mirrors the dragged one.
    const int nodeIndex = index + j;
    BezierSegment* neighbour = GetSegment(j == 0 ? index - 1 : index + 1);
    if (m_nodes[nodeIndex].IsSmooth() && neighbour && neighbour->IsCurve()) {
        const VECTOR3& centre = m_nodes[nodeIndex].Position();
        neighbour->SetControlPoint(j == 0 ? 1 : 0, centre * 2.0f - point);
    }
    if (recalculate)
        Recalculate();
}

void Bezier::Mirror(int axis, const VECTOR3* centre)
{
    if ((axis != 0 && axis != 1) || m_nodes.empty())
        return;
    float c = 0.0f;
    if (centre) {
        c = axis == 0 ? centre->x : centre->y;
    } else {
        float lo = std::numeric_limits<float>::max();
        float hi = std::numeric_limits<float>::lowest();
        for (const auto& node : m_nodes) {
            const float v = axis == 0 ? node.Position().x : node.Position().y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        c = (lo + hi) * 0.5f;
    }
    auto flip = [axis, c](VECTOR3& p) {
        float& v = axis == 0 ? p.x : p.y;
        v = 2.0f * c - v;
    };
    for (auto& node : m_nodes)
        flip(*node.GetPosition());
    for (auto& seg : m_segments) {
        if (seg.IsCurve()) {
            flip(*seg.GetControlPoint(0));
            flip(*seg.GetControlPoint(1));
        }
    }
    Recalculate();
}

bool Bezier::SplitSegment(int i)
{
    if (i < 0 || i + 1 >= GetNumberOfNodes()) {
        wxLogError("Bezier::SplitSegment(%i) segment + 1 does not exist.  requested segment cannot be split", i);
        return false;
    }
    // Halfway along the segment's length is halfway between the percents of its two nodes.
    const BezierSegment& seg = m_segments[i];
    const float t = seg.GetLength() > 0.0f ? seg.ParameterAtDistance(seg.GetLength() * 0.5f) : 0.5f;
    prv_SplitSegmentAt(i, t);
    m_currentSegment = i;
    return true;
}

std::shared_ptr<Bezier> Bezier::SplitAt(float fraction)
{
    auto front = std::make_shared<Bezier>(false);
    front->m_colour = m_colour;
    front->m_lineWidth = m_lineWidth;
    front->m_state = m_state;
    front->m_autoControlPoints = m_autoControlPoints;
    if (m_nodes.empty())
        return front;
    if (std::isnan(fraction))
        fraction = 0.0f;
    if (fraction >= 1.0f || m_segments.empty()) {
        front->prv_CopyFrom(*this);
        prv_Clear();
        m_currentSegment = 0;
        return front;
    }
    const float total = GetLength();
    int cut = -1;
    if (fraction > 0.0f && total > 0.0f) {
        // A cut that falls on a node (within a micro-unit) uses that node instead of adding a twin beside it.
        for (int i = 1; i + 1 < GetNumberOfNodes(); ++i) {
            if (std::fabs(m_nodes[i].GetPercent() - fraction) * total < 1e-6f)
                cut = i;
        }
        if (cut < 0)
            cut = AddNodeAt(fraction);
    }
    if (cut <= 0) {
        // Nothing lies before the cut: the front is a standstill at the first node.
        const VECTOR3 first = m_nodes.front().Position();
        front->SetNodes({ first, first });
        return front;
    }
    for (int i = 0; i <= cut; ++i)
        front->m_nodes.push_back(m_nodes[i]);
    for (int i = 0; i < cut; ++i)
        front->m_segments.push_back(m_segments[i]);
    m_nodes.erase(m_nodes.begin(), m_nodes.begin() + cut);
    m_segments.erase(m_segments.begin(), m_segments.begin() + cut);
    front->m_currentSegment = std::clamp(m_currentSegment, 0, cut - 1);
    m_currentSegment = std::max(0, m_currentSegment - cut);
    front->prv_ComputeGeometry();
    prv_ComputeGeometry();
    return front;
}

void Bezier::SetSegmentTypeAfter(int kind, int segment)
{
    if (kind != kSegmentLine && kind != kSegmentCurve) {
        wxLogWarning("Bezier::SetSegmentTypeAfter switch defaulted");
        return;
    }
    const int s = segment == -1 ? m_currentSegment : segment;
    BezierSegment* seg = GetSegment(s);
    if (!seg) {
        wxLogWarning("Bezier::SetSegmentTypeAfter segment %i does not exist.", s);
        return;
    }
    if (kind == kSegmentCurve && !seg->IsCurve()) {
        seg->SetType(kSegmentCurve);
        DefaultCurveControlPoints(*seg, m_nodes[s].Position(), m_nodes[s + 1].Position());
    } else if (kind == kSegmentLine) {
        seg->SetType(kSegmentLine);
    }
    Recalculate();
}

void Bezier::SetAllSegmentTypes(int kind)
{
    if (kind != kSegmentLine && kind != kSegmentCurve) {
        wxLogWarning("Bezier::SetSegmentTypeAfter switch defaulted");
        return;
    }
    for (int s = 0; s < GetNumberOfSegments(); ++s) {
        BezierSegment& seg = m_segments[s];
        if (kind == kSegmentCurve && !seg.IsCurve()) {
            seg.SetType(kSegmentCurve);
            DefaultCurveControlPoints(seg, m_nodes[s].Position(), m_nodes[s + 1].Position());
        } else if (kind == kSegmentLine) {
            seg.SetType(kSegmentLine);
        }
    }
    Recalculate();
}

void Bezier::HandlePick(int nameCount, const int* names, const VECTOR3& point)
{
    int modifiers = wxMOD_NONE;
    if (wxGetKeyState(WXK_ALT))
        modifiers |= wxMOD_ALT;
    if (wxGetKeyState(WXK_CONTROL))
        modifiers |= wxMOD_CONTROL;
    if (wxGetKeyState(WXK_SHIFT))
        modifiers |= wxMOD_SHIFT;
    HandlePick(nameCount, names, point, modifiers);
}

void Bezier::HandlePick(int nameCount, const int* names, const VECTOR3& point, int modifiers)
{
    if (!names || nameCount < 2)
        return;
    const int index = names[1];
    if (names[0] == kPickSegment) {
        if (!GetSegment(index))
            return;
        int current = index;
        if (modifiers & wxMOD_ALT) {
            const int node = AddNodeAt(GetPercentNearest(point));
            if (node > 0)
                current = node - 1;
        }
        m_currentSegment = current;
        return;
    }
    if (names[0] == kPickControlPoint && nameCount >= 3) {
        if (modifiers == wxMOD_CONTROL || (names[2] != 0 && names[2] != 1) || !GetSegment(index))
            return;
        BezierNode& node = m_nodes[index + names[2]];
        node.SetSmooth(!node.IsSmooth());
    }
}

std::shared_ptr<std::vector<float>> Bezier::GetCrossings(int axis, float value, float tolerance) const
{
    auto result = std::make_shared<std::vector<float>>();
    int n = GetNumberOfNodes();
    if (n < 2 || (axis != 0 && axis != 1))
        return result;
    // The outline is closed: a last node repeating the first is the closing corner, not a node of its own.
    if (n > 2 && m_nodes[n - 1].Position() == m_nodes[0].Position())
        --n;
    auto across = [&](int i) { // the coordinate tested against the line
        const VECTOR3& p = m_nodes[i].Position();
        return axis == 0 ? p.x : p.y;
    };
    auto along = [&](int i) { // the coordinate reported
        const VECTOR3& p = m_nodes[i].Position();
        return axis == 0 ? p.y : p.x;
    };
    auto side = [&](int i) {
        const float d = across(i) - value;
        return std::fabs(d) <= tolerance ? 0 : (d < 0.0f ? -1 : 1);
    };
    std::vector<int> sides(n);
    int firstOff = -1;
    for (int i = 0; i < n; ++i) {
        sides[i] = side(i);
        if (sides[i] != 0 && firstOff < 0)
            firstOff = i;
    }
    if (firstOff < 0) {
        // The whole outline lies on the line: it spans from its least to its greatest node.
        float lo = along(0), hi = along(0);
        for (int i = 1; i < n; ++i) {
            lo = std::min(lo, along(i));
            hi = std::max(hi, along(i));
        }
        result->push_back(lo);
        if (hi != lo)
            result->push_back(hi);
        return result;
    }

    // Segments from one side to the other give one crossing each. A run of nodes on the line gives one crossing
    // when the outline passes through it; when the outline only touches the line there, a single node gives none
    // and an edge lying on the line gives its two ends if the edge is otherwise outside.
    struct Run {
        float lo, hi;
    };
    struct Crossing {
        float key;
        bool isRun;
        Run run;
    };
    std::vector<Crossing> passing;
    std::vector<Run> touching;
    for (int step = 0; step < n; ++step) {
        const int i = (firstOff + step) % n;
        const int next = (i + 1) % n;
        if (sides[i] == 0)
            continue;
        if (sides[next] != 0) {
            if (sides[next] != sides[i]) {
                const float a0 = across(i), a1 = across(next);
                const float u = (value - a0) / (a1 - a0);
                passing.push_back({ along(i) + (along(next) - along(i)) * u, false, {} });
            }
            continue;
        }
        int k = next;
        Run run { along(k), along(k) };
        int runLength = 0;
        while (sides[k] == 0) {
            run.lo = std::min(run.lo, along(k));
            run.hi = std::max(run.hi, along(k));
            ++runLength;
            k = (k + 1) % n;
        }
        if (sides[k] != sides[i])
            passing.push_back({ run.lo, true, run });
        else if (runLength > 1)
            touching.push_back(run);
    }
    std::sort(passing.begin(), passing.end(), [](const Crossing& a, const Crossing& b) { return a.key < b.key; });
    for (size_t j = 0; j < passing.size(); ++j) {
        const Crossing& c = passing[j];
        // Entering at the near end of an on-line run and leaving at its far end keeps the run inside.
        result->push_back(!c.isRun ? c.key : (j % 2 == 0 ? c.run.lo : c.run.hi));
    }
    for (const Run& run : touching) {
        const auto below
            = std::count_if(passing.begin(), passing.end(), [&](const Crossing& c) { return c.key < run.lo; });
        if (below % 2 == 0) {
            result->push_back(run.lo);
            result->push_back(run.hi);
        }
    }
    std::sort(result->begin(), result->end());
    result->erase(std::unique(result->begin(), result->end()), result->end());
    return result;
}

bool Bezier::ConvertJson(const wxJSONValue& path)
{
    if (!path.IsObject()) {
        wxLogWarning("Bezier::ConvertJson the path is not a JSON object; the path is kept.");
        return false;
    }
    if (path["type"].AsString() == "line") {
        if (GetNumberOfNodes() >= 2)
            SetNodes({ m_nodes.front().Position(), m_nodes.back().Position() });
        return true;
    }
    const wxJSONValue& nodes = path["nodes"];
    std::vector<VECTOR3> points;
    for (int i = 0; i < nodes.Size(); ++i) {
        VECTOR3 p;
        if (!PointFromJson(nodes[i], p)) {
            wxLogWarning("Bezier::ConvertJson node %i is not a point; the path is kept.", i);
            return false;
        }
        points.push_back(p);
    }
    if (points.size() < 2) {
        wxLogWarning("Bezier::ConvertJson the path has fewer than two nodes; the path is kept.");
        return false;
    }
    Bezier read(false);
    read.SetNodes(points);
    const wxJSONValue& segments = path["segments"];
    const wxJSONValue& smooth = path["smooth"];
    bool explicitControls = false;
    for (int s = 0; s < read.GetNumberOfSegments(); ++s) {
        const wxJSONValue& seg = segments[s];
        if (seg["type"].AsInt() != kSegmentCurve)
            continue;
        BezierSegment& target = read.m_segments[s];
        target.SetType(kSegmentCurve);
        VECTOR3 c0, c1;
        const wxJSONValue& cps = seg["controlPoints"];
        if (PointFromJson(cps[0], c0) && PointFromJson(cps[1], c1)) {
            target.SetControlPoint(0, c0);
            target.SetControlPoint(1, c1);
            explicitControls = true;
        } else {
            DefaultCurveControlPoints(target, points[s], points[s + 1]);
        }
    }
    for (int i = 0; i < read.GetNumberOfNodes(); ++i)
        read.m_nodes[i].SetSmooth(smooth[i].IsBool() && smooth[i].AsBool());
    // Control points given in the file are kept unless the file asks for automatic ones.
    bool autoControls = path["autoControlPoints"].IsBool() ? path["autoControlPoints"].AsBool()
                                                           : (explicitControls ? false : m_autoControlPoints);
    read.m_autoControlPoints = autoControls;
    read.Recalculate();
    m_nodes.swap(read.m_nodes);
    m_segments.swap(read.m_segments);
    m_autoControlPoints = autoControls;
    m_currentSegment = 0;
    return true;
}

void Bezier::EmitJson(wxJSONValue& move) const
{
    wxJSONValue path(wxJSONTYPE_OBJECT);
    const bool straight = std::all_of(m_segments.begin(), m_segments.end(), [](const auto& s) { return !s.IsCurve(); });
    if (GetNumberOfNodes() == 2 && straight) {
        path["type"] = "line";
        move["path"] = path;
        return;
    }
    path["type"] = "curve";
    wxJSONValue nodes(wxJSONTYPE_ARRAY);
    wxJSONValue smooth(wxJSONTYPE_ARRAY);
    bool anySmooth = false;
    for (const auto& node : m_nodes) {
        nodes.Append(PointToJson(node.Position()));
        smooth.Append(node.IsSmooth());
        anySmooth = anySmooth || node.IsSmooth();
    }
    path["nodes"] = nodes;
    wxJSONValue segments(wxJSONTYPE_ARRAY);
    for (const auto& seg : m_segments) {
        wxJSONValue s(wxJSONTYPE_OBJECT);
        s["type"] = seg.GetType();
        if (seg.IsCurve()) {
            wxJSONValue cps(wxJSONTYPE_ARRAY);
            cps.Append(PointToJson(*seg.GetControlPoint(0)));
            cps.Append(PointToJson(*seg.GetControlPoint(1)));
            s["controlPoints"] = cps;
        }
        segments.Append(s);
    }
    path["segments"] = segments;
    if (anySmooth)
        path["smooth"] = smooth;
    path["autoControlPoints"] = m_autoControlPoints;
    move["path"] = path;
}

template <class Archive> void Bezier::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << m_colour << m_lineWidth << m_state << m_currentSegment << m_autoControlPoints;
    const int n = GetNumberOfNodes();
    ar << n;
    for (const auto& node : m_nodes) {
        const bool smooth = node.IsSmooth();
        ar << node.Position() << smooth;
    }
    for (const auto& seg : m_segments) {
        const int type = seg.GetType();
        ar << type << *seg.GetControlPoint(0) << *seg.GetControlPoint(1);
    }
}

template <class Archive> void Bezier::load(Archive& ar, const unsigned int /*version*/)
{
    // Read everything first: a record that breaks off or makes no sense leaves this path as it was.
    VECTOR4 colour;
    float width = 1.0f;
    int state = kStateNormal;
    int current = 0;
    bool autoControls = true;
    int n = 0;
    ar >> colour >> width >> state >> current >> autoControls >> n;
    if (n < 0 || n > kMaxArchiveNodes)
        throw boost::archive::archive_exception(
            boost::archive::archive_exception::other_exception, "Bezier record with an impossible node count");
    // Grown as the records come beyond the first few: a crafted count ends the input long before it could ask
    // for much memory.
    NodeList nodes;
    nodes.reserve(std::min(n, 8));
    for (int i = 0; i < n; ++i) {
        VECTOR3 p;
        bool smooth = false;
        ar >> p >> smooth;
        nodes.emplace_back(p).SetSmooth(smooth);
    }
    SegmentList segments;
    segments.reserve(std::min(std::max(n - 1, 0), 8));
    for (int i = 0; i + 1 < n; ++i) {
        int type = 0;
        VECTOR3 c0, c1;
        ar >> type >> c0 >> c1;
        BezierSegment& seg = segments.emplace_back();
        if (!seg.SetType(type))
            throw boost::archive::archive_exception(
                boost::archive::archive_exception::other_exception, "Bezier record with an unknown segment kind");
        seg.SetControlPoint(0, c0);
        seg.SetControlPoint(1, c1);
    }
    m_nodes.swap(nodes);
    m_segments.swap(segments);
    m_colour = colour;
    m_lineWidth = width;
    m_state = (state == kStateSelected || state == kStateEdit) ? state : kStateNormal;
    m_currentSegment = std::max(0, current);
    m_autoControlPoints = autoControls;
    Recalculate();
}

template void Bezier::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void Bezier::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
template void Bezier::save<crv::misc::PlainFieldsOut>(crv::misc::PlainFieldsOut&, const unsigned int) const;
template void Bezier::load<crv::misc::PlainFieldsIn>(crv::misc::PlainFieldsIn&, const unsigned int);
