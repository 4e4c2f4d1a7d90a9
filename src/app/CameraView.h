#pragma once
// A stored 3D camera position: the eye point and the point looked at.

#include "foundation/VECTOR3.h"

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

class CameraView {
public:
    CameraView();
    CameraView(const VECTOR3& position, const VECTOR3& target);

    VECTOR3 GetPosition() const { return _position; }
    VECTOR3 GetTarget() const { return _target; }
    void SetPosition(const VECTOR3& position) { _position = position; }
    void SetTarget(const VECTOR3& target) { _target = target; }
    void Set(const VECTOR3& position, const VECTOR3& target);

    bool operator==(const CameraView& o) const { return _position == o._position && _target == o._target; }
    bool operator!=(const CameraView& o) const { return !(*this == o); }

    // Record: position, then target.
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& _position;
        ar& _target;
    }

private:
    VECTOR3 _position;
    VECTOR3 _target;
};

BOOST_CLASS_VERSION(CameraView, 0)
BOOST_CLASS_TRACKING(CameraView, boost::serialization::track_never)
