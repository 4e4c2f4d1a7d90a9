#pragma once
// The timeline pane's drawing and input strip: paints the rows and the pane's drawing layers double-buffered, and
// turns presses, drags, the wheel and keys into moves of the current moment, flag and range drags, count-event
// selection and drags, zoom and panning. Every timing value lives in the pane; the strip keeps only its bitmaps,
// its rubber band, its drag anchors and its position pop-up.

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

class PanelTimeline;
namespace crv {
class TimelineModel;
}
class PerformanceEventRect;
class wxMenu;
class wxPopupWindow;
class wxStaticText;

class Timeline : public wxPanel {
public:
    static constexpr int kPopupTimerId = 0;
    static constexpr int kPopupMs = 500;
    // The strip's vertical zones.
    static constexpr int kSubsetRowTop = 36;
    static constexpr int kSecondaryFocusTop = 54;
    static constexpr int kEventRowsTop = 72;

    explicit Timeline(PanelTimeline* pane);
    ~Timeline() override;

    // Multiplies the pane's zoom by 1 + steps x 0.05 (twice that with Ctrl alone) and keeps the time under anchorX.
    void Zoom(int steps, int anchorX);
    void ZoomStep(int steps);
    void ShowPositionPopup();
    void ClearBandSelection();

    bool IsBandActive() const { return m_bandActive; }
    bool IsRecalcPending() const { return m_recalcPending; }
    void SetRecalcPending(bool pending) { m_recalcPending = pending; }
    const std::vector<PerformanceEventRect*>& GetBandSelection() const { return m_bandSelection; }
    wxPopupWindow* GetPopup() const { return m_popup; }
    bool IsPopupShown() const;
    wxMenu* GetContextMenu() const { return m_contextMenu.get(); }
    int GetGrabbedSet() const { return m_grabbedSet; }
    // Paints the strip's whole picture into the buffer (what the window shows).
    void PaintTo(wxBitmap& buffer);

    // The strip's rows (time row, then dark and light rows with their separator lines) and its music fade, drawn
    // from the row images; the music synchronisation dialog draws its strip from the same pictures.
    std::unique_ptr<wxBitmap> MakeBackground(int width, int height) const;
    std::unique_ptr<wxBitmap> MakeFadeStrip(int width) const;

    // The context-menu commands, reachable for the program's own callers.
    void SelectPerformersOfEvents();
    void DeleteSelectedEvents();

private:
    void OnEraseBackground(wxEraseEvent&) { }
    void LeftMouseDown(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void RightMouseDown(wxMouseEvent& event);
    void MiddleMouseDown(wxMouseEvent& event);
    void OnReleaseButton(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void prv_MakeStripsFor(const wxSize& size);
    void OnKeyDown(wxKeyEvent& event);
    void OnPopupTimer(wxTimerEvent& event);

    crv::TimelineModel& M() const;
    bool prv_ClosestCount(int x, int& set, int& subset, int& count) const;
    int prv_SubsetX(int index) const;
    void prv_DrawSelectionBand(wxDC& dc) const;
    void prv_ReleaseMouse();
    void prv_PressOtherButton(const wxMouseEvent& event, const char* handler);
    void prv_PressTimeRow(const wxPoint& point);
    bool prv_GrabFlag(const wxPoint& point);
    bool prv_GrabRangeMarker(const wxPoint& point);
    void prv_PressSubsetRow(const wxPoint& point);
    void prv_PressEventRows(const wxMouseEvent& event);
    void prv_MoveToClosestCount(int x);
    void prv_MoveSetFlag(const wxPoint& point);
    void prv_MoveSetFlagWithMusic(int x, int dx);
    void prv_MoveSetFlagByCounts(int x);
    void prv_MoveSetFlagByTempo(int x, int dx);
    void prv_DragSubset(int mouseX);
    void prv_DragRangeEnd(int x);
    void prv_DragBand();
    void prv_DeleteSelectedEvents();
    bool prv_FindEventRectAt(int x, int y, PerformanceEventRect*& rect) const;
    // The flag (running subset index) whose hit rectangle holds the point; -1 when none.
    int prv_FlagAt(const wxPoint& point, bool setFlagsAtSetPositions) const;

    PanelTimeline* m_pane;
    bool m_bandActive = false;
    bool m_recalcPending = false;
    wxRect m_bandRect;
    std::vector<PerformanceEventRect*> m_bandSelection;
    wxBitmap m_lightRow;
    wxBitmap m_darkRow;
    wxBitmap m_timeRow;
    wxBitmap m_fadeImage;
    std::unique_ptr<wxBitmap> m_fadeStrip;
    std::unique_ptr<wxMenu> m_contextMenu;
    int m_grabbedSet = 1;
    int m_grabbedSubset = 0;
    std::unique_ptr<wxBitmap> m_background;
    wxSize m_stripsSize; // the client size the background and the fade strip were made for
    wxPopupWindow* m_popup = nullptr;
    wxStaticText* m_popupText = nullptr;
    std::unique_ptr<wxTimer> m_popupTimer;
};
