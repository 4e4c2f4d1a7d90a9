#pragma once
// The maths of a drill page: the paper of the page set-up laid out on a drawing surface, and the conversions
// between field units (y up, origin at the canvas centre), page units (100 a field unit, y down) and the
// surface's pixels under a subset's page scale and offset. Plain values, so every rule can be checked headless.

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

#include <wx/gdicmn.h>

namespace crv {

struct PageGeometry {
    // The canvas: half width and half depth in field units, the depth axis's major grid distance in feet.
    float halfWidth = 18.0f;
    float halfDepth = 8.0f;
    float depthMajor = 7.5f;
    // The subset's page view.
    double scaleX = 0.1;
    double scaleY = 0.1;
    VECTOR2 offset;
    // Derived by Setup.
    double baseScale = 1.0;
    double pixelsPerMm = 1.0;
    int printableWidth = 11;
    int printableHeight = 8;
    int pageWidth = 0;
    // Margins in millimetres: left, top, right, bottom.
    double marginLeft = 10.0;
    double marginTop = 10.0;
    double marginRight = 10.0;
    double marginBottom = 10.0;

    // Zoom limits of a page.
    static constexpr float kMinScale = 0.01f;
    static constexpr float kMaxScale = 0.5f;

    // Lays paper of (w, h) millimetres (swapped when landscape) on a surface of that pixel size.
    void Setup(double paperWidthMm, double paperHeightMm, bool landscape, const wxSize& surface);

    // Where field (0, 0) lies on the page: (100 halfWidth, 100 (halfDepth + depthMajor / 10)).
    wxPoint CanvasOrigin() const;
    VECTOR3 FieldToPage(const VECTOR3& p) const;
    wxPoint FieldToPagePoint(float x, float y) const;
    wxRect FieldToPageRect(const VECTOR3& a, const VECTOR3& b) const;
    VECTOR3 FieldToScreen(const VECTOR3& p) const;
    wxPoint FieldToScreenPoint(float x, float y) const;
    wxRect FieldToScreenRect(const VECTOR3& a, const VECTOR3& b) const;
    wxSize FieldToScreenSize(float w, float h) const;
    VECTOR3 ScreenToField(const VECTOR3& pixel) const;
    float ScreenToFieldLength(float pixels) const;

    // The offset that centres the canvas between the margins at the present scale.
    VECTOR2 FitOffset() const;
    // Zooms by the factor 1 + step about the middle of the printable area: false (nothing changed) at a limit
    // in the step's direction.
    bool Zoom(float step);
};

} // namespace crv
