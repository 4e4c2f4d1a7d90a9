#pragma once
// An editable path of nodes joined by straight or cubic segments, with point, direction and length at any share
// of its length; the motion paths, curved forms, lasso and page arrows all stand on it.

#include "foundation/BezierNode.h"
#include "foundation/BezierSegment.h"
#include "foundation/SmallVector.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"

#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

class wxJSONValue;

class Bezier {
public:
    // The path's own states (not the form states, which reuse the same numbers for other meanings).
    static constexpr int kStateSelected = 530;
    static constexpr int kStateEdit = 531;
    static constexpr int kStateNormal = 532;
    static constexpr int kSegmentLine = BezierSegment::kLine;
    static constexpr int kSegmentCurve = BezierSegment::kCurve;
    // First pick name of each handle kind: {0, node}, {1, segment, control point}, {3, segment}.
    static constexpr int kPickNode = 0;
    static constexpr int kPickControlPoint = 1;
    static constexpr int kPickSegment = 3;

    // Colour (1, 1, 1, 1), width 1, state normal, automatic control points on, current segment 0; with
    // withTwoNodes, two nodes at the origin joined by a straight segment, otherwise no nodes.
    explicit Bezier(bool withTwoNodes = false);
    // n nodes at the given points joined by straight segments; the points are taken over and deleted.
    Bezier(int n, std::vector<VECTOR3*> points);
    Bezier(const Bezier& other);
    Bezier(Bezier&& other) noexcept;
    Bezier& operator=(const Bezier& other);
    Bezier& operator=(Bezier&& other) noexcept;
    ~Bezier();

    int GetNumberOfNodes() const { return static_cast<int>(m_nodes.size()); }
    int GetNodeCount() const { return GetNumberOfNodes(); }
    int GetNumberOfSegments() const { return static_cast<int>(m_segments.size()); }
    // Null when i is out of range.
    BezierNode* GetNode(int i);
    const BezierNode* GetNode(int i) const;
    VECTOR3* GetNodePosition(int i);
    const VECTOR3* GetNodePosition(int i) const;
    // The segment joining node i and node i + 1; null unless 0 <= i <= nodes - 2.
    BezierSegment* GetSegment(int i);
    const BezierSegment* GetSegment(int i) const;
    // 2 straight, 3 cubic, 0 for an index out of range.
    int GetSegmentType(int i) const;

    // Total length in field units: the sum of the stored segment lengths.
    float GetLength() const;
    // The point at a share 0 to 1 of the length; a share outside 0 to 1 gives the first node.
    VECTOR3 GetPointAt(float fraction) const;
    // Direction of travel in degrees, 0 to 360 (0 along -y, 90 along +x, 180 along +y, 270 along -x); 0 where the
    // piece has no length or there is no segment.
    float GetAngleAt(float fraction) const;
    // Share of the length from the start to the node: 0 at the first, 1 at the last, -1 for a bad index.
    float GetPercentAtNode(int node) const;
    // The share of the length at which the path comes nearest the point (0 for a path without segments).
    float GetPercentNearest(const VECTOR3& point) const;

    int GetCurrentSegment() const { return m_currentSegment; }
    void SetCurrentSegment(int segment) { m_currentSegment = segment; }
    bool GetAutoControlPoints() const { return m_autoControlPoints; }
    // Only stores the flag; the next Recalculate uses it.
    void SetAutoControlPoints(bool on) { m_autoControlPoints = on; }

    // Adds every node position to the accumulator (anything with AddPoint(VECTOR3)); returns the node count.
    template <class Accumulator> int AddNodesToBounds(Accumulator& bounds) const
    {
        for (const auto& node : m_nodes)
            bounds.AddPoint(node.Position());
        return GetNumberOfNodes();
    }

    // With two or more nodes: the automatic control points (when on), every segment, then the node percents.
    void Recalculate();

    // Inserts a node after node `after` (-1: after the last) joined by a new straight segment and recalculates;
    // on an empty path only the node is added.
    void AddNode(const VECTOR3& point, int after = -1);
    // Inserts a node at a share of the length, cutting the segment there (a curve keeps its shape); returns the
    // new node's index, or -1 when the path has no segment.
    int AddNodeAt(float percent);
    // Rebuilds the path from n points (taken over and deleted) joined by straight segments; recalculates.
    void SetNodes(int n, std::vector<VECTOR3*> points);
    void SetNodes(const std::vector<VECTOR3>& points);
    // The same from a list in braces, without building a vector first (every new straight move is made so).
    void SetNodes(std::initializer_list<VECTOR3> points);
    // Deletes node i and the segment after it (the last node takes the one before it); never below 2 nodes.
    void DeleteNode(int i);
    // Moves node i to (x, y, 0); a missing node 0 or 1 is created, any other missing node is logged and ignored.
    void MoveNode(float x, float y, int node, bool recalculate);
    void MoveNode(const VECTOR2& point, int node, bool recalculate);
    // Drags a picked handle, names {kind, index, control point}: kind 0 moves a node, kind 1 a control point
    // (automatic control points go off; a smooth node's opposite control point follows, mirrored).
    void MoveHandle(int nameCount, const int* names, const VECTOR3& point, bool recalculate);
    // Mirrors nodes and control points along axis 0 (x) or 1 (y) about the centre, or about the centre of the
    // nodes' box when centre is null; recalculates.
    void Mirror(int axis, const VECTOR3* centre);

    // Splits segment i at its middle; false with an error log line when node i + 1 does not exist.
    bool SplitSegment(int i);
    // Cuts the path at a share of its length: the returned path holds the part up to it, this one the rest; at 1
    // or more the returned path takes everything and this one is left empty.
    std::shared_ptr<Bezier> SplitAt(float fraction);
    // Kind 2 straightens the segment (-1: the current one), kind 3 makes a straight one a curve; recalculates.
    void SetSegmentTypeAfter(int kind, int segment = -1);
    void SetAllSegmentTypes(int kind);

    const VECTOR4& GetColour() const { return m_colour; }
    void SetColour(const VECTOR4& colour) { m_colour = colour; }
    float GetLineWidth() const { return m_lineWidth; }
    void SetLineWidth(float width) { m_lineWidth = width; }
    int GetState() const { return m_state; }
    void SetStateSelected() { m_state = kStateSelected; }
    void SetStateEdit() { m_state = kStateEdit; }
    void SetStateNormal() { m_state = kStateNormal; }

    // A click on a handle, names as for MoveHandle: a segment becomes current (with Alt, a node is first inserted
    // at the place of the path nearest the point); a control point switches its node's smooth flag unless Ctrl is
    // the only modifier. The first form reads the keyboard; the second takes wxMOD_* flags.
    void HandlePick(int nameCount, const int* names, const VECTOR3& point);
    void HandlePick(int nameCount, const int* names, const VECTOR3& point, int modifiers);

    // Where the closed outline through the nodes (segments as chords) crosses x = value (axis 0, giving y values)
    // or y = value (axis 1, giving x values), ascending and without repeats; nodes within the tolerance of the line
    // count as on it. The list alternates between entering and leaving the outline.
    std::shared_ptr<std::vector<float>> GetCrossings(int axis, float value, float tolerance) const;

    // Reads the path from a move's "path" object (coordinates x 10); false, with a log line and the path left as
    // it was, when the object holds no usable path.
    bool ConvertJson(const wxJSONValue& path);
    // Writes the path as the move's "path" member.
    void EmitJson(wxJSONValue& move) const;

    // Reads a path record into this path as a plain object.
    template <class Archive> void LoadFromArchive(Archive& ar) { ar >> *this; }

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    void prv_Clear();
    void prv_SetNodes(const VECTOR3* points, std::size_t n);
    void prv_CopyFrom(const Bezier& other);
    void prv_ComputeAutoControlPoints();
    void prv_ComputeGeometry();
    // Segment index and distance into it for a share of the length.
    int prv_FindSegment(float fraction, float& distanceInSegment) const;
    int prv_SplitSegmentAt(int segment, float t);

    // A straight line's two nodes and one segment held inside the path: nothing keeps a node or a segment across
    // a change of their number or a copy of the path, and a drill has a path per performer and set.
    using NodeList = crv::SmallVector<BezierNode, 2>;
    using SegmentList = crv::SmallVector<BezierSegment, 1>;
    NodeList m_nodes;
    SegmentList m_segments;
    VECTOR4 m_colour { 1.0f, 1.0f, 1.0f, 1.0f };
    float m_lineWidth = 1.0f;
    int m_state = kStateNormal;
    int m_currentSegment = 0;
    bool m_autoControlPoints = true;
};

BOOST_CLASS_VERSION(Bezier, 0)
BOOST_CLASS_TRACKING(Bezier, boost::serialization::track_never)

// A held path travels as a presence flag and the full path record: the class is untracked, so each holder's path
// is written in full and comes back as a path of its own, and an empty holder stays empty.
template <class Archive> void serialize(Archive& ar, std::shared_ptr<Bezier>& path, const unsigned int /*version*/)
{
    if constexpr (Archive::is_saving::value) {
        const bool present = static_cast<bool>(path);
        ar << present;
        if (present)
            ar << static_cast<const Bezier&>(*path);
    } else {
        bool present = false;
        ar >> present;
        if (!present) {
            path.reset();
            return;
        }
        auto loaded = std::make_shared<Bezier>(false);
        ar >> *loaded;
        path = loaded;
    }
}
