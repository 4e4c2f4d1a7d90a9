#pragma once
// The performer label pane: eight direction buttons and a rotation value, turning the labels off the forms the
// selected performers stand on (one side or alternating), longer and shorter labels, the label font, copying the
// current placement to every subset, whether forms turn their labels on their own, and the label colour.

#include "widgets/ToolPanel.h"

#include <memory>
#include <vector>

class Form;
class Group;
class ToolPerformerLabel;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class myButtonArrow;
class myPropertiesButton;
class myPropertiesButtonHalf;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxSpinEvent;

class ToolPLPanel : public ToolPanel {
public:
    enum { ID_DIRECTION_FIRST = 1000, ID_DIRECTION_LAST = 1007, ID_ROTATION = 1008 };

    explicit ToolPLPanel(wxWindow* mainFrame);
    ~ToolPLPanel() override;

    void SetOwnerTool(ToolPerformerLabel* tool) { m_tool = tool; }
    void UpdateToolDisplay() override;

    // Points every selected label at the current set and subset at the angle, as one undo step.
    void SetLabelRotation(float degrees);
    // The forms of the current subset the group's members stand on, each once, in the order first met.
    std::vector<std::shared_ptr<Form>> FindAttachedForms(const Group& group) const;

    void OnButtonLabelDirection(wxCommandEvent& event);
    void OnSpinRotation(wxSpinEvent& event);
    void OnButtonFollowForm(wxCommandEvent& event);
    void OnRadioSide1(wxCommandEvent& event);
    void OnRadioSide2(wxCommandEvent& event);
    void OnCheckAlternateSides(wxCommandEvent& event);
    void OnButtonLengthPlus(wxCommandEvent& event);
    void OnButtonLengthMinus(wxCommandEvent& event);
    void OnButtonLabelFont(wxCommandEvent& event);
    void OnButtonUpdateAll(wxCommandEvent& event);
    void OnCheckAdjustOnForms(wxCommandEvent& event);
    void OnColourPickerLabel(wxColourPickerEvent& event);

    myButtonArrow* GetDirectionButton(int id) const { return m_arrows[id - ID_DIRECTION_FIRST]; }
    mySpinCtrl* GetRotation() const { return m_rotation; }
    myPropertiesButton* GetFollowForm() const { return m_followForm; }
    mySkinRadioButton* GetSide1() const { return m_side1; }
    mySkinRadioButton* GetSide2() const { return m_side2; }
    mySkinCheckBox* GetAlternateSides() const { return m_alternate; }
    myPropertiesButtonHalf* GetPlus() const { return m_plus; }
    myPropertiesButtonHalf* GetMinus() const { return m_minus; }
    myPropertiesButton* GetLabelFont() const { return m_font; }
    myPropertiesButton* GetUpdateAll() const { return m_updateAll; }
    mySkinCheckBox* GetAdjustOnForms() const { return m_adjust; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }
    bool GetSideFlag() const { return m_side; }
    bool GetAlternateFlag() const { return m_alternateFlag; }

private:
    // Gives each form the selection stands on the flag (side or alternate), then lets it turn the labels of the
    // selected performers on it; one undo step for the selection's labels.
    void prv_AdjustForms(bool alternate);
    void prv_RefreshFrame() const;

    ToolPerformerLabel* m_tool = nullptr;
    bool m_side = true;
    bool m_alternateFlag = false;
    myButtonArrow* m_arrows[8] = {};
    mySpinCtrl* m_rotation = nullptr;
    myPropertiesButton* m_followForm = nullptr;
    mySkinRadioButton* m_side1 = nullptr;
    mySkinRadioButton* m_side2 = nullptr;
    mySkinCheckBox* m_alternate = nullptr;
    myPropertiesButtonHalf* m_plus = nullptr;
    myPropertiesButtonHalf* m_minus = nullptr;
    myPropertiesButton* m_font = nullptr;
    myPropertiesButton* m_updateAll = nullptr;
    mySkinCheckBox* m_adjust = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;

    wxDECLARE_EVENT_TABLE();
};
