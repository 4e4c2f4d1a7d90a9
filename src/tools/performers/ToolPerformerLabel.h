#pragma once
// The performer label tool (821): no field clicks; its pane points, turns, lengthens and copies the selection's
// labels at the current set and subset. A press on a label in the page view hands that performer over
// (SetDraggedPerformer), motion drags the labels (of the whole selection when the performer is selected) and the
// release ends the drag; each drag is one undo step. While a label is dragged the field view marks its performer.

#include "tools/framework/PageLabelTool.h"
#include "tools/framework/Tool.h"

#include <functional>
#include <memory>

class Performer;
class PerformerGroup;
class UAMultipleUndos;
class wxWindow;

class ToolPerformerLabel : public Tool, public crv::PageLabelTool {
public:
    // Where the page view is found; by default the main window's page view (null when there is none).
    using PageViewHook = std::function<wxWindow*()>;
    static void SetPageViewHook(PageViewHook hook);
    static wxWindow* GetDrillPanel();

    ToolPerformerLabel();
    ~ToolPerformerLabel() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    void Draw(int renderMode) override;
    void OnMouseMotion(VECTOR3 point) override;
    void OnLeftUp(VECTOR3 point) override;

    // The performer whose label a press hit; notes the labels the drag will move, for its undo step.
    void SetDraggedPerformer(const std::shared_ptr<Performer>& performer);
    bool IsDragging() const { return m_dragged != nullptr; }
    // The page view's hand-over of a pressed label.
    bool HasLabel() const override { return IsDragging(); }
    void SelectLabel(const std::shared_ptr<Performer>& performer, int /*index*/) override
    {
        SetDraggedPerformer(performer);
    }
    const std::shared_ptr<Performer>& GetDraggedPerformer() const { return m_dragged; }

    // Lengthens (shortens, with a negative step) the selection's labels by step field units: one undo step.
    void ChangeLabelLength(float step);
    // A full repaint of the page view, when there is one.
    void RepaintPageView() const;

private:
    // The selection when it holds the dragged performer, else that performer alone.
    std::unique_ptr<PerformerGroup> prv_DraggedGroup() const;

    std::shared_ptr<Performer> m_dragged;
    std::unique_ptr<UAMultipleUndos> m_pendingUndo;
};
