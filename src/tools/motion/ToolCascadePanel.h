#pragma once
// The cascade tool's panel: the current subset and selection, the departure and arrival settings, and the buttons
// that write or clear the cascade. It keeps the timeline's count range, its two first-count spins and the tool's
// parameters in step: while it is open the range reads from the first departure count to the first arrival count.

#include "widgets/ToolPanel.h"

#include <array>

class CountPosition;
class CountRange;
class Group;
class ToolCascade;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class myPropertiesButton;
class myPropertiesButtonHalf;
class myStaticText;
class wxCommandEvent;
class wxSpinEvent;

class ToolCascadePanel : public ToolPanel {
public:
    explicit ToolCascadePanel(wxWindow* parent);
    ~ToolCascadePanel() override;

    void SetOwnerTool(ToolCascade* tool) { m_tool = tool; }
    void UpdateToolDisplay() override;
    // True as soon as one member holds in that subset.
    static bool SelectionHasHolds(const Group& group, int set, int subset);
    void ShowToolParameters();

    void OnButtonPrevSubset(wxCommandEvent& event);
    void OnButtonNextSubset(wxCommandEvent& event);
    void OnButtonClearCascade(wxCommandEvent& event);
    void OnButtonCreateCascade(wxCommandEvent& event);
    void OnCheckCascadeDeparture(wxCommandEvent& event);
    void OnCheckCascadeArrival(wxCommandEvent& event);
    void OnRadioDepartureOrder(wxCommandEvent& event);
    void OnRadioArrivalOrder(wxCommandEvent& event);
    void OnSpinDepartureInterval(wxSpinEvent& event);
    void OnSpinFirstDepartureCount(wxSpinEvent& event);
    void OnSpinDepartureGroupSize(wxSpinEvent& event);
    void OnSpinDepartureGroupCount(wxSpinEvent& event);
    void OnSpinArrivalInterval(wxSpinEvent& event);
    void OnSpinFirstArrivalCount(wxSpinEvent& event);
    void OnSpinArrivalGroupSize(wxSpinEvent& event);
    void OnSpinArrivalGroupCount(wxSpinEvent& event);

    // The controls, for the tests that work the panel as the designer does.
    mySpinCtrl* GetSpin(int id) const;
    myPropertiesButtonHalf* GetPrevButton() const { return m_prev; }
    myPropertiesButtonHalf* GetNextButton() const { return m_next; }
    myPropertiesButton* GetClearButton() const { return m_clear; }
    myPropertiesButton* GetCreateButton() const { return m_create; }
    mySkinCheckBox* GetDepartureCheck() const { return m_departure; }
    mySkinCheckBox* GetArrivalCheck() const { return m_arrival; }
    mySkinRadioButton* GetRadio(int id) const;
    // 0 starting set, 1 ending set, 2 selected performers, 3 total count structure.
    myStaticText* GetValueText(int index) const { return m_values[index]; }

private:
    static CountRange& prv_Range();
    void prv_Bind(bool bind);
    // A spin's new value moved one end of the range (then normalised) and became a first count.
    void prv_MoveRangeEnd(bool start, int value);
    void prv_ChangePaths(bool create);
    void prv_ToSubset(int set, int subset);

    ToolCascade* m_tool = nullptr;
    std::array<myStaticText*, 4> m_values {};
    myPropertiesButtonHalf* m_prev = nullptr;
    myPropertiesButtonHalf* m_next = nullptr;
    myPropertiesButton* m_clear = nullptr;
    myPropertiesButton* m_create = nullptr;
    mySkinCheckBox* m_departure = nullptr;
    mySkinCheckBox* m_arrival = nullptr;
    // Indexed by id - 1120.
    std::array<mySpinCtrl*, 8> m_spins {};
    // Indexed by id - 1110.
    std::array<mySkinRadioButton*, 10> m_radios {};

    wxDECLARE_EVENT_TABLE();
};
