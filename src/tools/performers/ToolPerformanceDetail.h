#pragma once
// The performance detail tool: its panel gives the selection count events over the timeline's count range, and a
// rotate handle on the first selected performer turns their upper bodies by dragging. While it is open the count
// range is free (no subset snapping, no reorder lock) and starts on the current position; the selection's own
// handles are hidden.

#include "forms/WidgetRotate.h"
#include "tools/framework/Tool.h"

#include <memory>

class ToolPDPanel;
class UAMultipleUndos;

class ToolPerformanceDetail : public Tool {
public:
    ToolPerformanceDetail();
    ~ToolPerformanceDetail() override;

    ToolPanel* MakePanel(wxWindow* parent) override;
    void OnPanelMade() override;
    // The handle under GL name 820 (its centre 903, its handle 904), not while playing or without a selection.
    void Draw(int renderMode) override;
    bool OnLeftDown(VECTOR3& point) override;
    // A drag of the handle: each motion takes the last one back and gives the selection upper-body
    // angle events (Directional) over the count range.
    void OnMouseMotion(VECTOR3 point) override;
    // The drag's last motion becomes one undo step.
    void OnLeftUp(VECTOR3 point) override;

    // Centres the handle on the first selected performer (the field's origin without one); reset turns it to 0.
    void PlaceRotateHandle(bool reset);
    WidgetRotate& GetRotateHandle() { return m_rotate; }
    bool HasPendingDrag() const { return m_pendingUndo != nullptr; }

private:
    ToolPDPanel* prv_Panel() const;

    WidgetRotate m_rotate;
    std::unique_ptr<UAMultipleUndos> m_pendingUndo;
};
