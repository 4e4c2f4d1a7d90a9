#pragma once
// The block form tool's panel: the two intervals (paces), the line alignment, "Window" and the starting corner,
// the shared form buttons; the outline's segments; the order of the dots. Every control has an id of its own.

#include "tools/forms/BlockFormRules.h"
#include "tools/forms/ToolFormPanel.h"

class FormBlock;
class ToolFormBlock;
class mySkinCheckBox;
class mySkinRadioButton;
class wxComboBox;

class ToolFBPanel : public ToolFormPanel {
public:
    enum {
        ID_FIRST_INTERVAL = ID_INTERVAL,
        ID_SECOND_INTERVAL = 17,
        ID_ALIGN_ROWS = 4,
        ID_ALIGN_COLUMNS = 8,
        ID_WINDOW = 24,
        ID_START_LEFT = 16,
        ID_START_RIGHT = 32,
        ID_START_TOP = 64,
        ID_START_BOTTOM = 128,
        ID_FLIP_HORIZONTAL = 3003,
        ID_FLIP_VERTICAL = 3004,
        ID_SEGMENT_LIST = 526,
        ID_SPLIT_SEGMENT = 3005,
        ID_DELETE_SEGMENT = 542,
        ID_ZIG_ZAG = 23,
        ID_WEAVE = 22
    };

    ToolFBPanel(wxWindow* parent, ToolFormBlock* owner);

    // While the tool waits for its creating press, or drags the block out, only "Create New Form" responds.
    void UpdateToolDisplay() override;
    // Shows the block's fill in the radio buttons and the "Window" box.
    void UpdateOptionControls();
    int GetCurrentSegment() const { return m_currentSegment; }

    void OnInterval();
    void OnFill(crv::misc::BlockFill choice);
    void OnSelectSegment(int segment);
    void OnSplitSegment();
    void OnDeleteSegment();

private:
    void prv_ShowForm(Form& form) override;
    ToolFormBlock* prv_Owner() const;
    mySkinRadioButton* prv_AddRadio(
        wxBoxSizer* section, int id, const wxString& label, bool first, crv::misc::BlockFill choice);

    int m_currentSegment = 0;
    myStaticText* m_dotsLabel = nullptr;
    mySpinCtrlFloat* m_firstInterval = nullptr;
    mySpinCtrlFloat* m_secondInterval = nullptr;
    mySkinRadioButton* m_rows = nullptr;
    mySkinRadioButton* m_columns = nullptr;
    mySkinCheckBox* m_window = nullptr;
    mySkinRadioButton* m_left = nullptr;
    mySkinRadioButton* m_right = nullptr;
    mySkinRadioButton* m_top = nullptr;
    mySkinRadioButton* m_bottom = nullptr;
    mySkinRadioButton* m_zigZag = nullptr;
    mySkinRadioButton* m_weave = nullptr;
    wxComboBox* m_segments = nullptr;
};
