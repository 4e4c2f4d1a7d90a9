#pragma once
// Five RGBA colours of the canvas: ground, lines, hash marks, major grid and minor grid.

#include "foundation/VECTOR4.h"

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>

class CanvasColourSet {
public:
    enum Slot { GROUND = 0, LINES = 1, HASHES = 2, MAJOR_GRID = 3, MINOR_GRID = 4, SLOT_COUNT = 5 };

    VECTOR4& operator[](int slot) { return _slots[slot]; }
    const VECTOR4& operator[](int slot) const { return _slots[slot]; }
    bool operator==(const CanvasColourSet& o) const;

    template <class Archive> void save(Archive& ar, const unsigned int /*version*/) const
    {
        for (const VECTOR4& c : _slots)
            ar << c;
    }
    template <class Archive> void load(Archive& ar, const unsigned int /*version*/)
    {
        for (VECTOR4& c : _slots)
            ar >> c;
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    VECTOR4 _slots[SLOT_COUNT];
};

BOOST_CLASS_VERSION(CanvasColourSet, 0)
