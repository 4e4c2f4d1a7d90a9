#pragma once
// The set properties panel: the current set's label and stepping, the production's starting rehearsal letter,
// the subset's rehearsal mark and its override, halt, the set's counts and tempo, set or subset, the subset's
// two focus groups and notes, and "Delete Set". Counts, tempo and the set/subset change are undo steps; the
// subset's texts and flags are not. "Delete Set" asks the frame after the click is done, since deleting closes
// this panel.

#include "widgets/ToolPanel.h"

class ProductionInfo;
class CrvTextCtrl;
class myPropertiesButton;
class myPropertiesButtonHalf;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class myStaticText;
class wxChoice;
class wxSpinEvent;

class ToolSPPanel : public ToolPanel {
public:
    enum { ID_DELETE_SET = 301, ID_COUNTS = 900, ID_TEMPO = 918 };

    explicit ToolSPPanel(wxWindow* mainFrame);
    ~ToolSPPanel() override;

    void UpdateToolDisplay() override;
    void PopulateFocusChoices();
    void UpdateHaltCheck(int subset);
    void RecordSubsetChange();

    myStaticText* GetSetLabel() const { return m_setLabel; }
    myPropertiesButtonHalf* GetPreviousButton() const { return m_previous; }
    myPropertiesButtonHalf* GetNextButton() const { return m_next; }
    wxChoice* GetLetterChoice() const { return m_letters; }
    mySkinCheckBox* GetRehearsalCheck() const { return m_rehearsal; }
    CrvTextCtrl* GetOverrideText() const { return m_override; }
    mySkinCheckBox* GetHaltCheck() const { return m_halt; }
    mySpinCtrl* GetCountsSpin() const { return m_counts; }
    mySpinCtrl* GetTempoSpin() const { return m_tempo; }
    mySkinRadioButton* GetSetRadio() const { return m_setRadio; }
    mySkinRadioButton* GetSubsetRadio() const { return m_subsetRadio; }
    wxChoice* GetPrimaryChoice() const { return m_primary; }
    wxChoice* GetSecondaryChoice() const { return m_secondary; }
    CrvTextCtrl* GetNotesText() const { return m_notes; }
    myPropertiesButton* GetDeleteButton() const { return m_delete; }

    void OnButtonPreviousSubset(wxCommandEvent& event);
    void OnButtonNextSubset(wxCommandEvent& event);
    void OnChoiceRehearsalLetter(wxCommandEvent& event);
    void OnCheckRehearsalMark(wxCommandEvent& event);
    void OnTextRehearsalOverride(wxCommandEvent& event);
    void OnCheckHalt(wxCommandEvent& event);
    void OnSpinCounts(wxSpinEvent& event);
    void OnSpinTempo(wxSpinEvent& event);
    void OnRadioSet(wxCommandEvent& event);
    void OnRadioSubset(wxCommandEvent& event);
    void OnChoicePrimaryFocus(wxCommandEvent& event);
    void OnChoiceSecondaryFocus(wxCommandEvent& event);
    void OnTextNotes(wxCommandEvent& event);
    void OnButtonDeleteSet(wxCommandEvent& event);

private:
    void prv_Bind(bool bind);

    ProductionInfo* m_show = nullptr;
    int m_segment = 0;
    myStaticText* m_setLabel = nullptr;
    myPropertiesButtonHalf* m_previous = nullptr;
    myPropertiesButtonHalf* m_next = nullptr;
    wxChoice* m_letters = nullptr;
    mySkinCheckBox* m_rehearsal = nullptr;
    CrvTextCtrl* m_override = nullptr;
    mySkinCheckBox* m_halt = nullptr;
    mySpinCtrl* m_counts = nullptr;
    mySpinCtrl* m_tempo = nullptr;
    mySkinRadioButton* m_setRadio = nullptr;
    mySkinRadioButton* m_subsetRadio = nullptr;
    wxChoice* m_primary = nullptr;
    wxChoice* m_secondary = nullptr;
    CrvTextCtrl* m_notes = nullptr;
    myPropertiesButton* m_delete = nullptr;

    wxDECLARE_EVENT_TABLE();
};
