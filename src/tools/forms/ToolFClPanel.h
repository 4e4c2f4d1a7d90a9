#pragma once
// The clone form tool's panel: the number of dots, the number of copies, their shift in paces and their turn, the
// button that ends point setting or starts a new form, "Delete Form"; the control point choice with "Add New Dots"
// and "Delete Dot"; then the ordering controls. Each value change of a finished clone is one undo step.

#include "tools/forms/ToolFormPanel.h"

class ToolFormClone;
class wxChoice;

class ToolFClPanel : public ToolFormPanel {
public:
    enum {
        ID_OFFSET_X = 3011,
        ID_OFFSET_Y = 3012,
        ID_ROTATION = 3013,
        ID_NUMBER_OF_CLONES = 3014,
        ID_CURRENT_DOT = 3015,
        ID_ADD_NEW_DOTS = 3016,
        ID_DELETE_DOT = 3017
    };

    ToolFClPanel(wxWindow* parent, ToolFormClone* owner);

    // The finish button while points are set ("Finish Setting Points") or not ("Create New Form"); with
    // changeLook it is highlighted exactly while points are set, otherwise its look stays.
    void ShowSettingPoints(bool settingPoints, bool changeLook);
    int GetCurrentDot() const { return m_currentDot; }
    wxString GetDotsText() const;

    void OnNumberOfClones();
    void OnOffset(int axis);
    void OnRotation();
    void OnFinish();
    void OnCurrentDot();
    void OnAddNewDots();
    void OnDeleteDot();

private:
    void prv_ShowForm(Form& form) override;
    mySpinCtrl* prv_AddOffsetRow(wxBoxSizer* section, const wxString& label, int id, int axis);

    ToolFormClone* m_tool;
    myStaticText* m_dots = nullptr;
    mySpinCtrl* m_clones = nullptr;
    mySpinCtrl* m_offsets[2] = { nullptr, nullptr };
    mySpinCtrlFloat* m_rotation = nullptr;
    myPropertiesButton* m_finish = nullptr;
    wxChoice* m_choice = nullptr;
    int m_currentDot = 0;
};
