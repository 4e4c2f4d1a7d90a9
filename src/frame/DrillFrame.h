#pragma once
// The program's single main window: docks every pane (field view, timeline, information, tool pane), links the
// drill's singletons, routes tool switches and close requests, and carries the small operations the rest of the
// program calls on it (redraw, pane toggling, view-mode switching).

#include <wx/aui/framemanager.h>
#include <wx/cmndata.h>
#include <wx/frame.h>

#include <memory>

class DrillSetListSingleton;
class PanelMain;
class PerformerListSingleton;

// The program's own tool-switch command: its event id is a tool id.
wxDECLARE_EVENT(EVT_SET_TOOL, wxCommandEvent);

class DrillFrame : public wxFrame {
public:
    // Masks of TogglePanes.
    enum { TOGGLE_INFORMATION = 16, TOGGLE_TOOLBARS = 64, TOGGLE_TIMELINE = 128, TOGGLE_ALL = 240 };
    enum { VIEW_PRINT = 700, VIEW_3D = 701, VIEW_2D = 702, VIEW_2D_ALT = 703, VIEW_3D_ALT = 704 };
    enum { CMD_STARTUP = 337, ID_AUTOSAVE_TIMER = 16014 };
    static constexpr long kDockFlags = 201;

    DrillFrame(
        wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~DrillFrame() override;

    wxAuiManager& GetAuiManager() { return m_auiManager; }
    PanelMain* GetPanelMain() const { return m_panelMain; }
    wxString GetAutoSavePath() const { return m_autoSavePath; }
    bool HasFile() const { return m_hasFile; }
    wxPageSetupDialogData* GetPageSetupData() const { return m_pageSetupData.get(); }

    // The common redraw after a change.
    void RefreshViews();
    // Shows or hides groups of panes (16 information and tool pane, 64 tool bars, 128 timeline, 240 all).
    void TogglePanes(int mask);
    void RelayoutPanes();
    // Switches the main view; with closeEditor an open editor tool is closed first (and may refuse).
    void SetViewMode(int mode, bool closeEditor);
    // The pane that holds the welcome tool or the current tool.
    wxString GetToolPaneName() const;

    // Whether the frame's close handler is running or has run.
    static bool IsClosing();

private:
    void CreatePanes();
    void CreatePanelMain();
    void CreatePanelTimeline();
    void CreateInfoPanel();
    void InitPageSetup();
    void prv_TogglePane(const wxString& name);
    void prv_SetPaneShown(const wxString& name, bool shown);

    void OnInit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnQueuedToolSwitch(wxCommandEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);

    DrillSetListSingleton* m_setList = nullptr;
    PerformerListSingleton* m_performerList = nullptr;
    PanelMain* m_panelMain = nullptr;
    wxPrintDialogData m_printDialogData;
    std::unique_ptr<wxPageSetupDialogData> m_pageSetupData;
    bool m_hasFile = false;
    wxAuiManager m_auiManager;
    wxString m_autoSavePath;
};

// The one main frame; null before it is constructed.
DrillFrame* GetDrillFrame();
