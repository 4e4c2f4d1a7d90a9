#pragma once
// What the page view asks of the page text box and page arrow tools when it hands them mouse input: the tools
// implement these, the page view finds them as the current tool.

#include "foundation/VECTOR3.h"

#include <wx/gdicmn.h>

#include <memory>

class Bezier;
class DrillTextCtrlObj;

namespace crv {

class PageTextBoxTool {
public:
    virtual ~PageTextBoxTool() = default;
    virtual bool HasSelection() const = 0;
    virtual bool IsDraggingHandle() const = 0;
    virtual bool IsCreating() const = 0;
    // A box (null for none) and the handle grabbed on it (0 for the box itself).
    virtual void SetCurrentSelection(DrillTextCtrlObj* box, int handle) = 0;
    virtual void StartSelectionSquare(const wxPoint& pixel, const VECTOR3& field) = 0;
    virtual void OnMouseUp(const wxPoint& pixel, const VECTOR3& field) = 0;
};

class PageArrowTool {
public:
    virtual ~PageArrowTool() = default;
    virtual bool IsCreating() const = 0;
    virtual bool IsDraggingNode() const = 0;
    virtual void StartArrow(const wxPoint& pixel, const VECTOR3& field) = 0;
    virtual void SelectArrow(const std::shared_ptr<Bezier>& arrow, int node) = 0;
    virtual void OnMouseUp(const wxPoint& pixel, const VECTOR3& field) = 0;
};

} // namespace crv
