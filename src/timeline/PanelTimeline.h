#pragma once
// The timeline pane at the foot of the main window. It shows the program's time model (crv::TimelineModel, which
// the drill files and the undo actions reach without a window) on its strip: it is the model's view, draws the
// strip's layers from the model, keeps the count-event rows (tallies, selection, dragged copies) and turns the
// strip's finished drags into undo steps. The control bars, the music player and the metronome attach here.

#include "timeline/TimelineView.h"
#include "widgets/ToolPanel.h"

#include <memory>
#include <vector>

class CountRange;
class DrillFrame;
class PerformanceEventRect;
class PerformerFocus;
class PerformanceEventTallies;
class Timeline;
class UndoAction;
class myToggleButton;
class myToggleButton2State;
class wxBitmap;
class wxBitmapButton;
class wxBoxSizer;
class wxDC;
class wxSizer;
class wxSkinSlider;

namespace crv {
class TimelineModel;
}

class PanelTimeline : public ToolPanel, public crv::TimelineView {
public:
    // The strip's height: the time row, the subset row and eight count-event rows.
    static constexpr int kPaneHeight = 220;
    // The tool a double click on a flag opens: the set properties.
    static constexpr int kSetPropertiesTool = 804;

    // The ids of the bars' own toggles, which run no menu command.
    static constexpr int kEventEditorId = 1201;
    static constexpr int kSnapId = 1205;
    static constexpr int kPrimaryFocusId = 1210;
    static constexpr int kSecondaryFocusId = 1211;
    static constexpr int kMetronomeId = 1212;
    static constexpr int kAdjustFollowingId = 1222;
    static constexpr int kLockId = 1223;

    explicit PanelTimeline(DrillFrame* parent);
    ~PanelTimeline() override;

    // The program's pane; null when there is none.
    static PanelTimeline* GetCurrent();
    // Makes the pane the frame's timeline slot, and lets the field view's focus markers ask the timeline which
    // focus rows are shown (start-up and the tests call it).
    static void Register();

    Timeline* GetStrip() const { return m_strip; }
    crv::TimelineModel& GetModel() const;
    PerformanceEventTallies& GetTallies() const { return *m_tallies; }

    // "Adjust all Following Sets": a set flag drag moves the later sets along instead of keeping their times.
    // The bar's toggle holds it.
    bool IsAdjustFollowing() const;
    void SetAdjustFollowing(bool on);
    // The music's length in ms as the player reports it; the music bar runs from the music start over it.
    void SetMusicLengthMs(long long ms) { m_musicLengthMs = ms; }
    long long GetMusicLengthMs() const { return m_musicLengthMs; }

    // --- Drags the strip starts and finishes ---
    // A range-end drag starts (mode 1215 to 1218): both ranges as they are become the drag's undo step.
    void BeginRangeDrag(int mode);
    // The left release: finishes the drag of the current mode, records its undo step, drag mode back to none.
    void FinishDrag();
    void OpenSetProperties();
    // Sync Music: the modal "Record Set Locations" dialog, only while music is loaded.
    void ShowSyncMusicDialog();

    // --- Count-event rows ---
    PerformanceEventRect* FindEventRectAt(const wxPoint& point) const;
    bool IsEventSelected(const PerformanceEventRect* rect) const;
    void SelectEvent(PerformanceEventRect* rect);
    void DeselectEvent(PerformanceEventRect* rect);
    // Ctrl-click: an unselected flag joins the selection, a selected one leaves it.
    void ToggleEventSelection(PerformanceEventRect* rect);
    // The flags whose top-left corner lies inside the band and that are not selected yet; each is selected.
    std::vector<PerformanceEventRect*> SelectEventsInBand(const wxRect& band);
    // A band's flag joins the lasting selection on the release.
    void AdoptSelectedEvent(PerformanceEventRect* rect);
    void ClearSelectedEvents();
    void StartEventDrag(int x);
    void MoveDraggedEvents(int x);
    // The performers of the selected flags become the selection.
    void SelectMarkedPerformers();
    // Deletes every selected count event as one undo step.
    void DeleteSelectedEvents();
    // Rebuilds every set's tallies now when a rebuild is pending.
    void RecalculateAllTallies();

    // --- Drawing: the strip's paint calls DrawLayers, which draws these in this order ---
    void DrawLayers(wxDC& dc, const wxBitmap* fadeStrip);
    void DrawMusicBar(wxDC& dc, const wxBitmap* fadeStrip);
    void DrawSets(wxDC& dc);
    void DrawSetFlag(wxDC& dc, int set, int subset, int x, bool greyed);
    void DrawPlaybackRangeMarkers(wxDC& dc);
    void DrawCountRangeMarkers(wxDC& dc);
    void DrawTimeRuler(wxDC& dc);
    void DrawCountTicks(wxDC& dc);
    void DrawPositionMarker(wxDC& dc);
    void DrawCountEvents(wxDC& dc);

    // --- crv::TimelineView ---
    int GetStripWidth() const override;
    int GetPaneWidth() const override;
    bool IsPanning() const override;
    void RefreshStrip(bool erase) override;
    void RefreshTimeBand() override;
    void RefreshPane(bool erase) override;
    void LayoutChanged() override;
    void TalliesPending() override;
    void ModelReset() override;
    void TogglesChanged() override;
    void OnPlaybackStarted() override;
    void OnPlaybackStopped() override;
    void SetSpeedToggles(int which) override;
    bool LoadMusic(const wxString& path) override;

    // --- Control bars ---
    // The controls the playback hooks disable while the drill plays, in this order: Go To Start, Go To End,
    // Next Set, Previous Set, Tortoise, Hare, Adjust following, Snap, Lock, Add, Create Subset, Prepend, Delete.
    void EnableControls(bool enable);
    // The focus pop-up for the subset whose focus record the strip's press carried (id 1208 or 1209).
    void OpenFocusPopup(int id, PerformerFocus* focus);
    // The pop-up's choice: the name becomes the subset's primary or secondary focus, as one undo step. False when
    // the name is already that focus (nothing recorded).
    bool ChooseFocus(int id, const wxString& name);
    wxWindow* GetFocusPopup() const { return m_focusPopup; }

private:
    wxSizer* prv_CreatePlaybackBar();
    wxSizer* prv_CreateEventToolsBar();
    void prv_CreateLayout();
    myToggleButton* prv_CreateSkinnedToggle(int id, const wxString& tooltip, const wxString& basePath);
    wxBitmapButton* prv_CreateBitmapButton(
        int id, const wxString& tooltip, const wxString& normal, const wxString& pressed, const wxString& hover);
    // After a click on a toggle: the keyboard goes back to the frame, whose accelerators (space) must keep working.
    void prv_ReturnFocus(wxCommandEvent& event);
    void prv_OnToggleSpeed(wxCommandEvent& event);
    void prv_OnToggleLoop(wxCommandEvent& event);
    void prv_OnToggleAdjustFollowing(wxCommandEvent& event);
    void prv_OnToggleSnap(wxCommandEvent& event);
    void prv_OnToggleLock(wxCommandEvent& event);
    void prv_OnToggleFocusShown(wxCommandEvent& event);
    void prv_OnToggleMetronome(wxCommandEvent& event);
    void prv_OnExpandEventEditor(wxCommandEvent& event);
    void prv_OnPlayToggle(wxCommandEvent& event);
    void prv_OnFocusButton(wxCommandEvent& event);
    void prv_OnListBoxFocus(wxCommandEvent& event);
    void prv_OnVolume(wxCommandEvent& event);
    void prv_OnUpdateWhilePlaying(wxUpdateUIEvent& event);
    void prv_OnIdle(wxIdleEvent& event);
    void prv_OnSize(wxSizeEvent& event);
    void prv_DropDraggedEvents();

    Timeline* m_strip = nullptr;
    wxBoxSizer* m_rightColumn = nullptr;
    wxBitmapButton* m_goToStart = nullptr;
    wxBitmapButton* m_goToEnd = nullptr;
    wxBitmapButton* m_nextSet = nullptr;
    wxBitmapButton* m_previousSet = nullptr;
    myToggleButton2State* m_eventEditorToggle = nullptr;
    myToggleButton2State* m_playToggle = nullptr;
    myToggleButton* m_tortoiseToggle = nullptr;
    myToggleButton* m_hareToggle = nullptr;
    myToggleButton* m_adjustFollowingToggle = nullptr;
    myToggleButton* m_loopToggle = nullptr;
    myToggleButton* m_snapToggle = nullptr;
    myToggleButton* m_lockToggle = nullptr;
    myToggleButton* m_metronomeToggle = nullptr;
    myToggleButton* m_primaryToggle = nullptr;
    myToggleButton* m_secondaryToggle = nullptr;
    wxBitmapButton* m_addSet = nullptr;
    wxBitmapButton* m_createSubset = nullptr;
    wxBitmapButton* m_prependSet = nullptr;
    wxBitmapButton* m_deleteSet = nullptr;
    wxSkinSlider* m_volume = nullptr;
    // The open focus pop-up and the subset it edits (found again by place, so a rebuilt drill cannot dangle).
    wxWindow* m_focusPopup = nullptr;
    int m_focusSet = 0;
    int m_focusSubset = 0;
    std::unique_ptr<PerformanceEventTallies> m_tallies;
    long long m_musicLengthMs = 0;
    std::unique_ptr<UndoAction> m_rangeUndo;
    // The dragged flags have been over another count since the press.
    bool m_eventsDragged = false;
};
