#pragma once
// The performer editor's pane. "Individual" edits the shown performer of the selection (person name, tag) and
// steps through the selection; "All Selected" gives the selection an equipment item and a base uniform (only the
// performers of the shown performer's model), a chair, an ability, a marker style and a marker colour. Only the
// colour is undoable, as one step for the whole selection.

#include "widgets/ToolPanel.h"

#include <memory>

class CrvTextCtrl;
class Performer;
class PerformerGroup;
class ToolPerformerEditor;
class myPropertiesButtonHalf;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxStaticBitmap;
class wxTreeCtrl;
class wxTreeEvent;

class ToolPEPanel : public ToolPanel {
public:
    explicit ToolPEPanel(wxWindow* mainFrame);
    ~ToolPEPanel() override;

    void SetOwnerTool(ToolPerformerEditor* tool) { m_tool = tool; }
    void UpdateToolDisplay() override;

    void PopulateMarkerStyles();
    void PopulateBaseUniforms();
    void PopulatePrimaryEquipmentTree();
    void UpdateChangeButton();

    // The position of the shown performer in the selection; -1 when none is shown.
    int GetDisplayIndex() const { return m_displayIndex; }
    // The shown performer; empty when none.
    std::shared_ptr<Performer> GetShownPerformer() const;

    void OnTextPerformerName(wxCommandEvent& event);
    void OnTextPerformerLabel(wxCommandEvent& event);
    void OnButtonPrevious(wxCommandEvent& event);
    void OnButtonNext(wxCommandEvent& event);
    void OnTreeSelectionChanged(wxTreeEvent& event);
    void OnButtonPrimaryEquipment(wxCommandEvent& event);
    void OnChoiceChair(wxCommandEvent& event);
    void OnChoiceAbility(wxCommandEvent& event);
    void OnChoiceBaseUniform(wxCommandEvent& event);
    void OnChoiceMarkerStyle(wxCommandEvent& event);
    void OnColourPickerMarker(wxColourPickerEvent& event);

    CrvTextCtrl* GetNameField() const { return m_name; }
    CrvTextCtrl* GetLabelField() const { return m_label; }
    myPropertiesButtonHalf* GetPrevious() const { return m_previous; }
    myPropertiesButtonHalf* GetNext() const { return m_next; }
    CrvTextCtrl* GetEquipmentField() const { return m_equipment; }
    wxTreeCtrl* GetTree() const { return m_tree; }
    myPropertiesButtonHalf* GetChange() const { return m_change; }
    wxChoice* GetChair() const { return m_chair; }
    wxChoice* GetAbility() const { return m_ability; }
    wxChoice* GetUniform() const { return m_uniform; }
    wxChoice* GetMarkerStyle() const { return m_marker; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }

private:
    void prv_RefreshFrame() const;
    void prv_ShowMarkerPreview(const Performer* shown);

    ToolPerformerEditor* m_tool = nullptr;
    int m_displayIndex = -1;
    CrvTextCtrl* m_name = nullptr;
    CrvTextCtrl* m_label = nullptr;
    myPropertiesButtonHalf* m_previous = nullptr;
    myPropertiesButtonHalf* m_next = nullptr;
    CrvTextCtrl* m_equipment = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    myPropertiesButtonHalf* m_change = nullptr;
    wxChoice* m_chair = nullptr;
    wxChoice* m_ability = nullptr;
    wxChoice* m_uniform = nullptr;
    wxChoice* m_marker = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
    wxStaticBitmap* m_markerPreview = nullptr;
};
