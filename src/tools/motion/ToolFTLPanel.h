#pragma once
// The follow-the-leader tool's panel: "Global Properties" (reverse the line, automatic control points, finish
// setting points then accept, cancel) and "Segment Properties" (the current route segment, its kind, and
// splitting or deleting it). Every change of the route is applied to the performers at once, except a split,
// which only adds a node.

#include "tools/motion/PathSegmentSection.h"
#include "widgets/ToolPanel.h"

#include <memory>

class ToolFollowLeader;
class myPropertiesButton;
class mySkinCheckBox;

class ToolFTLPanel : public ToolPanel {
public:
    enum {
        ID_LINE = PathSegmentSection::ID_LINE,
        ID_CURVE = PathSegmentSection::ID_CURVE,
        ID_CANCEL = 16,
        ID_SEGMENT = PathSegmentSection::ID_SEGMENT,
        ID_REVERSE_START = 534,
        ID_DELETE_SEGMENT = PathSegmentSection::ID_DELETE_SEGMENT,
        ID_AUTO_ADJUST = PathSegmentSection::ID_AUTO_ADJUST,
        ID_SET_TO_ALL = PathSegmentSection::ID_SET_TO_ALL,
        ID_FINISH = 1072,
        ID_SPLIT_SEGMENT = PathSegmentSection::ID_SPLIT_SEGMENT
    };

    explicit ToolFTLPanel(wxWindow* mainFrame);
    ~ToolFTLPanel() override;

    void SetOwnerTool(ToolFollowLeader* tool) { m_tool = tool; }
    void UpdateToolDisplay() override;
    void UpdateSegmentTypeRadios();

    int GetCurrentSegment() const { return m_currentSegment; }
    myPropertiesButton* GetFinishButton() const { return m_finish; }
    wxComboBox* GetSegmentBox() const { return m_segmentSection->GetSegmentBox(); }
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
    // Applies the route to the performers and redraws.
    void prv_ApplyAndRedraw();

    ToolFollowLeader* m_tool = nullptr;
    int m_currentSegment = 0;
    std::unique_ptr<PathSegmentSection> m_segmentSection;
    mySkinCheckBox* m_autoAdjust = nullptr;
    myPropertiesButton* m_reverse = nullptr;
    myPropertiesButton* m_finish = nullptr;
    myPropertiesButton* m_cancel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
