#pragma once
// The conversions of the page (print layout) view between field units, page units (100 a field unit, y down) and
// the view's pixels, for the things that draw themselves on a page or are hit there: handles, text boxes, labels.

#include <wx/gdicmn.h>

namespace crv {

class PageMapping {
public:
    virtual ~PageMapping() = default;
    // Field point to page units, each coordinate truncated.
    virtual wxPoint FieldToPagePoint(float x, float y) const = 0;
    // Field point to pixels of the view, truncated.
    virtual wxPoint FieldToScreenPoint(float x, float y) const = 0;
    // A field-unit size in pixels of the view.
    virtual wxSize FieldToScreenSize(float w, float h) const = 0;
};

} // namespace crv
