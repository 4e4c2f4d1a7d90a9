#pragma once
// One node of a path: its position, its share of the path's length and whether its curve handles stay mirrored.

#include "foundation/BezierPart.h"
#include "foundation/VECTOR3.h"

class BezierNode : public BezierPart {
public:
    BezierNode() = default;
    explicit BezierNode(const VECTOR3& position)
        : m_position(position)
    {
    }

    bool IsNode() const override { return true; }

    // The position, which the caller may change in place (the path recalculates when asked to).
    VECTOR3* GetPosition() { return &m_position; }
    const VECTOR3* GetPosition() const { return &m_position; }
    const VECTOR3& Position() const { return m_position; }
    void SetPosition(const VECTOR3& position) { m_position = position; }

    // Share of the path's length from its start to this node, set by Bezier::Recalculate.
    float GetPercent() const { return m_percent; }
    void SetPercent(float percent) { m_percent = percent; }

    // A smooth node keeps the control points on both sides of it mirrored when one is dragged.
    bool IsSmooth() const { return m_smooth; }
    void SetSmooth(bool smooth) { m_smooth = smooth; }

private:
    VECTOR3 m_position;
    float m_percent = 0.0f;
    bool m_smooth = false;
};
