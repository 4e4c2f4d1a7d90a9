#pragma once
// The scale handle of a form or a selection: a rectangle of two corners whose drag scales a list of points with it.

#include "foundation/Codes.h"
#include "foundation/VECTOR3.h"

#include <vector>

class WidgetExpand {
public:
    // Pick names of the handle and of its corners (the first and second corners are opposite).
    enum {
        NAME = crv::code::PICK_EXPAND,
        CORNER_FIRST = crv::code::PICK_EXPAND_CORNER_1,
        CORNER_906 = crv::code::PICK_EXPAND_CORNER_2,
        CORNER_SECOND = crv::code::PICK_EXPAND_CORNER_3,
        CORNER_908 = crv::code::PICK_EXPAND_CORNER_4
    };

    WidgetExpand() = default;

    void CopyBounds(const WidgetExpand& other);
    VECTOR3 GetFirstCorner() const { return VECTOR3(first.x, first.y, 0.0f); }
    VECTOR3 GetSecondCorner() const { return VECTOR3(second.x, second.y, 0.0f); }

    // Moves one corner to the point (906 and 908 move one coordinate of each corner) and keeps every listed point at
    // the same relative place in the rectangle. The flag is kept for callers that choose a reference corner; the
    // mapping between the two rectangles does not depend on it.
    int Drag(const VECTOR3& point, int corner, const std::vector<VECTOR3*>* points = nullptr, bool flag = false);

    // Draws through the field model when it is registered, else plainly.
    void Draw(int mode) const;
    // The corner squares under names 905 to 908 (pushed below the caller's name) and, in draw mode, the outline.
    void DrawPlain(int mode) const;

private:
    VECTOR3 first;
    VECTOR3 second;
};
