#pragma once
// The piece of a path between two neighbouring nodes: a straight line (kind 2) or a cubic curve (kind 3) with two
// control points, with its length and the points sampled along it.

#include "foundation/BezierPart.h"
#include "foundation/VECTOR3.h"

#include <cstddef>
#include <memory>

// A read-only run of sample points, iterable like the vector it stands for.
class BezierSamples {
public:
    BezierSamples(const VECTOR3* first, std::size_t size)
        : m_first(first)
        , m_size(size)
    {
    }
    const VECTOR3* begin() const { return m_first; }
    const VECTOR3* end() const { return m_first + m_size; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const VECTOR3& operator[](std::size_t i) const { return m_first[i]; }
    const VECTOR3& front() const { return m_first[0]; }
    const VECTOR3& back() const { return m_first[m_size - 1]; }

private:
    const VECTOR3* m_first;
    std::size_t m_size;
};

class BezierSegment : public BezierPart {
public:
    static constexpr int kLine = 2;
    static constexpr int kCurve = 3;
    // Samples of a curve; enough that the sampled length stays within a hundredth of a percent of the arc length
    // for the bends a drill path has.
    static constexpr int kCurveSamples = 48;

    explicit BezierSegment(int type = kLine)
        : m_type(type)
    {
    }
    BezierSegment(const BezierSegment& other);
    BezierSegment(BezierSegment&& other) noexcept;
    BezierSegment& operator=(const BezierSegment& other);
    BezierSegment& operator=(BezierSegment&& other) noexcept;
    ~BezierSegment() override;

    bool IsNode() const override { return false; }

    int GetType() const { return m_type; }
    // Only kinds 2 and 3 are taken; anything else is refused with false.
    bool SetType(int type);
    bool IsCurve() const { return m_type == kCurve; }

    // Control point j (0 near the start node, 1 near the end node), changeable in place; null for another j.
    VECTOR3* GetControlPoint(int j);
    const VECTOR3* GetControlPoint(int j) const;
    void SetControlPoint(int j, const VECTOR3& point);

    // Recomputes the samples and the length from the two end nodes.
    void Compute(const VECTOR3& start, const VECTOR3& end);
    float GetLength() const { return m_length; }
    // The points along the segment, from its start node to its end node (two for a line); valid until the segment
    // is computed again, copied or destroyed.
    BezierSamples GetSamples() const;

    // Curve parameter (0 to 1) at a distance from the start along the segment (clamped to the segment).
    float ParameterAtDistance(float distance) const;
    // The point and the direction of travel at a curve parameter; the direction is never the zero vector unless
    // the whole segment has no length.
    VECTOR3 PointAt(const VECTOR3& start, const VECTOR3& end, float t) const;
    VECTOR3 DirectionAt(const VECTOR3& start, const VECTOR3& end, float t) const;
    // Splits at parameter t: this segment becomes the first part, the returned one the second; a curve keeps its
    // shape (de Casteljau), a line stays a line.
    BezierSegment SplitAt(const VECTOR3& start, const VECTOR3& end, float t);

private:
    // A curve's samples and the distance from the start to each.
    struct CurveSamples {
        VECTOR3 points[kCurveSamples + 1];
        float distances[kCurveSamples + 1];
    };

    int m_type;
    // Which storage the last Compute filled: a line's two samples stay in place (nearly every segment of a drill
    // is a line, and its distances are 0 and its length), a curve's go to a block of their own.
    bool m_samplesInPlace = false;
    VECTOR3 m_control[2];
    float m_length = 0.0f;
    VECTOR3 m_placeSamples[2];
    std::unique_ptr<CurveSamples> m_curve;
};
