#include "frame/PanelMain.h"

#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "foundation/Codes.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/time.h>

namespace code = crv::code;

namespace {
PanelMain::FieldViewFactory& Factory()
{
    static PanelMain::FieldViewFactory factory;
    return factory;
}

PanelMain::PageViewFactory& PageFactory()
{
    static PanelMain::PageViewFactory factory;
    return factory;
}

PanelMain::MusicClock& Music()
{
    static PanelMain::MusicClock clock;
    return clock;
}

// Frame-stepped playback advances by one frame of 30 a second, whatever the repaint takes.
constexpr int64_t kFrameStepMs = 33;
} // namespace

void PanelMain::SetFieldViewFactory(FieldViewFactory factory)
{
    Factory() = std::move(factory);
}

void PanelMain::SetPageViewFactory(PageViewFactory factory)
{
    PageFactory() = std::move(factory);
}

void PanelMain::SetMusicClock(MusicClock clock)
{
    Music() = std::move(clock);
}

PanelMain::PanelMain(wxWindow* parent)
    : wxPanel(parent, code::ID_MAIN_PANEL, wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE, "panel")
{
    m_playbackClock = 0;
    prv_CreateControls();
    m_displayMode = code::VIEW_2D;
    m_performers = &PerformerListSingleton::GetInstance();
}

PanelMain::~PanelMain() = default;

void PanelMain::prv_CreateControls()
{
    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    if (Factory())
        m_fieldView = Factory()(this);
    if (!m_fieldView)
        wxLogWarning("PanelMain::CreateControls no field view is registered");
    if (m_fieldView)
        m_sizer->Add(m_fieldView->GetViewWindow(), 1, wxEXPAND, 0);
    SetSizer(m_sizer);
}

void PanelMain::CreatePageView()
{
    if (m_pageViewImpl || !PageFactory())
        return;
    m_pageViewImpl = PageFactory()(this);
    if (!m_pageViewImpl)
        return;
    SetDrillPanel(m_pageViewImpl->GetPageWindow());
    // Made after the initial drill: the page takes it up as Initialize would have.
    if (m_initialized) {
        m_pageViewImpl->SetCurrentSet(-1);
        m_pageViewImpl->FitToPage();
    }
}

void PanelMain::SetDrillPanel(wxWindow* pageView)
{
    if (m_pageView == pageView)
        return;
    if (m_pageView)
        m_sizer->Detach(m_pageView);
    m_pageView = pageView;
    if (m_pageView) {
        m_sizer->Add(m_pageView, 1, wxEXPAND, 0);
        m_pageView->Show(m_displayMode == code::VIEW_PRINT);
    }
    Layout();
}

void PanelMain::Initialize()
{
    wxLogStatus("PanelMain::Initialize");
    m_initialized = true;
    Show();
    if (m_fieldView) {
        m_fieldView->GetViewWindow()->Show();
        // With a window manager the toolkit shows the frame only once it is managed, so the view may take its
        // context later: the canvas is set up now and gets its GL resources then (FieldViewGLReady).
        Gui::GetInstance()->InitCanvas();
        m_fieldView->InitGL();
    }
    wxLogStatus("PanelMain::Initialize SetDisplayMode");
    SetDisplayMode(m_displayMode);

    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    auto set = std::make_unique<DrillSet>();
    set->SetTotalCounts(8);
    DrillSet* first = set.get();
    sets.AppendSet(std::move(set));
    sets.SetCurrentSetAndCount(1, 0);
    const double scale = Gui::GetInstance()->GetFieldType() == FIELD_CUSTOM ? 0.1 : 0.07;
    first->SetPageScale(scale, scale);
    if (m_pageViewImpl) {
        m_pageViewImpl->SetCurrentSet(1);
        m_pageViewImpl->FitToPage();
    }
    wxLogStatus("PanelMain::Initialize Done.");
}

void PanelMain::FieldViewGLReady()
{
    wxLogStatus("PanelMain::FieldViewGLReady");
    Gui::GetInstance()->AttachGL();
    if (wxWindow* view = prv_VisibleView())
        view->Refresh(false);
}

void PanelMain::SetDisplayMode(int mode)
{
    const int textureBefore = GlobalSettings::GetCurrentDisplaySettings().GetCanvasTextureType();
    Gui* gui = Gui::GetInstance();
    if (mode == code::VIEW_3D || mode == code::VIEW_3D_PREVIEW) {
        m_displayMode = code::VIEW_3D;
        if (m_fieldView)
            m_fieldView->SetViewMode(mode);
        if (gui->IsGLReady()) {
            gui->CreateGrid();
            gui->CreateField();
        }
    } else if (mode == code::VIEW_FRAME_STEPPED || mode == code::VIEW_PRINT) {
        m_displayMode = mode;
    } else {
        m_displayMode = mode;
        if (m_fieldView)
            m_fieldView->SetViewMode(code::VIEW_2D);
        if (gui->IsGLReady()) {
            gui->CreateGrid();
            gui->CreateField();
        }
    }
    if (m_fieldView)
        m_fieldView->DisplayModeChanged(m_displayMode);
    if (GlobalSettings::GetCurrentDisplaySettings().GetCanvasTextureType() != textureBefore && gui->IsGLReady())
        gui->CreateSkyboxTextures();
}

void PanelMain::prv_ShowViews(bool field, bool page)
{
    if (m_fieldView)
        m_fieldView->GetViewWindow()->Show(field);
    if (m_pageView)
        m_pageView->Show(page);
}

void PanelMain::ChangeDisplayMode(int mode, bool paintNow)
{
    if (mode == code::VIEW_PRINT)
        prv_ShowViews(false, true);
    else if (mode >= code::VIEW_3D && mode <= code::VIEW_3D_PREVIEW)
        prv_ShowViews(true, false);
    SetDisplayMode(mode);
    Layout();
    if (paintNow)
        RefreshView();
    else if (wxWindow* view = prv_VisibleView())
        view->Refresh(m_displayMode == code::VIEW_PRINT);
}

wxWindow* PanelMain::prv_VisibleView() const
{
    if (m_displayMode == code::VIEW_PRINT)
        return m_pageView;
    return m_fieldView ? m_fieldView->GetViewWindow() : nullptr;
}

void PanelMain::RefreshView()
{
    const bool playing = m_performers->IsPlaying();
    if (playing) {
        int64_t musicMs = 0;
        if (m_displayMode == code::VIEW_FRAME_STEPPED)
            m_playbackClock += kFrameStepMs;
        else if (Music() && Music()(musicMs))
            m_playbackClock = musicMs;
        else
            m_playbackClock = wxGetUTCTimeMillis().GetValue();
        // The drill counts its time from the start of each playback, so its first refresh anchors the clock.
        if (m_anchoredRun != m_performers->GetPlaybackRun()) {
            m_anchoredRun = m_performers->GetPlaybackRun();
            m_playbackStart = m_playbackClock;
        }
        m_performers->update(m_playbackClock - m_playbackStart);
    }
    // The page is cleared before it is drawn again; the field view draws all of itself.
    if (wxWindow* view = prv_VisibleView()) {
        view->Refresh(m_displayMode == code::VIEW_PRINT);
        view->Update();
    }
}

void PanelMain::RefreshViewLater()
{
    if (wxWindow* view = prv_VisibleView())
        view->Refresh(m_displayMode == code::VIEW_PRINT);
}

void PanelMain::Zoom(int steps)
{
    if (m_displayMode == code::VIEW_PRINT) {
        // A step of the zoom commands is 2 % of the page.
        if (m_pageViewImpl)
            m_pageViewImpl->UpdatePage(0.02f * static_cast<float>(steps));
        return;
    }
    if ((m_displayMode == code::VIEW_3D || m_displayMode == code::VIEW_2D || m_displayMode == code::VIEW_FRAME_STEPPED)
        && m_fieldView)
        m_fieldView->Zoom(static_cast<float>(steps));
}

void PanelMain::ResetFieldViewPick()
{
    if (m_fieldView)
        m_fieldView->ResetPickState();
}
