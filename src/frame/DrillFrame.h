#pragma once
// The program's single main window: docks every pane (field view, timeline, information, tool pane), links the
// drill's singletons, routes tool switches and close requests, and carries the small operations the rest of the
// program calls on it (redraw, pane toggling, view-mode switching).

#include <wx/aui/framemanager.h>
#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "files/ProductionInfo.h"
#include "foundation/CountPosition.h"
#include "frame/FieldFitHold.h"

#include <functional>
#include <memory>
#include <vector>

class DrillSetListSingleton;
class PerformerMetadataList;
class PanelMain;
class PerformerListSingleton;
class wxMediaEvent;
class wxDialog;

namespace crv {
struct FrameCommand;
}

// The program's own tool-switch command: its event id is a tool id.
wxDECLARE_EVENT(EVT_SET_TOOL, wxCommandEvent);

class DrillFrame : public wxFrame {
public:
    // Masks of TogglePanes.
    enum { TOGGLE_INFORMATION = 16, TOGGLE_TOOLBARS = 64, TOGGLE_TIMELINE = 128, TOGGLE_ALL = 240 };
    static constexpr long kDockFlags = 201;

    DrillFrame(
        wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~DrillFrame() override;

    wxAuiManager& GetAuiManager() { return m_auiManager; }
    PanelMain* GetPanelMain() const { return m_panelMain; }
    // The toolkit has really shown the window (with a window manager, some time after Show returned).
    bool IsOnScreen() const { return m_onScreen; }
    // The window is built in two steps: the field view first, then, once it has painted, the page view, the
    // timeline, the information pane, the welcome tool, the music player, the menus and the tool bars.
    bool IsComplete() const { return m_complete; }
    // Whether the field view still keeps its starting view through the sizes the new window passes through.
    bool IsFieldFitHeld() const { return m_fieldFit.IsHeld(); }
    // The field view opens at the starting view for the size the maximise brings.
    void Maximize(bool maximize = true) override;
    // Builds the second step now if it has not been built (a caller that needs the whole window at once).
    void CompleteWindow();
    // The timeline subsystem makes the pane of the timeline slot; without a factory the slot holds an empty panel.
    using TimelinePaneFactory = std::function<wxWindow*(DrillFrame* frame)>;
    static void SetTimelinePaneFactory(TimelinePaneFactory factory);
    wxWindow* GetTimelinePane() const { return m_timelinePane; }
    wxString GetAutoSavePath() const { return m_autoSavePath; }
    bool HasFile() const { return _hasDrillFile; }
    // Whether Save writes to the current production's drill file (else it asks for a name first).
    void SetHasFile(bool hasFile) { _hasDrillFile = hasFile; }
    wxPageSetupDialogData* GetPageSetupData() const { return m_pageSetupData.get(); }
    // The printer choices and page range, kept between print runs.
    wxPrintDialogData& GetPrintDialogData() { return m_printDialogData; }

    // The print commands (DrillFramePrint.cpp). Their bodies come from the print layer, which registers them at
    // start-up: the frame sits below the printouts and the page view.
    struct PrintCommands {
        std::function<void(DrillFrame& frame)> print;
        std::function<void(DrillFrame& frame)> preview;
        std::function<void(DrillFrame& frame, const CountPosition& begin, const CountPosition& end)> previewDotSheets;
        std::function<bool(DrillFrame& frame, int firstPage, int endPage)> printToPdf;
    };
    static void SetPrintCommands(PrintCommands commands);
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnPrintToPdf(wxCommandEvent& event);
    void OnPreviewDotSheets(wxCommandEvent& event);
    void PreviewDotSheets(const CountPosition& begin, const CountPosition& end);
    // Writes the pages first ... end - 1 (counted from 0) into one PDF; false when nothing was written.
    bool PrintToPdf(int firstPage, int endPage);

    // The common redraw after a change.
    void RefreshViews();
    // The same redraw asked of the next paint, so that a burst of changes draws one frame.
    void RefreshViewsLater();
    // Shows or hides groups of panes (16 information and tool pane, 64 tool bars, 128 timeline, 240 all).
    void TogglePanes(int mask);
    void RelayoutPanes();
    // Switches the main view; with closeEditor an open editor tool is closed first (and may refuse). Without
    // paintNow the view is redrawn when the window next paints.
    void SetViewMode(int mode, bool closeEditor, bool paintNow = true);
    // The pane that holds the welcome tool or the current tool.
    wxString GetToolPaneName() const;

    // Whether the frame's close handler is running or has run.
    static bool IsClosing();

    // The drill document: the one show of the run and the file operations the File commands call.
    ProductionInfo& GetShow() { return m_show; }
    // The full save to path; false (after telling the user) when the drill file could not be written.
    bool Save(const wxString& path);
    // Asks for a drill file name, then saves; false on Cancel or a failed save.
    bool SaveAs();
    // Save to the current drill file, or Save As when there is none yet.
    bool SaveCurrent();
    bool IsSaveNeeded() const;
    // When there is unsaved work: Yes saves (Save As without a file), No discards, Cancel refuses. False when the
    // caller must not go on: Cancel, or a save that was cancelled or failed.
    bool AskToSaveChanges();
    // Opens a chosen drill file or show archive.
    void OnOpen();
    // Opens a drill file; on failure the user is told and a new empty drill replaces the document.
    bool Load(const wxString& path, bool recovering, bool switchingProduction = false);
    // Reads another production's drill for the show manager (DrillFrameProductions.cpp): the current tool and the
    // show stay, the drill's production record is merged into the show and becomes current, the undo lists are
    // cleared. A file that cannot be read is reported and leaves the drill, the show and the has-file mark as they
    // were; false then.
    bool LoadProductionDrill(const wxString& path);
    void NewDrill();
    // The drill file this window shows; empty without one.
    wxString GetDrillFile() const;
    // A window made to replace another (a change of language) carries on with the drill file it had (empty: a
    // new drill) once it is on screen, in place of the program's start-up.
    void ContinueWithDrill(const wxString& drillFile);
    void OnExportJSON();
    void OnImportJSON();
    void SaveEnsemble();
    std::shared_ptr<PerformerMetadataList> LoadEnsemble();
    void OnExportShow();
    // Unpacks a show archive, then opens the drill it held.
    bool ImportProduction(const wxString& path, bool ask);

    // The new-drill wizard belongs to a higher subsystem, which registers how one is made on the frame and how it
    // is run (modally from its first page; true when finished). Without a maker the command does nothing.
    struct WizardHooks {
        std::function<wxDialog*(DrillFrame& frame)> create;
        std::function<bool(wxDialog& wizard)> run;
    };
    static void SetWizardHooks(WizardHooks hooks);
    // Command 335: asks about unsaved changes (the wizard may replace the drill), then makes and runs a wizard.
    void OnWizard();
    // Destroys a wizard that is still shown (the frame closes).
    void CloseWizard();
    wxDialog* GetWizard() const { return m_wizard; }

    // Start-up completion, autosave and recovery, shut-down (DrillFrameLifecycle.cpp).
    void InitLifecycle();
    // One autosave attempt: writes the drill to the autosave path when it has unsaved work and the user works here.
    void OnTimerAutoSave(wxTimerEvent& event);
    // Writes the drill to the autosave path; false (logged) when it could not be written.
    bool WriteAutoSave();
    // Offers the autosave file of a run that ended abnormally; true when it was opened as the current drill.
    bool RecoverAutoSave();
    // The message after an upgrade; records the version as the last run.
    void ShowWhatsNew(const wxString& version, const wxString& notes);
    wxTimer* GetAutoSaveTimer() const { return m_autoSaveTimer.get(); }

    // The music player (DrillFrameMusic.cpp): its window, the backend's notifications, File > Load Music.
    void CreateMediaCtrl();
    void OnMediaLoaded(wxMediaEvent& event);
    // Hands a music file to the player; false (the user told) when the player refuses it.
    bool LoadMusic(const wxString& path);
    void OnLoadMedia();

private:
    bool prv_IsMainWindowActive() const;
    void prv_CheckPreviousRun();
    std::unique_ptr<wxTimer> m_autoSaveTimer;
    // Set by Exit once the user has answered the save question, so the forced close that follows knows it.
    bool m_exitAsked = false;
    // Retries a close that had to wait for an open dialog.
    wxTimer m_closeRetry;

    // Tool bars, information pane, dock art and key hints (DrillFrameBars.cpp).
public:
    void InitBars();
    void HighlightToolButton(int id, bool on);
    void UpdateUndoRedoButtons();
    void UpdateToggleToolbar();
    // The selection-mode toggles show the tool mode (1101, 1102, 1103; other modes release all three).
    void SetSelectionModeToggle(int mode);
    class MainToolbar* GetMainToolbar() const { return m_mainToolbar; }
    class ToggleToolbar* GetToggleToolbar() const { return m_toggleToolbar; }
    class InfoPanel* GetInfoPanel() const { return m_infoPanel; }

private:
    class MainToolbar* m_mainToolbar = nullptr;
    class ToggleToolbar* m_toggleToolbar = nullptr;
    class InfoPanel* m_infoPanel = nullptr;

    // Menu bar, accelerators and the command bindings, all built from the command table (FrameCommand.h), with
    // the structural drill edits the commands share (DrillFrameMenus.cpp).
public:
    void InitMenus();
    void AddSet();
    void DeleteSet(int set, int subset, bool mergeCounts, bool refresh);
    bool InsertSubsetAtCount(int set, int subset, int count);
    void OnMoveSelected(int keyCode);
    // Asks, then deletes the selected performers (no undo step; the drill counts as unsaved).
    void DeleteSelectedPerformers();
    // Asks to save the changes, then closes the frame without asking again; Cancel keeps the program open.
    void Exit();
    wxMenu* GetRecentMenu() const { return m_recentMenu; }

private:
    void CreateMenu();
    void CreateAcceleratorTable();
    void prv_FillMenu(wxMenu* menu, const std::vector<crv::FrameCommand>& rows);
    void prv_BindCommands(const std::vector<crv::FrameCommand>& rows);
    void prv_AnswerUpdate(const crv::FrameCommand& row, wxUpdateUIEvent& event);
    void prv_RefreshRecentMenu();
    void prv_OnCharHook(wxKeyEvent& event);
    void prv_CollectShortcuts(const std::vector<crv::FrameCommand>& rows);
    // The command of a shortcut with Shift that the toolkit does not match itself; 0 when there is none.
    int prv_ShiftedShortcut(const wxKeyEvent& event) const;
    int prv_KeypadShortcut(const wxKeyEvent& event) const;
    // Runs a command as its shortcut does: a menu item only while it is enabled.
    void prv_RunShortcut(int id);
    wxMenuBar* m_menuBar = nullptr;
    wxMenu* m_recentMenu = nullptr;
    // Every shortcut of the command table (menu labels and the accelerator table): flags, key code, command.
    struct Shortcut {
        int flags;
        int code;
        int id;
    };
    std::vector<Shortcut> m_shortcuts;

private:
    void CreatePanes();
    void CreatePanelMain();
    void CreatePanelTimeline();
    void CreateInfoPanel();
    void InitPageSetup();
    void prv_TogglePane(const wxString& name);
    void prv_SetPaneShown(const wxString& name, bool shown);

    void OnInit(wxCommandEvent& event);
    void prv_OnShow(wxShowEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnQueuedToolSwitch(wxCommandEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void prv_ShowLoadErrorAndReset(const wxString& message);
    // The views and the moment after the drill changed; atFirstCount when the read left it at the first count.
    void prv_AfterDocumentReplaced(bool atFirstCount = false);

    DrillSetListSingleton* m_setList = nullptr;
    PerformerListSingleton* m_performerList = nullptr;
    PanelMain* m_panelMain = nullptr;
    wxWindow* m_timelinePane = nullptr;
    wxPrintDialogData m_printDialogData;
    std::unique_ptr<wxPageSetupDialogData> m_pageSetupData;
    wxAuiManager m_auiManager;
    wxString m_autoSavePath;
    ProductionInfo m_show;
    bool _hasDrillFile = false;
    wxDialog* m_wizard = nullptr;
    void prv_CompleteAfterFirstPaint();
    void prv_QueueStartupWhenReady();
    wxWindow* prv_FieldViewWindow() const;
    bool m_onScreen = false;
    bool m_complete = false;
    // Completes a window whose field view does not paint soon after the window is on screen.
    wxTimer m_completeFallback;
    static constexpr int kCompleteFallbackMs = 10000;
    FieldFitHold m_fieldFit { *this };
    void prv_FieldFitReady();
    // The start-up completion came before the window was on screen and complete: it runs again once it is.
    bool m_startupWaiting = false;
    // Set by ContinueWithDrill: what the start-up opens instead of the last run's check and the wizard.
    bool m_continuing = false;
    wxString m_continueWith;
    void prv_StartAutoSave();
    // What OnInit opens: the drill a replaced window had, or the program's first start (the last run's check,
    // what is new, the autosave recovered or a new drill and the wizard).
    void prv_ContinueWithDrill();
    void prv_FirstStart();
};

// The one main frame; null before it is constructed.
DrillFrame* GetDrillFrame();
