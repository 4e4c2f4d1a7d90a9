#pragma once
// The rotate handle of a form or a selection: an angle, a centre and a handle point that turns points about it.

#include "foundation/Codes.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <vector>
#include <wx/string.h>

class wxDC;

namespace crv {
class PageMapping;
}

class WidgetRotate {
public:
    // Pick names of the handle, its centre and its handle point.
    enum {
        NAME = crv::code::PICK_ROTATE,
        NAME_CENTER = crv::code::PICK_ROTATE_CENTRE,
        NAME_HANDLE = crv::code::PICK_ROTATE_HANDLE
    };

    explicit WidgetRotate(double angle = 0.0);

    // While one lives, a pivot drag carries its points whatever keys are held: a form moved by its pivot moves
    // whole even while Ctrl adds it to a selection being dragged.
    class CarryPoints {
    public:
        CarryPoints();
        ~CarryPoints();
        CarryPoints(const CarryPoints&) = delete;
        CarryPoints& operator=(const CarryPoints&) = delete;
    };

    double GetAngle() const { return angle; }
    VECTOR2 GetCenter() const { return center; }
    VECTOR2 GetHandlePoint() const { return handlePoint; }
    // Moves the centre; the handle point keeps its place relative to it.
    void SetCenter(const VECTOR2& c);
    // Stores the angle, re-places the handle point and returns the change of angle.
    double SetAngle(double degrees);
    wxString GetAngleText() const;

    // Handle 903 moves the centre (and the points, unless Ctrl alone is held) and returns 0; any other handle turns
    // the handle towards the point, turns the points about the centre by the change and returns the change.
    double Drag(const VECTOR3& point, int handle, const std::vector<VECTOR3*>* points = nullptr);
    // Turns every point about the centre and adds the angle to the handle's angle.
    void RotatePointsBy(double degrees, const std::vector<VECTOR3*>* points);
    // Mirrors centre and handle point along an axis (0 x, 1 y) about a centre (the handle's own when null).
    void Mirror(int axis, const VECTOR3* mirrorCentre);

    // The centre marble under 903 and, with showHandle, the handle marble under 904 (pushed below the caller's
    // name); the handle point is re-placed first so its radius follows the present zoom. Drawn through the field
    // model when it is registered, else plainly.
    void Draw(int mode, bool showHandle);
    void DrawPlain(int mode, bool showHandle) const;

    // On a page (in page units): the centre marble and, with second, the handle marble and the line to it.
    void DrawOnPage(wxDC& dc, const crv::PageMapping& page, bool second) const;
    // The centre (903) or, with second, the handle (904) under a pixel of the page view; 0 and false for none.
    bool HitTestOnPage(int px, int py, int& handle, const crv::PageMapping& page, bool second) const;

    // The handle point's length follows the zoom of the last drawing, so the record keeps it at one length:
    // the same drill gives the same bytes at every zoom, and an undo step taken at one zoom and redone at
    // another brings the drill back exactly. Drawing places the point for the zoom again.
    template <class Archive> void save(Archive& ar, const unsigned int /*version*/) const
    {
        const VECTOR2 stored = prv_HandleAt(kStoredHandleLength);
        ar& angle;
        ar& center;
        ar& stored;
    }
    template <class Archive> void load(Archive& ar, const unsigned int /*version*/)
    {
        ar& angle;
        ar& center;
        ar& handlePoint;
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    static constexpr float kStoredHandleLength = 1.0f;
    VECTOR2 prv_HandleAt(float length) const;
    void prv_PlaceHandle();

    double angle = 0.0;
    VECTOR2 center;
    VECTOR2 handlePoint;
};

BOOST_CLASS_VERSION(WidgetRotate, 0)
BOOST_CLASS_TRACKING(WidgetRotate, boost::serialization::track_never)
