#pragma once
// "Record Set Locations": ties the sets to the music. While the music plays each space bar press records the music
// position as the start of the next set; recorded flags can be dragged on the dialog's own strip (undone with its
// private Ctrl-Z / Ctrl-Y), and "Move" puts the first set at the start of the music. Edits go straight into the
// timeline's set times; the drill's undo list gets one step for the whole session when the dialog closes.

#include "undo/UndoSingleton.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <memory>
#include <vector>

class PanelTimeline;
class UASetTiming;
class mySkinCheckBox;
namespace crv {
class TimelineModel;
}

class DialogSyncMusic : public wxDialog {
public:
    static constexpr int kStripHeight = 72;

    DialogSyncMusic(PanelTimeline* pane, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
        long style, const wxString& name);
    ~DialogSyncMusic() override;

    // The handlers, public so the main window's tests can drive them as the toolkit would.
    void OnPlay(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnMoveFirstSet(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    // A drag of set flag `set` (from 1) to strip pixel x, as a press, motions and a release would make it.
    void DragSetFlag(int set, int x);

    UndoSingleton& GetPrivateUndo() { return m_undo; }
    const std::vector<int>& GetSetPositions() const { return m_setPositions; }
    void SetLockSets(bool on);
    void SetAlignFollowing(bool on);
    // Records the session's drill undo step (when anything changed); closing does it too, once.
    void FinishSession();

private:
    crv::TimelineModel& prv_Model() const;
    int prv_MusicPos() const;
    void prv_SeekTo(int ms);
    void prv_RecordFlagUndo();
    // A press: focus, mouse capture, press point.
    void prv_Press(wxMouseEvent& event, const char* log);
    // Set `set`'s flag (at flagX) is taken by the press: its drag undo goes on the dialog's history.
    void prv_Grab(int set, int flagX);
    void prv_Recompute();
    void prv_RedrawStrip();
    void prv_ErasePassed();
    void prv_AutoScroll();
    int prv_TimeAt(int x, int scroll) const;
    void prv_MoveGrabbed(int x, int y);
    void prv_Paint(wxDC& dc);

    void OnClose(wxCloseEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void LeftMouseDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void RightMouseDown(wxMouseEvent& event);
    void OnRelease(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnAlignFollowing(wxCommandEvent& event);
    void OnLockSets(wxCommandEvent& event);
    void prv_ReleaseMouse();

    PanelTimeline* m_pane;
    // Drawn once from the timeline strip's row and fade images.
    std::unique_ptr<wxBitmap> m_stripBackground;
    std::unique_ptr<wxBitmap> m_fadeStrip;
    double m_zoom = 0.5;
    wxPoint m_pressPoint { 0, 0 };
    wxPoint m_mousePoint { 0, 0 };
    int m_scrollOffset = 25;
    int m_grabScroll = 0;
    int m_grabOffset = 0;
    wxRect m_markerRect { 40, 0, 10, 8 };
    mySkinCheckBox* m_lockSetsBox = nullptr;
    mySkinCheckBox* m_alignFollowingBox = nullptr;
    int m_grabbedSetTime = 0;
    // Recording overwrites passed times from here on. Starts at the music's position (the music may already play
    // when the dialog opens), so nothing before it is taken for passed.
    int m_recordStart = 0;
    // The music position while the music is stopped (set by Stop and by scrubbing).
    int m_restMs = 0;
    std::vector<int> m_setPositions;
    int m_grabbedSet = 0;
    wxRect m_stripRect;
    bool m_lockSets = false;
    bool m_alignFollowing = false;
    UndoSingleton m_undo;
    // The timing as the dialog found it: the drill's one undo step for the session.
    std::unique_ptr<UASetTiming> m_sessionUndo;
};
