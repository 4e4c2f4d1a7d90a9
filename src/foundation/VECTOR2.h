#pragma once
// A field point or 2D direction: two floats in field units, copied by value.

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

struct VECTOR3;

struct VECTOR2 {
    float x = 0.0f;
    float y = 0.0f;

    VECTOR2() = default;
    VECTOR2(float ax, float ay) : x(ax), y(ay) { }
    // Drops z.
    explicit VECTOR2(const VECTOR3& v);

    VECTOR2 operator+(const VECTOR2& o) const { return { x + o.x, y + o.y }; }
    VECTOR2 operator-(const VECTOR2& o) const { return { x - o.x, y - o.y }; }
    VECTOR2 operator*(float s) const { return { x * s, y * s }; }
    VECTOR2 operator/(float s) const { return { x / s, y / s }; }
    VECTOR2& operator+=(const VECTOR2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    VECTOR2& operator-=(const VECTOR2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    VECTOR2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison, no tolerance: callers test for identical points.
    bool operator==(const VECTOR2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const VECTOR2& o) const { return !(*this == o); }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & x;
        ar & y;
    }
};

BOOST_CLASS_VERSION(VECTOR2, 0)
BOOST_CLASS_TRACKING(VECTOR2, boost::serialization::track_never)
