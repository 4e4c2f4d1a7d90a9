#include "print/PageGeometry.h"

#include <algorithm>
#include <utility>

namespace crv {

void PageGeometry::Setup(double paperWidthMm, double paperHeightMm, bool landscape, const wxSize& surface)
{
    double pw = paperWidthMm;
    double ph = paperHeightMm;
    if (landscape)
        std::swap(pw, ph);
    if (ph == 0.0)
        ph = 1.0;
    pixelsPerMm = surface.GetHeight() / ph;
    pageWidth = static_cast<int>(pw * pixelsPerMm);
    printableHeight = static_cast<int>(surface.GetHeight() - (marginTop + marginBottom) * pixelsPerMm);
    printableWidth = static_cast<int>(pageWidth - (marginLeft + marginRight) * pixelsPerMm);
    const double d = 20.0 * halfDepth + 4.5 * depthMajor;
    baseScale = d == 0.0 ? 1.0 : printableHeight / d;
}

wxPoint PageGeometry::CanvasOrigin() const
{
    return wxPoint(static_cast<int>(100.0f * halfWidth), static_cast<int>(100.0f * (halfDepth + depthMajor / 10.0f)));
}

VECTOR3 PageGeometry::FieldToPage(const VECTOR3& p) const
{
    const wxPoint o = CanvasOrigin();
    return VECTOR3(100.0f * p.x + o.x, -100.0f * p.y + o.y, 0.0f);
}

wxPoint PageGeometry::FieldToPagePoint(float x, float y) const
{
    const VECTOR3 p = FieldToPage(VECTOR3(x, y, 0.0f));
    return wxPoint(static_cast<int>(p.x), static_cast<int>(p.y));
}

wxRect PageGeometry::FieldToPageRect(const VECTOR3& a, const VECTOR3& b) const
{
    return wxRect(FieldToPagePoint(a.x, a.y), FieldToPagePoint(b.x, b.y));
}

VECTOR3 PageGeometry::FieldToScreen(const VECTOR3& p) const
{
    const double x = (p.x + halfWidth) * 100.0 * scaleX * baseScale + offset.x * baseScale;
    const double y = (halfDepth + depthMajor / 10.0 - p.y) * 100.0 * scaleY * baseScale + offset.y * baseScale;
    return VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

wxPoint PageGeometry::FieldToScreenPoint(float x, float y) const
{
    const VECTOR3 p = FieldToScreen(VECTOR3(x, y, 0.0f));
    return wxPoint(static_cast<int>(p.x), static_cast<int>(p.y));
}

wxRect PageGeometry::FieldToScreenRect(const VECTOR3& a, const VECTOR3& b) const
{
    return wxRect(FieldToScreenPoint(a.x, a.y), FieldToScreenPoint(b.x, b.y));
}

wxSize PageGeometry::FieldToScreenSize(float w, float h) const
{
    return wxSize(static_cast<int>(w * 100.0 * scaleX * baseScale), static_cast<int>(h * 100.0 * scaleY * baseScale));
}

VECTOR3 PageGeometry::ScreenToField(const VECTOR3& pixel) const
{
    const double oy = halfDepth + depthMajor / 10.0;
    if (baseScale == 0.0)
        return VECTOR3(-halfWidth, static_cast<float>(-oy), 0.0f);
    const double x
        = scaleX == 0.0 ? -halfWidth : (pixel.x - offset.x * baseScale) / (scaleX * baseScale * 100.0) - halfWidth;
    const double y = scaleY == 0.0 ? -oy : oy - (pixel.y - offset.y * baseScale) / (scaleY * baseScale * 100.0);
    return VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

float PageGeometry::ScreenToFieldLength(float pixels) const
{
    if (baseScale == 0.0 || scaleY == 0.0)
        return 0.0f;
    return static_cast<float>(pixels / (scaleY * baseScale * 100.0));
}

VECTOR2 PageGeometry::FitOffset() const
{
    const wxSize half = FieldToScreenSize(halfWidth, halfDepth);
    const double x = printableWidth / 2 - half.x + marginLeft * pixelsPerMm;
    const double y = printableHeight / 2 - half.y + marginTop * pixelsPerMm;
    if (baseScale == 0.0)
        return VECTOR2();
    return VECTOR2(static_cast<float>(x / baseScale), static_cast<float>(y / baseScale));
}

bool PageGeometry::Zoom(float step)
{
    const float factor = 1.0f + step;
    const double zxOld = scaleX;
    const double zyOld = scaleY;
    // The limits are single-precision values, compared exactly: a page at a limit stays there.
    if ((static_cast<float>(zxOld) == kMinScale && step < 0.0f)
        || (static_cast<float>(zxOld) == kMaxScale && step > 0.0f))
        return false;
    double zx = zxOld * factor;
    double zy = zyOld * factor;
    if (zx < kMinScale || zy < kMinScale)
        zx = zy = kMinScale;
    else if (zx > kMaxScale || zy > kMaxScale)
        zx = zy = kMaxScale;
    double cx = 0.0, cy = 0.0;
    if (baseScale != 0.0) {
        if (zxOld != 0.0)
            cx = (printableWidth / 2.0 - offset.x * baseScale) / (zxOld * baseScale);
        if (zyOld != 0.0)
            cy = (printableHeight / 2.0 - offset.y * baseScale) / (zyOld * baseScale);
    }
    scaleX = zx;
    scaleY = zy;
    if (baseScale == 0.0)
        offset = VECTOR2();
    else
        offset = VECTOR2(static_cast<float>((printableWidth / 2.0 - zx * baseScale * cx) / baseScale),
            static_cast<float>((printableHeight / 2.0 - zy * baseScale * cy) / baseScale));
    return true;
}

} // namespace crv
