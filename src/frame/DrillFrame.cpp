#include "frame/DrillFrame.h"

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/FlagSingleton.h"
#include "field/Gui.h"
#include "foundation/MiscPaths.h"
#include "frame/FrameToolHooks.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "motion/DelayedCountEvents.h"
#include "undo/UndoSingleton.h"

#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/panel.h>

wxDEFINE_EVENT(EVT_SET_TOOL, wxCommandEvent);

namespace {
DrillFrame* g_drillFrame = nullptr;
bool g_closing = false;

// Editor tools that must close before the view changes, and the print-layout tools that live only in it.
bool IsEditorTool(int id)
{
    return id == 805 || id == 823 || id == 850 || id == 851 || id == 852;
}
bool IsPrintTool(int id)
{
    return id == 700 || id == 840 || id == 841 || id == 842;
}
} // namespace

DrillFrame* GetDrillFrame()
{
    return g_drillFrame;
}

bool DrillFrame::IsClosing()
{
    return g_closing;
}

DrillFrame::DrillFrame(
    wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
    , m_auiManager(nullptr, kDockFlags)
{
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
    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 10));
    SetFont(font);

    m_setList = &DrillSetListSingleton::GetInstance();
    m_performerList = &PerformerListSingleton::GetInstance();
    m_hasFile = false;

    InitPageSetup();
    CreatePanes();

    crv::FrameToolHooks::Get().AttachFrame(&m_auiManager, this);
    crv::FrameToolHooks::Get().SetTool(899);
    m_auiManager.Update();

    Bind(wxEVT_CLOSE_WINDOW, &DrillFrame::OnClose, this);
    Bind(wxEVT_MENU, &DrillFrame::OnInit, this, CMD_STARTUP);
    Bind(EVT_SET_TOOL, &DrillFrame::OnQueuedToolSwitch, this);
    Bind(wxEVT_AUI_PANE_CLOSE, &DrillFrame::OnPaneClose, this);
}

DrillFrame::~DrillFrame()
{
    // A frame destroyed without its close handler (a test, a failed start) must not leave the manager attached.
    if (m_auiManager.GetManagedWindow())
        m_auiManager.UnInit();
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
    CreatePanelMain();
    CreatePanelTimeline();
    CreateInfoPanel();

    wxAuiPaneInfoArray& panes = m_auiManager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (!panes.Item(i).IsToolbar())
            panes.Item(i).Hide();
    for (const char* name : { "PanelTimeline", "panelMain", "Information", "tb", "tbt" })
        prv_SetPaneShown(name, true);
}

void DrillFrame::CreatePanelMain()
{
    wxLogStatus("DrillFrame::CreatePanelMain");
    m_panelMain = new PanelMain(this);
    m_auiManager.AddPane(m_panelMain, wxAuiPaneInfo().Name("panelMain").CenterPane().PaneBorder(false));
}

// The timeline and the information read-outs come with their own subsystems; until then their panes hold an
// empty panel so the layout and the pane toggles are already those of the finished window.
void DrillFrame::CreatePanelTimeline()
{
    auto* timeline = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(800, 76), wxBORDER_NONE, "PanelTimeline");
    timeline->SetBackgroundColour(wxColour(58, 62, 70));
    m_auiManager.AddPane(timeline,
        wxAuiPaneInfo()
            .Name("PanelTimeline")
            .CloseButton(false)
            .CaptionVisible(false)
            .PaneBorder(false)
            .Bottom()
            .MinSize(800, 76)
            .Floatable(false)
            .Fixed());
}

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
    return crv::FrameToolHooks::Get().IsCurrentTool(899) ? "Welcome" : "ToolPane";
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

void DrillFrame::SetViewMode(int mode, bool closeEditor)
{
    crv::FrameToolHooks& tools = crv::FrameToolHooks::Get();
    const int toolId = tools.GetToolId();
    if (closeEditor && IsEditorTool(toolId) && !tools.SetTool(0))
        return;
    if (m_panelMain)
        m_panelMain->ChangeDisplayMode(mode);
    RelayoutPanes();
    if (IsPrintTool(toolId) && mode != VIEW_PRINT)
        tools.SetTool(0);
    if (mode == VIEW_PRINT)
        tools.SetTool(700);
}

void DrillFrame::OnQueuedToolSwitch(wxCommandEvent& event)
{
    crv::FrameToolHooks::Get().SetTool(event.GetId());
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
    crv::FrameToolHooks& tools = crv::FrameToolHooks::Get();
    const int closedId = tools.GetToolId();
    if (tools.SetTool(0) && tools.GetToolMode() == 1103 && closedId == 1103)
        tools.SetToolMode(1101);
}

void DrillFrame::OnInit(wxCommandEvent&)
{
    wxLogStatus("DrillFrame::OnInit: start");
    GlobalSettings* settings = GlobalSettings::GetInstance();
    AdministrationSettings* admin = settings->GetAdministrationSettings();
    Corvanta* app = Corvanta::GetRunning();
    if (admin->GetClosedProperly() || (app && app->IsAnotherInstanceRunning()))
        wxLogStatus("DrillFrame::OnInit: Corvanta closed properly last time");
    else
        wxLogStatus("Corvanta didn't close properly last time! Asking to send log");
    // From here until the close handler, a crash is noticed at the next start.
    admin->SetClosedProperly(false);
    settings->Save();

    m_autoSavePath = crv::misc::GetAutoSaveFilePath();
    crv::FrameToolHooks::Get().SetToolMode(1101);
    SetViewMode(VIEW_2D, true);
    RefreshViews();
    Refresh(true);
}

void DrillFrame::OnClose(wxCloseEvent& event)
{
    if (g_closing)
        return;
    crv::FrameToolHooks& tools = crv::FrameToolHooks::Get();
    tools.SetToolMode(1101);
    SetViewMode(VIEW_2D, true);
    if (!tools.SetTool(0) && event.CanVeto()) {
        event.Veto();
        return;
    }
    g_closing = true;

    PerformerListSingleton::GetInstance().ClearSelection();
    DrillSetListSingleton::GetInstance().DeSelectAllForms(std::string());
    UndoSingleton::GetInstance().SetSaved(true);
    if (!m_autoSavePath.empty() && wxFileName::FileExists(m_autoSavePath))
        wxRemoveFile(m_autoSavePath);
    m_auiManager.UnInit();

    tools.DestroyTools();
    UndoSingleton::DestroyInstance();
    crv::DelayedCountEvents::Get().Shutdown();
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
    DestroyChildren();
    tools.DestroySkinImages();

    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->GetAdministrationSettings()->SetClosedProperly(true);
    settings->Save();
    GlobalSettings::Destroy();
    wxLogStatus("Shutdown completed successfully");
    event.Skip();
}
