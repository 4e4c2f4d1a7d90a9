#include "frame/DrillFrame.h"

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "app/UpdateService.h"
#include "app/WebJobs.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/FlagSingleton.h"
#include "field/Gui.h"
#include "files/DrillFiles.h"
#include "files/DrillJson.h"
#include "files/FileDialogs.h"
#include "files/ShowArchive.h"
#include "foundation/Codes.h"
#include "foundation/MiscPaths.h"
#include "foundation/SafeSave.h"
#include "frame/KeyHintSingleton.h"
#include "frame/PanelMain.h"
#include "frame/ToggleToolbar.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"
#include "motion/DelayedCountEvents.h"
#include "undo/UndoSingleton.h"
#include "widgets/DrillMediaCtrl.h"

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

wxDEFINE_EVENT(EVT_SET_TOOL, wxCommandEvent);

namespace code = crv::code;

namespace {
DrillFrame* g_drillFrame = nullptr;
bool g_closing = false;
} // namespace

DrillFrame* GetDrillFrame()
{
    return g_drillFrame;
}

bool DrillFrame::IsClosing()
{
    return g_closing;
}

namespace {
// Every modal dialog of the process while it runs, the toolkit's file choosers included.
class OpenDialogs : public wxModalDialogHook {
public:
    static OpenDialogs& Get()
    {
        static OpenDialogs hook;
        return hook;
    }
    std::vector<wxDialog*> dialogs;

protected:
    int Enter(wxDialog* dialog) override
    {
        dialogs.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dialog), dialogs.end());
    }

private:
    OpenDialogs() { Register(); }
};

// Ends the modal loops of the open dialogs; true while one still runs. Such a dialog lives on the stack of the
// handler that showed it, below this close, so the frame may only be taken apart once that handler has returned.
bool EndModalDialogs()
{
    for (wxDialog* dialog : OpenDialogs::Get().dialogs)
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    return !OpenDialogs::Get().dialogs.empty();
}
} // namespace

DrillFrame::DrillFrame(
    wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
    , m_auiManager(nullptr, kDockFlags)
{
    // Known from the start, so that a close from the session can wait for any dialog that is open.
    OpenDialogs::Get();
    g_closing = false;
    wxLogStatus("DrillFrame::DrillFrame");
    g_drillFrame = this;
    m_auiManager.SetManagedWindow(this);

    if (wxFileName::FileExists("bitmaps/icon1.ico")) {
        wxLogNull quiet;
        wxIcon icon("bitmaps/icon1.ico", wxBITMAP_TYPE_ICO);
        if (icon.IsOk())
            SetIcon(icon);
    }
    m_setList = &DrillSetListSingleton::GetInstance();
    m_performerList = &PerformerListSingleton::GetInstance();
    _hasDrillFile = false;
    m_show.SetSegmentCount(1);
    crv::FileDialogs::Get().SetParent(this);

    InitPageSetup();
    // Only the field view is made before the window first paints; the rest follows right after that paint
    // (CompleteWindow), so the user sees the window at once.
    CreatePanelMain();
    m_fieldFit.Hold(m_panelMain->GetFieldView());
    crv::ports::Tools().AttachFrame(&m_auiManager, this);
    m_auiManager.Update();

    Bind(wxEVT_CLOSE_WINDOW, &DrillFrame::OnClose, this);
    Bind(wxEVT_MENU, &DrillFrame::OnInit, this, code::CMD_STARTUP);
    Bind(wxEVT_SHOW, &DrillFrame::prv_OnShow, this);
    Bind(EVT_SET_TOOL, &DrillFrame::OnQueuedToolSwitch, this);
    Bind(wxEVT_AUI_PANE_CLOSE, &DrillFrame::OnPaneClose, this);
    InitLifecycle();
    prv_CompleteAfterFirstPaint();
}

void DrillFrame::CompleteWindow()
{
    if (m_complete || g_closing)
        return;
    m_complete = true;
    wxLogStatus("DrillFrame::CompleteWindow");
    m_completeFallback.Stop();
    if (Corvanta* app = Corvanta::GetRunning())
        app->MainWindowCompleting();
    // The window's text size: finding a font of a pixel height measures text, which the field view has none of.
    // The panel made before takes it too, so the page view inherits it as every other pane does.
    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 10));
    SetFont(font);
    if (m_panelMain) {
        m_panelMain->SetFont(font);
        m_panelMain->CreatePageView();
    }
    // The view shrinks as the panes come: the field keeps the zoom and middle a window built in one step shows.
    InitMenus();
    CreatePanes();
    CreateMediaCtrl();
    crv::ports::Tools().SetTool(code::WELCOME_TOOL);
    InitBars();
    prv_FieldFitReady();
    prv_QueueStartupWhenReady();
}

void DrillFrame::prv_FieldFitReady()
{
    if (m_onScreen && m_complete)
        m_fieldFit.Ready();
}

void DrillFrame::Maximize(bool maximize)
{
    m_fieldFit.SetMaximising(maximize);
    wxFrame::Maximize(maximize);
}

void DrillFrame::prv_QueueStartupWhenReady()
{
    // The start-up command waited (OnInit) until the window is both on screen and whole.
    if (!m_startupWaiting || !m_onScreen || !m_complete)
        return;
    m_startupWaiting = false;
    GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, code::CMD_STARTUP));
}

wxWindow* DrillFrame::prv_FieldViewWindow() const
{
    return m_panelMain && m_panelMain->GetFieldView() ? m_panelMain->GetFieldView()->GetViewWindow() : nullptr;
}

void DrillFrame::prv_CompleteAfterFirstPaint()
{
    // Once the field view has painted on screen its frame is swapped: the rest is built after that handler. A
    // view that never paints (no GL, no size) must not leave the window without its menus and bars.
    m_completeFallback.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CompleteWindow(); });
    wxWindow* view = prv_FieldViewWindow();
    if (!view)
        return;
    view->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        event.Skip();
        if (m_onScreen && !m_complete)
            CallAfter([this] { CompleteWindow(); });
    });
}

DrillFrame::~DrillFrame()
{
    // A frame destroyed without its close handler (a test, a failed start) must not leave the manager attached.
    if (m_auiManager.GetManagedWindow())
        m_auiManager.UnInit();
    if (crv::FileDialogs::Get().GetParent() == this)
        crv::FileDialogs::Get().SetParent(nullptr);
    if (g_drillFrame == this)
        g_drillFrame = nullptr;
}

void DrillFrame::InitPageSetup()
{
    m_pageSetupData = std::make_unique<wxPageSetupDialogData>(GlobalSettings::GetInstance()->GetPrintData());
    m_pageSetupData->SetMarginTopLeft(wxPoint(10, 10));
    m_pageSetupData->SetMarginBottomRight(wxPoint(10, 10));
}

void DrillFrame::CreatePanes()
{
    wxLogStatus("DrillFrame::CreatePanes");
    CreatePanelTimeline();
    CreateInfoPanel();
    for (const char* name : { "PanelTimeline", "panelMain", "Information", "tb", "tbt" })
        prv_SetPaneShown(name, true);
}

void DrillFrame::CreatePanelMain()
{
    wxLogStatus("DrillFrame::CreatePanelMain");
    m_panelMain = new PanelMain(this);
    m_auiManager.AddPane(m_panelMain, wxAuiPaneInfo().Name("panelMain").CenterPane().PaneBorder(false));
}

namespace {
DrillFrame::TimelinePaneFactory& TimelineFactory()
{
    static DrillFrame::TimelinePaneFactory factory;
    return factory;
}
} // namespace

void DrillFrame::SetTimelinePaneFactory(TimelinePaneFactory factory)
{
    TimelineFactory() = std::move(factory);
}

// The timeline pane comes from the timeline subsystem above the frame; a frame built without it (some tests) keeps
// an empty panel there, so the layout and the pane toggles are those of the finished window.
void DrillFrame::CreatePanelTimeline()
{
    wxWindow* timeline = TimelineFactory() ? TimelineFactory()(this) : nullptr;
    if (!timeline) {
        timeline = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(800, 76), wxBORDER_NONE, "PanelTimeline");
        timeline->SetBackgroundColour(wxColour(58, 62, 70));
    }
    m_timelinePane = timeline;
    const wxSize minimum(800, std::max(76, timeline->GetMinSize().y));
    m_auiManager.AddPane(timeline,
        wxAuiPaneInfo()
            .Name("PanelTimeline")
            .CloseButton(false)
            .CaptionVisible(false)
            .PaneBorder(false)
            .Bottom()
            .MinSize(minimum)
            .Floatable(false)
            .Fixed());
}

// The information read-outs come with their own subsystem; until then their pane holds an empty panel.
void DrillFrame::CreateInfoPanel()
{
    auto* info = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(130, 170), wxBORDER_NONE, "Information");
    info->SetBackgroundColour(wxColour(214, 222, 232));
    info->SetSize(130, 170);
    m_auiManager.AddPane(info,
        wxAuiPaneInfo()
            .Name("Information")
            .Row(0)
            .Position(1)
            .CloseButton(false)
            .Direction(wxAUI_DOCK_LEFT)
            .BestSize(150, 110)
            .Floatable(false)
            .Fixed()
            .CaptionVisible(false));
}

void DrillFrame::RefreshViewsLater()
{
    if (m_panelMain) {
        if (wxWindow* page = m_panelMain->GetDrillPanel())
            page->Refresh(false);
        m_panelMain->RefreshViewLater();
    }
}

void DrillFrame::RefreshViews()
{
    if (m_panelMain) {
        if (wxWindow* page = m_panelMain->GetDrillPanel())
            page->Refresh(false);
        m_panelMain->RefreshView();
    }
}

wxString DrillFrame::GetToolPaneName() const
{
    return crv::ports::Tools().IsCurrentTool(code::WELCOME_TOOL) ? "Welcome" : "ToolPane";
}

void DrillFrame::prv_SetPaneShown(const wxString& name, bool shown)
{
    wxAuiPaneInfo& pane = m_auiManager.GetPane(name);
    if (pane.IsOk())
        pane.Show(shown);
}

void DrillFrame::prv_TogglePane(const wxString& name)
{
    wxAuiPaneInfo& pane = m_auiManager.GetPane(name);
    if (pane.IsOk())
        pane.Show(!pane.IsShown());
}

void DrillFrame::TogglePanes(int mask)
{
    const wxString toolPane = GetToolPaneName();
    switch (mask) {
    case TOGGLE_INFORMATION:
        prv_TogglePane("Information");
        prv_TogglePane(toolPane);
        break;
    case TOGGLE_TOOLBARS:
        prv_TogglePane("tb");
        prv_TogglePane("tbt");
        break;
    case TOGGLE_TIMELINE:
        prv_TogglePane("PanelTimeline");
        break;
    case TOGGLE_ALL: {
        const wxAuiPaneInfo& timeline = m_auiManager.GetPane("PanelTimeline");
        const bool show = !(timeline.IsOk() && timeline.IsShown());
        for (const wxString& name :
            { wxString("PanelTimeline"), wxString("tb"), wxString("tbt"), wxString("Information"), toolPane })
            prv_SetPaneShown(name, show);
        break;
    }
    default:
        break;
    }
    m_auiManager.Update();
    RelayoutPanes();
}

void DrillFrame::RelayoutPanes()
{
    const wxSize size = GetSize();
    SetSize(size.x, size.y);
}

void DrillFrame::SetViewMode(int mode, bool closeEditor, bool paintNow)
{
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    const int toolId = tools.GetToolId();
    if (closeEditor && code::IsEditorTool(toolId) && !tools.SetTool(code::DEFAULT_TOOL))
        return;
    if (m_toggleToolbar)
        m_toggleToolbar->SetViewToggle(mode == code::VIEW_2D_FIELD_ONLY ? code::VIEW_2D
                : mode == code::VIEW_3D_PREVIEW                         ? code::VIEW_3D
                                                                        : mode);
    if (m_panelMain)
        m_panelMain->ChangeDisplayMode(mode, paintNow);
    RelayoutPanes();
    if (code::IsPrintTool(toolId) && mode != code::VIEW_PRINT)
        tools.SetTool(code::DEFAULT_TOOL);
    if (mode == code::VIEW_PRINT) {
        tools.SetTool(code::PRINT_MODE_TOOL);
        UpdateToggleToolbar();
    }
}

void DrillFrame::OnQueuedToolSwitch(wxCommandEvent& event)
{
    crv::ports::Tools().SetTool(event.GetId());
}

void DrillFrame::OnPaneClose(wxAuiManagerEvent& event)
{
    wxAuiPaneInfo* pane = event.GetPane();
    if (!pane || pane->name != "ToolPane") {
        event.Skip();
        return;
    }
    // The tool switch removes the pane itself when its tool closes; the manager must not destroy it first.
    event.Veto();
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    const int closedId = tools.GetToolId();
    if (tools.SetTool(code::DEFAULT_TOOL) && tools.GetToolMode() == code::MODE_PATH && closedId == code::PATHS_TOOL)
        tools.SetToolMode(code::MODE_PERFORMER);
}

void DrillFrame::prv_OnShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown() || m_onScreen)
        return;
    m_onScreen = true;
    wxWindow* view = prv_FieldViewWindow();
    if (!view)
        CallAfter([this] { CompleteWindow(); });
    else if (!m_complete)
        m_completeFallback.StartOnce(kCompleteFallbackMs);
    prv_FieldFitReady();
    prv_QueueStartupWhenReady();
}

void DrillFrame::OnInit(wxCommandEvent&)
{
    // Its questions and the wizard are dialogs over this window: opened before a window manager has shown the
    // window, they would end up under it, out of the user's sight, and the field view would have no context yet.
    // They also need the whole window: its menus, bars and panes.
    if (!m_onScreen || !m_complete) {
        wxLogStatus("DrillFrame::OnInit: waits until the window is on screen and built");
        m_startupWaiting = true;
        return;
    }
    if (m_continuing)
        prv_ContinueWithDrill();
    else
        prv_FirstStart();
    crv::ports::Tools().SetToolMode(code::MODE_PERFORMER);
    SetViewMode(code::VIEW_2D, true);
    RefreshViews();
    Refresh(true);
}

void DrillFrame::prv_ContinueWithDrill()
{
    m_continuing = false;
    wxLogStatus("DrillFrame::OnInit: carries on with %s", m_continueWith.empty() ? "a new drill" : m_continueWith);
    prv_StartAutoSave();
    // A file that cannot be read again is reported and gives a new drill.
    if (m_continueWith.empty())
        NewDrill();
    else
        Load(m_continueWith, false);
}

void DrillFrame::prv_FirstStart()
{
    wxLogStatus("DrillFrame::OnInit: start");
    prv_CheckPreviousRun();
    crv::UpdateService::CheckForNewVersion();

    Corvanta* app = Corvanta::GetRunning();
    const wxString version
        = app && !app->GetVersionString().empty() ? app->GetVersionString() : Corvanta::ProgramVersion();
    if (GlobalSettings::GetInstance()->IsNewVersion(version)) {
        // The reply may come at any later moment, even after the frame has closed.
        crv::UpdateService::FetchVersionUpdatesFromAPI(version, [version](const wxString& notes) {
            DrillFrame* frame = GetDrillFrame();
            if (frame && !IsClosing())
                frame->ShowWhatsNew(version, notes);
        });
    }

    prv_StartAutoSave();
    if (!RecoverAutoSave()) {
        // The user starts from a new empty drill, then the wizard opens on it once this handler has returned.
        NewDrill();
        GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, code::CMD_WIZARD));
    }
}

void DrillFrame::prv_StartAutoSave()
{
    m_autoSavePath = crv::misc::GetAutoSaveFilePath();
    m_autoSaveTimer = std::make_unique<wxTimer>(this, code::ID_AUTOSAVE_TIMER);
    m_autoSaveTimer->Start(60000, wxTIMER_CONTINUOUS);
}

wxString DrillFrame::GetDrillFile() const
{
    const ProductionSegment* segment = m_show.GetCurrentSegment();
    return _hasDrillFile && segment && !segment->GetFilename().empty() ? segment->GetFullPath() : wxString();
}

void DrillFrame::ContinueWithDrill(const wxString& drillFile)
{
    m_continuing = true;
    m_continueWith = drillFile;
    GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, code::CMD_STARTUP));
}

void DrillFrame::OnClose(wxCloseEvent& event)
{
    if (g_closing)
        return;
    // A close that arrives while a dialog is open (a signal from the session) waits for the dialog to end.
    if (EndModalDialogs()) {
        if (event.CanVeto())
            event.Veto();
        // A timer, not a queued call: the dialog's loop must get the chance to return first.
        m_closeRetry.SetOwner(this, code::ID_CLOSE_RETRY_TIMER);
        m_closeRetry.StartOnce(20);
        return;
    }
    CloseWizard();
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    tools.SetToolMode(code::MODE_PERFORMER);
    SetViewMode(code::VIEW_2D, true);
    if (!tools.SetTool(code::DEFAULT_TOOL) && event.CanVeto()) {
        event.Veto();
        return;
    }
    // A forced close cannot be refused, so it is not asked (the Exit command asks before forcing).
    if (event.CanVeto() && !AskToSaveChanges()) {
        event.Veto();
        return;
    }
    g_closing = true;

    // Nothing may touch the drill while it is taken apart: the autosave, playback, delayed count events and the
    // web fetches stop (and their threads are joined) first.
    if (m_autoSaveTimer)
        m_autoSaveTimer->Stop();
    if (PerformerListSingleton::GetInstance().IsPlaying())
        PerformerListSingleton::GetInstance().StopPlayback();
    crv::DelayedCountEvents::Get().Shutdown();
    crv::WebJobs::JoinAll();
    // Its delayed-start worker is joined before the player goes.
    DrillMediaCtrl::DestroyInstance();

    // A close forced from outside (the session ending) asked nobody: unsaved work stays in the autosave file, and
    // the run counts as not closed properly, so the next start offers it back.
    const bool keepWork = !event.CanVeto() && !m_exitAsked && IsSaveNeeded() && WriteAutoSave();
    if (keepWork)
        wxLogStatus("DrillFrame::OnClose: unsaved work kept in the autosave file.");

    PerformerListSingleton::GetInstance().ClearSelection();
    DrillSetListSingleton::GetInstance().DeSelectAllForms(std::string());
    UndoSingleton::GetInstance().SetSaved(true);
    if (!keepWork && !m_autoSavePath.empty())
        DrillFiles::RemoveAutoSave(m_autoSavePath);
    m_auiManager.UnInit();

    tools.DestroyTools();
    UndoSingleton::DestroyInstance();
    PerformerListSingleton::GetInstance().ClearAll();
    // The sets go before the performers: set destruction still reaches performers through their forms.
    DrillSetListSingleton::DestroyInstance();
    FlagSingleton::DestroyInstance();
    DrumSetSingleton::DestroyInstance();
    Gui::DestroyInstance();
    PerformerListSingleton::DestroyInstance();
    m_setList = nullptr;
    m_performerList = nullptr;

    m_panelMain = nullptr;
    m_timelinePane = nullptr;
    DestroyChildren();
    tools.DestroySkinImages();
    KeyHintSingleton::DestroyInstance();

    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->GetAdministrationSettings()->SetClosedProperly(!keepWork);
    settings->Save();
    GlobalSettings::Destroy();
    wxLogStatus("Shutdown completed successfully");
    event.Skip();
}

bool DrillFrame::Save(const wxString& path)
{
    wxString written;
    if (!DrillFiles::Save(path, m_show, &written)) {
        crv::FileDialogs::Get().ShowMessage(
            _("The drill could not be saved to ") + written + "\n" + _("The file on disk was not changed."),
            _("Corvanta Error"));
        return false;
    }
    SetTitle(_("Corvanta ~ ") + wxFileName(written).GetFullName());
    _hasDrillFile = true;
    RefreshViews();
    return true;
}

bool DrillFrame::SaveAs()
{
    const std::optional<wxString> path = crv::FileDialogs::Get().AskSavePath(
        _("Save Drill As"), crv::misc::GetDrillsDir(true), _("Drill Files (*.drl)|*.drl|All Files (*.*)|*.*"));
    Refresh(false);
    return path && Save(*path);
}

bool DrillFrame::SaveCurrent()
{
    const wxString file = GetDrillFile();
    return file.empty() ? SaveAs() : Save(file);
}

bool DrillFrame::IsSaveNeeded() const
{
    return DrillFiles::IsSaveNeeded(_hasDrillFile, m_show);
}

bool DrillFrame::AskToSaveChanges()
{
    if (!IsSaveNeeded())
        return true;
    const wxString text = _("Warning: Some changes have not been saved,") + "\n" + _("would you like to save them now?")
        + "\n" + _("Any unsaved changes may be lost.");
    switch (crv::FileDialogs::Get().AskYesNo(text, _("Corvanta"), true)) {
    case crv::FileDialogs::Answer::Yes:
        // A save that was cancelled or failed keeps the work: the caller must not discard it.
        return SaveCurrent();
    case crv::FileDialogs::Answer::No:
        return true;
    default:
        return false;
    }
}

void DrillFrame::OnOpen()
{
    if (!AskToSaveChanges())
        return;
    const std::optional<wxString> path = crv::FileDialogs::Get().AskOpenPath(_("Choose a file to open"),
        crv::misc::GetDrillsDir(true), _("Drill Files (*.drl;*.Corvanta)|*.drl;*.Corvanta|All Files (*.*)|*.*"));
    if (path) {
        Refresh(false);
        Update();
        const DrillFiles::OpenKind kind = DrillFiles::ClassifyOpenPath(*path);
        if (kind == DrillFiles::OpenKind::Drill)
            Load(*path, false);
        else if (kind == DrillFiles::OpenKind::ShowArchive)
            ImportProduction(*path, true);
        else
            crv::FileDialogs::Get().ShowMessage(DrillFiles::OpenRefusalText(kind), _("Message"));
    }
    RefreshViews();
}

bool DrillFrame::Load(const wxString& path, bool recovering, bool switchingProduction)
{
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    tools.SetToolMode(code::MODE_PERFORMER);
    // The view is painted once the drill is read: painting the drill it replaces would be lost time.
    SetViewMode(code::VIEW_2D, true, false);
    if (!switchingProduction)
        tools.SetTool(code::DEFAULT_TOOL);
    const DrillReadResult result = DrillFiles::Load(path, m_show, recovering, switchingProduction);
    if (!result.IsOk()) {
        prv_ShowLoadErrorAndReset(result.message);
        return false;
    }
    SetTitle(_("Corvanta ~ ") + wxFileName(path).GetFullName());
    _hasDrillFile = true;
    prv_AfterDocumentReplaced(true);
    return true;
}

void DrillFrame::prv_ShowLoadErrorAndReset(const wxString& message)
{
    crv::FileDialogs::Get().ShowMessage(message, _("Corvanta Error"));
    SetTitle(_("Corvanta"));
    _hasDrillFile = false;
    NewDrill();
}

void DrillFrame::prv_AfterDocumentReplaced(bool atFirstCount)
{
    if (Gui* gui = Gui::GetInstance()) {
        gui->CreateGrid();
        gui->CreateField();
    }
    // Each move to a count walks every performer: a drill just read is there already, and only the tool's
    // read-outs follow the grid made again above.
    if (!atFirstCount)
        DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    else
        crv::ports::Tools().UpdateToolDisplay();
    if (PanelMainPageView* page = m_panelMain ? m_panelMain->GetPageView() : nullptr) {
        page->RemovePanelGroup();
        page->SetCurrentSet(-1);
    }
    // Painted at the next paint event: a drill read or made is not kept waiting for a full repaint.
    RefreshViewsLater();
}

namespace {
DrillFrame::WizardHooks& TheWizardHooks()
{
    static DrillFrame::WizardHooks hooks;
    return hooks;
}
} // namespace

void DrillFrame::SetWizardHooks(WizardHooks hooks)
{
    TheWizardHooks() = std::move(hooks);
}

void DrillFrame::OnWizard()
{
    if (!AskToSaveChanges())
        return;
    if (m_wizard) {
        delete m_wizard;
        m_wizard = nullptr;
    }
    const WizardHooks& hooks = TheWizardHooks();
    if (!hooks.create || !hooks.run) {
        wxLogStatus("DrillFrame::OnWizard: no new-drill wizard is registered");
        return;
    }
    m_wizard = hooks.create(*this);
    if (!m_wizard)
        return;
    if (wxSizer* sizer = m_wizard->GetSizer())
        sizer->Fit(m_wizard);
    hooks.run(*m_wizard);
    // CloseWizard may have destroyed it while it ran.
    delete m_wizard;
    m_wizard = nullptr;
}

void DrillFrame::CloseWizard()
{
    if (m_wizard && m_wizard->IsShown()) {
        wxLogDebug("Closing the wizard externally.");
        if (m_wizard->IsModal())
            m_wizard->EndModal(wxID_CANCEL);
        m_wizard->Destroy();
        m_wizard = nullptr;
        return;
    }
    wxLogDebug("Wizard is not open or already destroyed.");
}

void DrillFrame::NewDrill()
{
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    if (!tools.IsCurrentTool(code::SHOW_MANAGER_TOOL))
        tools.SetTool(code::DEFAULT_TOOL);
    DrillFiles::NewDrill(m_show);
    SetTitle(_("Corvanta ~ New Drill"));
    _hasDrillFile = false;
    prv_AfterDocumentReplaced();
    if (PanelMainPageView* page = m_panelMain ? m_panelMain->GetPageView() : nullptr)
        page->NewDrillShown();
}

void DrillFrame::OnExportJSON()
{
    const std::optional<wxString> path = crv::FileDialogs::Get().AskSavePath(
        _("Save JSON As"), crv::misc::GetDrillsDir(true), _("Drill Files (*.json)|*.json|All Files (*.*)|*.*"));
    Refresh(false);
    Update();
    if (!path)
        return;
    // The failure is told here, once.
    const crv::misc::SafeSave::CallerReports told;
    if (!DrillJson::ExportDrill(DrillJson::WithJsonExtension(*path), m_show))
        crv::FileDialogs::Get().ShowMessage(_("The JSON file could not be written."), _("Corvanta Error"));
}

void DrillFrame::OnImportJSON()
{
    if (!AskToSaveChanges())
        return;
    const std::optional<wxString> path = crv::FileDialogs::Get().AskOpenPath(
        _("Load JSON file"), crv::misc::GetDrillsDir(true), _("Drill Files (*.json)|*.json|All Files (*.*)|*.*"));
    Refresh(false);
    Update();
    if (!path)
        return;
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    tools.SetToolMode(code::MODE_PERFORMER);
    SetViewMode(code::VIEW_2D, true);
    tools.SetTool(code::DEFAULT_TOOL);
    wxString message;
    if (!DrillJson::ImportDrill(*path, m_show, message)) {
        // The open drill stays as it was.
        crv::FileDialogs::Get().ShowMessage(message, _("Corvanta Error"));
        return;
    }
    SetTitle(_("Corvanta ~ Imported Json"));
    _hasDrillFile = false;
    prv_AfterDocumentReplaced();
}

void DrillFrame::SaveEnsemble()
{
    const std::optional<wxString> path = crv::FileDialogs::Get().AskSavePath(_("Save Ensemble As"),
        crv::misc::GetDrillsDir(true), _("json Ensemble files (*.json)|*.json|All Files (*.*)|*.*"));
    if (path && !DrillJson::SaveEnsemble(DrillJson::WithJsonExtension(*path)))
        crv::FileDialogs::Get().ShowMessage(_("The ensemble file could not be written."), _("Corvanta Error"));
}

std::shared_ptr<PerformerMetadataList> DrillFrame::LoadEnsemble()
{
    const std::optional<wxString> path = crv::FileDialogs::Get().AskOpenPath(_("Choose an ensemble file to open"),
        crv::misc::GetDrillsDir(true), _("json Ensemble files (*.json)|*.json|All Files (*.*)|*.*"));
    if (!path)
        return nullptr;
    Refresh(false);
    Update();
    return DrillJson::LoadEnsemble(*path);
}

void DrillFrame::OnExportShow()
{
    if (IsSaveNeeded()) {
        const wxString text = _("Warning: This Production must be saved before exporting,") + "\n"
            + _("would you like to save it now?");
        const crv::FileDialogs::Answer answer = crv::FileDialogs::Get().AskYesNo(text, _("Save?"), true);
        if (answer != crv::FileDialogs::Answer::Yes || !SaveCurrent())
            return;
    }
    const std::optional<wxString> path = crv::FileDialogs::Get().AskSavePath(_("Save Archive As"),
        crv::misc::GetDrillsDir(true), _("Corvanta Files(*.Corvanta)|*.Corvanta|All Files (*.*)|*.*"));
    if (!path)
        return;
    const wxString archive = ShowArchive::WithArchiveExtension(*path);
    const bool ok
        = ShowArchive::ExportShow(archive, m_show, [this](const wxString& drill) { return Load(drill, false, true); });
    if (ok)
        crv::FileDialogs::Get().ShowMessage(ShowArchive::ExportCompleteText(archive), _("Export Complete"));
    else
        crv::FileDialogs::Get().ShowMessage(_("The show archive could not be written."), _("Corvanta Error"));
}

bool DrillFrame::ImportProduction(const wxString& path, bool ask)
{
    const ShowArchive::ImportResult result = ShowArchive::Import(path, crv::misc::GetCrvDocumentsDir(false), ask);
    if (result.cancelled)
        crv::FileDialogs::Get().ShowMessage(ShowArchive::ImportFailureText(result), _("Import Cancelled"));
    else if (!result.ok)
        crv::FileDialogs::Get().ShowMessage(ShowArchive::ImportFailureText(result), _("Corvanta Error"));
    if (result.drillPath.empty() || !wxFileName::FileExists(result.drillPath))
        return false;
    if (!Load(result.drillPath, false))
        return false;
    // An incomplete import has said so already: it is not also reported complete.
    if (result.ok)
        crv::FileDialogs::Get().ShowMessage(ShowArchive::ImportCompleteText(result.drillPath), _("Import Complete"));
    return true;
}
