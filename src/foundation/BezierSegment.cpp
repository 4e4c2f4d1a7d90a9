#include "foundation/BezierSegment.h"

#include "foundation/VectorFunctions.h"

#include <algorithm>

namespace {

VECTOR3 Lerp(const VECTOR3& a, const VECTOR3& b, float t)
{
    return a + (b - a) * t;
}

VECTOR3 Cubic(const VECTOR3& p0, const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& p1, float t)
{
    const float u = 1.0f - t;
    return p0 * (u * u * u) + c0 * (3.0f * u * u * t) + c1 * (3.0f * u * t * t) + p1 * (t * t * t);
}

VECTOR3 CubicDerivative(const VECTOR3& p0, const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& p1, float t)
{
    const float u = 1.0f - t;
    return (c0 - p0) * (3.0f * u * u) + (c1 - c0) * (6.0f * u * t) + (p1 - c1) * (3.0f * t * t);
}

bool IsZero(const VECTOR3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

} // namespace

BezierSegment::BezierSegment(const BezierSegment& other)
    : BezierPart(other)
    , m_type(other.m_type)
    , m_samplesInPlace(other.m_samplesInPlace)
    , m_length(other.m_length)
    , m_curve(other.m_curve ? std::make_unique<CurveSamples>(*other.m_curve) : nullptr)
{
    m_control[0] = other.m_control[0];
    m_control[1] = other.m_control[1];
    m_placeSamples[0] = other.m_placeSamples[0];
    m_placeSamples[1] = other.m_placeSamples[1];
}

BezierSegment& BezierSegment::operator=(const BezierSegment& other)
{
    if (this == &other)
        return *this;
    if (!other.m_curve)
        m_curve.reset();
    else if (m_curve)
        *m_curve = *other.m_curve;
    else
        m_curve = std::make_unique<CurveSamples>(*other.m_curve);
    m_type = other.m_type;
    m_samplesInPlace = other.m_samplesInPlace;
    m_control[0] = other.m_control[0];
    m_control[1] = other.m_control[1];
    m_length = other.m_length;
    m_placeSamples[0] = other.m_placeSamples[0];
    m_placeSamples[1] = other.m_placeSamples[1];
    return *this;
}

BezierSegment::BezierSegment(BezierSegment&& other) noexcept = default;
BezierSegment& BezierSegment::operator=(BezierSegment&& other) noexcept = default;
BezierSegment::~BezierSegment() = default;

bool BezierSegment::SetType(int type)
{
    if (type != kLine && type != kCurve)
        return false;
    m_type = type;
    if (type == kLine)
        m_control[0] = m_control[1] = VECTOR3();
    return true;
}

VECTOR3* BezierSegment::GetControlPoint(int j)
{
    return (j == 0 || j == 1) ? &m_control[j] : nullptr;
}

const VECTOR3* BezierSegment::GetControlPoint(int j) const
{
    return (j == 0 || j == 1) ? &m_control[j] : nullptr;
}

void BezierSegment::SetControlPoint(int j, const VECTOR3& point)
{
    if (j == 0 || j == 1)
        m_control[j] = point;
}

BezierSamples BezierSegment::GetSamples() const
{
    if (m_samplesInPlace)
        return BezierSamples(m_placeSamples, 2);
    if (!m_curve)
        return BezierSamples(nullptr, 0);
    return BezierSamples(m_curve->points, kCurveSamples + 1);
}

void BezierSegment::Compute(const VECTOR3& start, const VECTOR3& end)
{
    if (!IsCurve()) {
        m_curve.reset();
        m_samplesInPlace = true;
        m_placeSamples[0] = start;
        m_placeSamples[1] = end;
        m_length = VectorLength(end - start);
        return;
    }
    m_samplesInPlace = false;
    if (!m_curve)
        m_curve = std::make_unique<CurveSamples>();
    const int steps = kCurveSamples;
    float total = 0.0f;
    m_curve->points[0] = start;
    m_curve->distances[0] = 0.0f;
    for (int k = 1; k <= steps; ++k) {
        const VECTOR3 p = k == steps ? end : PointAt(start, end, static_cast<float>(k) / steps);
        total += VectorLength(p - m_curve->points[k - 1]);
        m_curve->points[k] = p;
        m_curve->distances[k] = total;
    }
    m_length = total;
}

float BezierSegment::ParameterAtDistance(float distance) const
{
    const float lineDistances[2] = { 0.0f, m_length };
    const float* distances = m_samplesInPlace ? lineDistances : (m_curve ? m_curve->distances : nullptr);
    const int count = m_samplesInPlace ? 2 : (m_curve ? kCurveSamples + 1 : 0);
    if (m_length <= 0.0f || count < 2)
        return 0.0f;
    if (distance <= 0.0f)
        return 0.0f;
    if (distance >= m_length)
        return 1.0f;
    const float* it = std::upper_bound(distances, distances + count, distance);
    const int k = static_cast<int>(it - distances) - 1;
    const float span = distances[k + 1] - distances[k];
    const float local = span > 0.0f ? (distance - distances[k]) / span : 0.0f;
    const int steps = count - 1;
    return (static_cast<float>(k) + local) / steps;
}

VECTOR3 BezierSegment::PointAt(const VECTOR3& start, const VECTOR3& end, float t) const
{
    if (!IsCurve())
        return Lerp(start, end, t);
    return Cubic(start, m_control[0], m_control[1], end, t);
}

VECTOR3 BezierSegment::DirectionAt(const VECTOR3& start, const VECTOR3& end, float t) const
{
    if (IsCurve()) {
        const VECTOR3 d = CubicDerivative(start, m_control[0], m_control[1], end, t);
        if (!IsZero(d))
            return d;
        // A control point on its node leaves no tangent there: look a little way along the curve instead.
        const float t2 = t < 0.5f ? t + 0.01f : t - 0.01f;
        const VECTOR3 a = PointAt(start, end, std::min(t, t2));
        const VECTOR3 b = PointAt(start, end, std::max(t, t2));
        if (!IsZero(b - a))
            return b - a;
    }
    return end - start;
}

BezierSegment BezierSegment::SplitAt(const VECTOR3& start, const VECTOR3& end, float t)
{
    BezierSegment second(m_type);
    if (!IsCurve())
        return second;
    const VECTOR3 p01 = Lerp(start, m_control[0], t);
    const VECTOR3 p12 = Lerp(m_control[0], m_control[1], t);
    const VECTOR3 p23 = Lerp(m_control[1], end, t);
    const VECTOR3 p012 = Lerp(p01, p12, t);
    const VECTOR3 p123 = Lerp(p12, p23, t);
    second.m_control[0] = p123;
    second.m_control[1] = p23;
    m_control[0] = p01;
    m_control[1] = p012;
    return second;
}
