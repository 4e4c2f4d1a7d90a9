#pragma once
// A 3D point or direction: three floats, copied by value.

#include "foundation/VECTOR2.h"

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

class wxJSONValue;

struct VECTOR3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    VECTOR3() = default;
    VECTOR3(float ax, float ay, float az) : x(ax), y(ay), z(az) { }
    // z becomes 0.
    explicit VECTOR3(const VECTOR2& v) : x(v.x), y(v.y), z(0.0f) { }

    float GetZ() const { return z; }

    VECTOR3 operator+(const VECTOR3& o) const { return { x + o.x, y + o.y, z + o.z }; }
    VECTOR3 operator-(const VECTOR3& o) const { return { x - o.x, y - o.y, z - o.z }; }
    VECTOR3 operator*(float s) const { return { x * s, y * s, z * s }; }
    VECTOR3& operator+=(const VECTOR3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    VECTOR3& operator-=(const VECTOR3& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    bool operator==(const VECTOR3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const VECTOR3& o) const { return !(*this == o); }

    // Writes [x, y] and appends z when forceZ is set or z is not 0.
    void ToJson(wxJSONValue& value, bool forceZ) const;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & x;
        ar & y;
        ar & z;
    }
};

inline VECTOR2::VECTOR2(const VECTOR3& v) : x(v.x), y(v.y) { }

BOOST_CLASS_VERSION(VECTOR3, 0)
BOOST_CLASS_TRACKING(VECTOR3, boost::serialization::track_never)
