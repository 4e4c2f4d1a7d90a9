#pragma once
// The frame's centre pane: holds the field view and the page view, shows one of them by the display mode, and is
// where a redraw request meets the playback clock.

#include "foundation/Codes.h"

#include <wx/panel.h>

#include <cstdint>
#include <functional>

class GL_Window;
class DrillSet;
class PerformerListSingleton;
class wxBoxSizer;

// What the panel needs of the field view, which lives in a higher subsystem; the view implements it and
// registers a factory at start-up (PanelMain::SetFieldViewFactory).
class PanelMainFieldView {
public:
    virtual ~PanelMainFieldView() = default;
    virtual wxWindow* GetViewWindow() = 0;
    virtual GL_Window* GetGLWindow() = 0;
    // The GL context and GL state: at once when the window can take a context, else as soon as the toolkit has
    // realised and shown it; the view then tells the panel (PanelMain::FieldViewGLReady).
    virtual void InitGL() = 0;
    // The camera takes the mode (701 ... 704); the tool switch learns the panel's display mode.
    virtual void SetViewMode(int cameraMode) = 0;
    virtual void DisplayModeChanged(int displayMode) = 0;
    virtual void Zoom(float steps) = 0;
    virtual void ResetPickState() = 0;
    // Places the camera so that the field's centre is in the middle of the view.
    virtual void CentreOnField() = 0;
    // Puts the camera's eye and look-at point (field units).
    virtual void PlaceCamera(float eyeX, float eyeY, float eyeZ, float focusX, float focusY, float focusZ) = 0;
    // Turns and zooms the camera by a neutral step so that it recomputes its place (after the follow target changes).
    virtual void NudgeCamera() = 0;
    // A new window passes through sizes before it settles (HoldFieldFit ... ReleaseFieldFit): each keeps the zoom
    // and the field's middle, as a first size does, so the view opens alike whatever sizes came between.
    virtual void HoldFieldFit() = 0;
    virtual void ReleaseFieldFit() = 0;
};

// What the main panel and the frame ask of the page (print layout) view, which the printing subsystem provides.
class PanelMainPageView {
public:
    virtual ~PanelMainPageView() = default;
    virtual wxWindow* GetPageWindow() = 0;
    // Centres the canvas on the paper at the current subset's scale.
    virtual void FitToPage() = 0;
    // Zooms the current subset's page by the factor 1 + step (one undo step).
    virtual void UpdatePage(float step) = 0;
    // The page follows that set (-1: the drill's current set).
    virtual DrillSet* SetCurrentSet(int set) = 0;
    // Drops the page's own drawing objects (a rubber band, a drag rectangle).
    virtual void RemovePanelGroup() = 0;
    // A new drill: set 1's page takes the scale of a new drill and is fitted to the paper.
    virtual void NewDrillShown() = 0;
};

class PanelMain : public wxPanel {
public:
    using FieldViewFactory = std::function<PanelMainFieldView*(wxWindow* parent)>;
    using PageViewFactory = std::function<PanelMainPageView*(wxWindow* parent)>;
    // The music position in ms while the music plays; false when it does not play.
    using MusicClock = std::function<bool(int64_t& ms)>;

    explicit PanelMain(wxWindow* parent);
    ~PanelMain() override;

    // Registered by the field view (and the music player) at start-up.
    static void SetFieldViewFactory(FieldViewFactory factory);
    static void SetPageViewFactory(PageViewFactory factory);
    static void SetMusicClock(MusicClock clock);

    // First-time set-up after the frame has been shown: GL state, display mode and the initial drill.
    void Initialize();
    // The page view is made after the window's first paint (the frame's second step), not with the panel.
    void CreatePageView();
    // The field view has its GL context: the canvas gets its GL resources and the view draws.
    void FieldViewGLReady();
    // Records the mode and prepares the field view for it.
    void SetDisplayMode(int mode);
    // Shows the right view for the mode, records it, refreshes tool bars and layout, redraws (at once with
    // paintNow, else when the window next paints).
    void ChangeDisplayMode(int mode, bool paintNow = true);
    // Advances the playback clock while playing, then repaints the visible view at once.
    // Marks the visible view for repainting at the next paint event, without painting now.
    void RefreshViewLater();
    void RefreshView();
    // Zooms the visible view by the given steps.
    void Zoom(int steps);
    // Makes the field view forget its drag and hover names (before performers are deleted).
    void ResetFieldViewPick();

    int GetDisplayMode() const { return m_displayMode; }
    GL_Window* GetGLWindow() const { return m_fieldView ? m_fieldView->GetGLWindow() : nullptr; }
    PanelMainFieldView* GetFieldView() const { return m_fieldView; }
    // The page (print layout) view; null until the printing subsystem provides one.
    wxWindow* GetDrillPanel() const { return m_pageView; }
    PanelMainPageView* GetPageView() const { return m_pageViewImpl; }
    // Installs the page view (a child of this panel) beside the field view.
    void SetDrillPanel(wxWindow* pageView);
    int64_t GetPlaybackClock() const { return m_playbackClock; }

private:
    void prv_CreateControls();
    void prv_ShowViews(bool field, bool page);
    // The view the display mode shows (the page in print mode, else the field view); null when there is none.
    wxWindow* prv_VisibleView() const;

    int m_displayMode = crv::code::VIEW_2D;
    wxWindow* m_pageView = nullptr;
    PanelMainPageView* m_pageViewImpl = nullptr;
    PanelMainFieldView* m_fieldView = nullptr;
    int64_t m_playbackClock = 0;
    // The clock at the first refresh of the running playback: the drill is handed the time since then.
    int64_t m_playbackStart = 0;
    // The playback whose start m_playbackStart is; a stop that no refresh saw must not carry its clock over.
    unsigned m_anchoredRun = 0;
    wxBoxSizer* m_sizer = nullptr;
    bool m_initialized = false;
    PerformerListSingleton* m_performers = nullptr;
};
