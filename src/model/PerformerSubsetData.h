#pragma once
// A performer's data for one subset of a set: label placement, the form it stands on, its starting point.

#include "foundation/DrillRevision.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <string>

class PerformerSubsetData {
public:
    explicit PerformerSubsetData(int subset = 0)
        : m_subset(subset)
    {
    }

    int GetSubset() const { return m_subset; }
    void SetSubset(int subset) { m_subset = subset; }

    const VECTOR2& GetLabelDirection() const { return m_labelDirection; }
    float GetLabelLength() const { return m_labelLength; }
    void SetLabel(const VECTOR2& direction, float length)
    {
        m_labelDirection = direction;
        m_labelLength = length;
    }
    void SetLabelDirection(const VECTOR2& direction) { m_labelDirection = direction; }
    void SetLabelLength(float length) { m_labelLength = length; }

    // The form (or bull-pen place) the performer stands on in this subset; empty for none.
    const std::string& GetFormName() const { return m_formName; }
    void SetFormName(const std::string& name) { m_formName = name; }

    // Where the performer stands at the subset's first count (kept also without motion paths).
    const VECTOR3& GetStartPosition() const { return m_startPosition; }
    void SetStartPosition(const VECTOR3& point)
    {
        m_startPosition = point;
        crv::MarkDrillChanged();
    }

    bool operator==(const PerformerSubsetData& o) const
    {
        return m_subset == o.m_subset && m_labelDirection == o.m_labelDirection && m_labelLength == o.m_labelLength
            && m_formName == o.m_formName && m_startPosition == o.m_startPosition;
    }

    // Record (version 0): subset, label direction, label length, form name, start position.
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& m_subset;
        ar& m_labelDirection;
        ar& m_labelLength;
        ar& m_formName;
        ar& m_startPosition;
    }

private:
    int m_subset = 0;
    VECTOR2 m_labelDirection { 0.0f, 1.0f };
    // Hundredths of a field unit.
    float m_labelLength = 40.0f;
    std::string m_formName;
    VECTOR3 m_startPosition;
};

BOOST_CLASS_VERSION(PerformerSubsetData, 0)
BOOST_CLASS_TRACKING(PerformerSubsetData, boost::serialization::track_never)
