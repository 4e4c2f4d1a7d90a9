#pragma once
// The follow-the-leader tool's panel: "Global Properties" (reverse the line, automatic control points, finish
// setting points then accept, cancel) and "Segment Properties" (the current route segment, its kind, and
// splitting or deleting it). Every change of the route is applied to the performers at once, except a split,
// which only adds a node.

#include "widgets/ToolPanel.h"

class ToolFollowLeader;
class myPropertiesButton;
class mySkinCheckBox;
class mySkinRadioButton;
class wxBoxSizer;
class wxComboBox;

class ToolFTLPanel : public ToolPanel {
public:
    enum {
        ID_LINE = 2,
        ID_CURVE = 3,
        ID_CANCEL = 16,
        ID_SEGMENT = 526,
        ID_REVERSE_START = 534,
        ID_DELETE_SEGMENT = 542,
        ID_AUTO_ADJUST = 543,
        ID_SET_TO_ALL = 1070,
        ID_FINISH = 1072,
        ID_SPLIT_SEGMENT = 3005
    };

    explicit ToolFTLPanel(wxWindow* mainFrame);

    void SetOwnerTool(ToolFollowLeader* tool) { m_tool = tool; }
    void UpdateToolDisplay() override;
    void UpdateSegmentTypeRadios();

    int GetCurrentSegment() const { return m_currentSegment; }
    myPropertiesButton* GetFinishButton() const { return m_finish; }
    wxComboBox* GetSegmentBox() const { return m_segments; }
    mySkinCheckBox* GetAutoAdjust() const { return m_autoAdjust; }
    bool IsLineChosen() const;
    bool IsCurveChosen() const;

    void OnReverseStart(wxCommandEvent& event);
    void OnAutoAdjust(wxCommandEvent& event);
    void OnFinish(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnSegment(wxCommandEvent& event);
    void OnSegmentType(wxCommandEvent& event);
    void OnSetToAll(wxCommandEvent& event);
    void OnSplitSegment(wxCommandEvent& event);
    void OnDeleteSegment(wxCommandEvent& event);

private:
    wxBoxSizer* prv_CreateSegmentSection();
    // Applies the route to the performers and redraws.
    void prv_ApplyAndRedraw();

    ToolFollowLeader* m_tool = nullptr;
    int m_currentSegment = 0;
    mySkinRadioButton* m_curve = nullptr;
    mySkinRadioButton* m_line = nullptr;
    wxComboBox* m_segments = nullptr;
    mySkinCheckBox* m_autoAdjust = nullptr;
    myPropertiesButton* m_reverse = nullptr;
    myPropertiesButton* m_finish = nullptr;
    myPropertiesButton* m_cancel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
