#pragma once
// The new-performers pane: a tree of the catalogue's equipment (category, sub-category, item), an amount, "Add"
// (one bull-pen row of that many performers of the chosen item, one undo step) and the ensemble "Load".

#include "widgets/ToolPanel.h"

class ToolNewPerformer;
class myPropertiesButtonHalf;
class mySpinCtrl;
class wxTreeCtrl;
class wxTreeEvent;

class ToolNPPanel : public ToolPanel {
public:
    explicit ToolNPPanel(wxWindow* mainFrame);
    ~ToolNPPanel() override;

    void SetOwnerTool(ToolNewPerformer* tool) { m_tool = tool; }
    void UpdateToolDisplay() override;

    void PopulatePerformerTypeTree();
    void OnTreeSelectionChanged(wxTreeEvent& event);
    void OnButtonAdd(wxCommandEvent& event);
    void OnButtonEnsembleLoad(wxCommandEvent& event);

    wxTreeCtrl* GetTree() const { return m_tree; }
    mySpinCtrl* GetAmount() const { return m_amount; }
    myPropertiesButtonHalf* GetAddButton() const { return m_add; }
    myPropertiesButtonHalf* GetLoadButton() const { return m_load; }

private:
    ToolNewPerformer* m_tool = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    mySpinCtrl* m_amount = nullptr;
    myPropertiesButtonHalf* m_add = nullptr;
    myPropertiesButtonHalf* m_load = nullptr;
};
