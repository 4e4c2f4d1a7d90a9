#pragma once
// Four floats; as a colour, red, green, blue and alpha from 0 to 1.

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

struct VECTOR4 {
    float v[4] = { 0.0f, 0.0f, 0.0f, 0.0f };

    VECTOR4() = default;
    VECTOR4(float a, float b, float c, float d) : v { a, b, c, d } { }

    float& operator[](int i) { return v[i]; }
    float operator[](int i) const { return v[i]; }
    bool operator==(const VECTOR4& o) const
    {
        return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && v[3] == o.v[3];
    }
    bool operator!=(const VECTOR4& o) const { return !(*this == o); }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & v[0];
        ar & v[1];
        ar & v[2];
        ar & v[3];
    }
};

BOOST_CLASS_VERSION(VECTOR4, 0)
BOOST_CLASS_TRACKING(VECTOR4, boost::serialization::track_never)
