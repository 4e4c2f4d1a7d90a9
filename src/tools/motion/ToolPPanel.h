#pragma once
// The paths tool's panel: "Global Properties" (the edited performer and the path's set and subset, stepped with
// the arrows), "Segment Properties" (the current segment, its kind, automatic control points, split and delete)
// and "Smooth Paths" over the timeline's range. The edited path is shown in the edit state while it is current.
// Every edit of the path is one undo step, recorded before the change.

#include "tools/motion/PathSegmentSection.h"
#include "widgets/ToolPanel.h"

#include <memory>

class Bezier;
class Performer;
class PlugSetDisplay;
class myPropertiesButton;
class myPropertiesButtonHalf;
class myStaticText;

class ToolPPanel : public ToolPanel {
public:
    enum {
        ID_LINE = PathSegmentSection::ID_LINE,
        ID_CURVE = PathSegmentSection::ID_CURVE,
        ID_PERFORMER = 310,
        ID_SEGMENT = PathSegmentSection::ID_SEGMENT,
        ID_DELETE_SEGMENT = PathSegmentSection::ID_DELETE_SEGMENT,
        ID_AUTO_ADJUST = PathSegmentSection::ID_AUTO_ADJUST,
        ID_NEXT_SUBSET = 1013,
        ID_PREVIOUS_SUBSET = 1014,
        ID_SET_TO_ALL = PathSegmentSection::ID_SET_TO_ALL,
        ID_SET_LABEL = 1203,
        ID_SPLIT_SEGMENT = PathSegmentSection::ID_SPLIT_SEGMENT,
        ID_SMOOTH = 5100
    };

    explicit ToolPPanel(wxWindow* mainFrame);
    ~ToolPPanel() override;

    void UpdateToolDisplay() override;
    void UpdateCurrentPath();
    void UpdateSegmentTypeRadios();
    void CreatChangePathUndo();

    void SetPerformer(const std::shared_ptr<Performer>& performer) { m_performer = performer; }
    void SetSetAndSubset(int set, int subset);
    const std::shared_ptr<Performer>& GetPerformer() const { return m_performer; }
    const std::shared_ptr<Bezier>& GetCurrentPath() const { return m_path; }
    int GetSet() const { return m_set; }
    int GetSubset() const { return m_subset; }
    int GetCurrentSegment() const { return m_currentSegment; }
    wxComboBox* GetSegmentBox() const { return m_segmentSection->GetSegmentBox(); }
    mySkinRadioButton* GetLineRadio() const { return m_segmentSection->GetLineRadio(); }
    mySkinRadioButton* GetCurveRadio() const { return m_segmentSection->GetCurveRadio(); }
    mySkinCheckBox* GetAutoAdjust() const { return m_segmentSection->GetAutoAdjust(); }
    myStaticText* GetPerformerText() const { return m_performerText; }
    myStaticText* GetSetText() const { return m_setText; }
    PlugSetDisplay* GetSetDisplay() const { return m_display.get(); }
    // "Set: n" and, after the first subset, " Subset: " and its letter (halts counted like any subset).
    static wxString PathSetLabel(int set, int subset);

    void OnButtonPreviousSubset(wxCommandEvent& event);
    void OnButtonNextSubset(wxCommandEvent& event);
    void OnComboSegment(wxCommandEvent& event);
    void OnRadioLine(wxCommandEvent& event);
    void OnRadioCurve(wxCommandEvent& event);
    void OnCheckAutoAdjust(wxCommandEvent& event);
    void OnButtonSetToAllSegments(wxCommandEvent& event);
    void OnButtonSplitSegment(wxCommandEvent& event);
    void OnButtonDeleteSegment(wxCommandEvent& event);
    void OnButtonSmoothPaths(wxCommandEvent& event);

private:
    // The Bezier path the performer walks in the panel's set and subset; empty for another kind of path.
    std::shared_ptr<Bezier> prv_PathInEffect() const;
    void prv_StepTo(int set, int subset);
    void prv_SetSegmentKind(int kind);
    void prv_AfterEdit();

    std::shared_ptr<Performer> m_performer;
    std::shared_ptr<Bezier> m_path;
    int m_set = 1;
    int m_subset = 0;
    int m_currentSegment = 0;
    std::unique_ptr<PlugSetDisplay> m_display;
    myStaticText* m_performerText = nullptr;
    myStaticText* m_setText = nullptr;
    std::unique_ptr<PathSegmentSection> m_segmentSection;
    myPropertiesButton* m_smooth = nullptr;

    wxDECLARE_EVENT_TABLE();
};
