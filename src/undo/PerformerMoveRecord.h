#pragma once
// Where one performer stood at the start of a subset: position, form and dot, label; and the dot it moved onto.

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

#include <string>
#include <utility>

struct PerformerMoveRecord {
    VECTOR3 _position;
    std::string _formName;
    int _dotIndex = -1;
    VECTOR2 _labelDirection;
    float _labelLength = 0.0f;
    std::string _newFormName;
    int _newDotIndex = -1;

    void SwapDotData()
    {
        std::swap(_formName, _newFormName);
        std::swap(_dotIndex, _newDotIndex);
    }
};
