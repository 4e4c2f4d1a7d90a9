#pragma once
// The props editor as a tool: it shows props while it is open, draws the selected props itself with their
// outlines, and in combined-edit mode lets the user pick a part of the current combined prop in the field view,
// drag it to a new place and turn it with a rotate handle.

#include "forms/WidgetRotate.h"
#include "tools/equipment/PropCombineRules.h"
#include "tools/framework/Tool.h"

#include <string>

class Performer;
class ToolPrPanel;

class ToolProps : public Tool {
public:
    ToolProps();
    ~ToolProps() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    void Draw(int renderMode) override;
    bool OnLeftDown(VECTOR3& point) override;
    void OnMouseMotion(VECTOR3 point) override;
    void SetSelection(int count, const unsigned* names) override;
    bool IsBusy() override;
    void UpdateToolDisplay() override;

    // Combined-edit mode belongs to the panel; the tool takes field presses only while it is on.
    void SetCombinedEdit(bool on) { SetTakesFieldClicks(on); }
    // Puts the rotate handle on the highlighted part: its turn and its offset in the combined prop.
    void UpdateRotateWidget();
    bool HasHandleHit() const { return GetPickedNames().size() > 2; }
    bool IsCurrentProp(const std::string& performerName) const;
    ToolPrPanel* GetPrPanel() const { return m_panel; }
    const WidgetRotate& GetRotateHandle() const { return m_rotate; }

    // Where a prop performer stands now and which way it faces (its current upper-body angle).
    static crv::misc::PropPlacement PlacementOf(const Performer& performer);

private:
    void prv_DrawMember(int index, int renderMode);

    ToolPrPanel* m_panel = nullptr;
    WidgetRotate m_rotate { 0.0 };
};
