#pragma once
// The field view of a new main window opens at the starting view for the size the window settles at. A window
// manager may show a window it is asked to maximise at the window's natural size first and maximise it a moment
// later, and the window adds its panes after its first paint: until the window is whole, on screen and at its
// settled size, the view keeps its zoom and middle through every size (PanelMainFieldView::HoldFieldFit). Sizes
// after that are the user's: they scale the field.

#include <wx/timer.h>

class PanelMainFieldView;
class wxSizeEvent;
class wxTopLevelWindow;

class FieldFitHold {
public:
    static constexpr int kFallbackMs = 3000;

    // fallbackMs: how long after Ready a window that has not settled is held at most.
    explicit FieldFitHold(wxTopLevelWindow& window, int fallbackMs = kFallbackMs);
    ~FieldFitHold();
    FieldFitHold(const FieldFitHold&) = delete;
    FieldFitHold& operator=(const FieldFitHold&) = delete;

    // Holds the view's fit from now on; null holds nothing.
    void Hold(PanelMainFieldView* view);
    // The window has been asked to be maximised (or no longer): a window manager that maximises will resize it.
    void SetMaximising(bool maximising) { m_maximising = maximising; }
    // The window is whole and on screen: the hold ends once its size has settled.
    void Ready();
    bool IsHeld() const { return m_view != nullptr; }

private:
    bool prv_Settled() const;
    void prv_OnSize(wxSizeEvent& event);
    void prv_ReleaseIfSettled();
    void prv_Release();

    wxTopLevelWindow& m_window;
    PanelMainFieldView* m_view = nullptr;
    bool m_maximising = false;
    bool m_ready = false;
    // A window manager that says it maximises but leaves the window smaller (a tiling one) does not keep the
    // field from scaling for good.
    wxTimer m_fallback;
    int m_fallbackMs;
};
