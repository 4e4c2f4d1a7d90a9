#pragma once
// Interface of a point a performer stands on; FieldPosition is the one kind written to files.

#include "foundation/VECTOR3.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>

class Position {
public:
    virtual ~Position() = default;
    virtual VECTOR3 GetPosition() const = 0;
    virtual void SetPosition(const VECTOR3& point) = 0;
    virtual Position* Clone() const = 0;

    template <class Archive> void serialize(Archive& /*ar*/, const unsigned int /*version*/) { }
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(Position)
