#pragma once
// A performer's dot on the field: one point, (0, 0, 0) when new.

#include "model/Position.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

class FieldPosition : public Position {
public:
    FieldPosition() = default;
    explicit FieldPosition(const VECTOR3& point)
        : m_point(point)
    {
    }

    VECTOR3 GetPosition() const override { return m_point; }
    void SetPosition(const VECTOR3& point) override { m_point = point; }
    Position* Clone() const override { return new FieldPosition(*this); }

    // Record (version 0): the point.
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::base_object<Position>(*this);
        ar& m_point;
    }

private:
    VECTOR3 m_point;
};

BOOST_CLASS_VERSION(FieldPosition, 0)
BOOST_CLASS_TRACKING(FieldPosition, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(FieldPosition, "FieldPosition")
