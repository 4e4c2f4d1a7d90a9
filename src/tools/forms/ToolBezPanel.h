#pragma once
// The multi-curve form tool's panel: number of dots and interval (paces) with their two locks, the automatic
// control points and the shared form buttons, then the current segment with its kind and the segment edits, then
// the ordering controls. Its "Create New Form" button finishes the curve while points are being set, and unlike
// the other form panels it is disabled with the rest until the curve has two nodes.

#include "tools/forms/ToolFormPanel.h"

class ToolFormBezier;
class mySkinCheckBox;
class mySkinRadioButton;
class wxComboBox;

class ToolBezPanel : public ToolFormPanel {
public:
    enum {
        ID_SEGMENT_LINE = 2,
        ID_SEGMENT_CURVE = 3,
        ID_SEGMENT_LIST = 526,
        ID_DELETE_SEGMENT = 542,
        ID_AUTO_ADJUST = 543,
        ID_SET_TO_ALL_SEGMENTS = 1070,
        ID_FLIP_HORIZONTAL = 3003,
        ID_FLIP_VERTICAL = 3004,
        ID_SPLIT_SEGMENT = 3005
    };

    ToolBezPanel(wxWindow* parent, ToolFormBezier* owner);

    // All three sections, "Create New Form" included.
    void EnableSections(bool enable) override;
    // The radio buttons show the kind of the current segment; an index outside the path changes nothing.
    void UpdateSegmentTypeRadios();
    // A pair of " Line" and " Curve" radio buttons shows a segment kind (2 line, 3 curve); any other changes nothing.
    static void ShowSegmentKind(int kind, mySkinRadioButton& line, mySkinRadioButton& curve);
    // "Finish Setting Points", highlighted, while points are set; otherwise "Create New Form".
    void ShowFinishButton(bool settingPoints);

    int GetCurrentSegment() const { return m_currentSegment; }
    wxComboBox* GetSegmentList() const { return m_segments; }
    mySkinRadioButton* GetLineRadio() const { return m_line; }
    mySkinRadioButton* GetCurveRadio() const { return m_curve; }
    mySkinCheckBox* GetAutoAdjust() const { return m_autoAdjust; }

    void OnCreateNewForm() override;
    void OnNumberOfDots();
    void OnInterval();
    void OnLockDots();
    void OnLockInterval();
    void OnAutoAdjust(bool on);
    void OnSelectSegment(int index);
    void OnSegmentKind(int kind);
    void OnSetToAllSegments();
    void OnSplitSegment();
    void OnDeleteSegment();

private:
    void prv_ShowForm(Form& form) override;
    // A curve is edited from the panel once it has two nodes.
    bool prv_CanEditForm(Form& form) override;
    void prv_ClickCurveLock(int lockId);

    ToolFormBezier* m_curveOwner;
    int m_currentSegment = 0;
    mySpinCtrl* m_dots = nullptr;
    mySpinCtrlFloat* m_interval = nullptr;
    mySkinCheckBox* m_autoAdjust = nullptr;
    wxComboBox* m_segments = nullptr;
    mySkinRadioButton* m_line = nullptr;
    mySkinRadioButton* m_curve = nullptr;
};
