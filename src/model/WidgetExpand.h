#pragma once
// The scale handle of a form or a selection: a rectangle of two corners whose drag scales a list of points with it.

#include "foundation/Codes.h"
#include "foundation/VECTOR3.h"

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <vector>

class wxDC;
class wxString;

namespace crv {
class PageMapping;
}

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

    // Corners (1, 1) and (-1, -1).
    WidgetExpand() = default;

    void CopyBounds(const WidgetExpand& other);
    VECTOR3 GetFirstCorner() const { return VECTOR3(first.x, first.y, 0.0f); }
    VECTOR3 GetPosition() const { return GetFirstCorner(); }
    VECTOR3 GetSecondCorner() const { return VECTOR3(second.x, second.y, 0.0f); }
    void SetFirstCorner(float x, float y);
    void SetSecondCorner(float x, float y);
    // The first corner takes the larger x and y, the second the smaller.
    void NormaliseCorners();
    void Normalise() { NormaliseCorners(); }
    VECTOR3 GetCentre() const;

    // The saved corners := the corners; a drag from the saved corners starts here.
    void SaveCorners();
    VECTOR3 GetSavedFirstCorner() const { return VECTOR3(savedFirst.x, savedFirst.y, 0.0f); }
    VECTOR3 GetSavedSecondCorner() const { return VECTOR3(savedSecond.x, savedSecond.y, 0.0f); }
    // Normalises both rectangles; those that only touch overlap.
    bool Overlaps(WidgetExpand& other);
    // "x: <w>%  y: <h>%": the current size against the saved one, in per cent (0 against a saved side of no size).
    wxString GetScaleText() const;

    // Moves one corner to the point (906 and 908 move one coordinate of each corner) and keeps every listed point at
    // the same relative place in the rectangle. The places are taken against the saved corners when fromSaved is on
    // (the points are then the ones the drag started from, so a long drag does not drift), else against the corners
    // before the move. A point on a side of no size ends on the first corner's coordinate of that axis.
    int Drag(const VECTOR3& point, int corner, const std::vector<VECTOR3*>* points = nullptr, bool fromSaved = false);

    // Draws through the field model when it is registered, else plainly.
    void Draw(int mode) const;
    // The corner squares under names 905 to 908 (pushed below the caller's name) and, in draw mode, the outline.
    void DrawPlain(int mode) const;

    // On a page (in page units): the dashed outline and the four corner squares of 0.4 field units.
    void DrawOnPage(wxDC& dc, const crv::PageMapping& page) const;
    // The corner square (905, 906, 907, 908 in that order) under a pixel of the page view; 0 and false for none.
    bool HitTestOnPage(int px, int py, int& handle, const crv::PageMapping& page) const;

    // Record (version 0): the first corner's x and y, the second corner's x and y.
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& first.x;
        ar& first.y;
        ar& second.x;
        ar& second.y;
    }

private:
    // The four corners in pick-name order 905 to 908.
    void prv_Corners(VECTOR3 (&corners)[4]) const;

    VECTOR3 first { 1.0f, 1.0f, 0.0f };
    VECTOR3 second { -1.0f, -1.0f, 0.0f };
    // The corners when the drag started; not part of the record.
    VECTOR3 savedFirst { 0.0f, 0.0f, 0.0f };
    VECTOR3 savedSecond { 0.0f, 0.0f, 0.0f };
};

BOOST_CLASS_VERSION(WidgetExpand, 0)
BOOST_CLASS_TRACKING(WidgetExpand, boost::serialization::track_never)
