#pragma once
// The process-wide owner of the current tool: creates a tool from its id, docks its panel, closes and deletes
// the previous one, passes field-view input to it and holds the tool mode (what a field click selects).

#include "foundation/VECTOR3.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class Tool;
class wxAuiManager;
class wxString;
class wxWindow;

class ToolSingleton {
public:
    enum {
        WELCOME_TOOL = 899,
        PRINT_MODE_TOOL = 700,
        PATH_TOOL = 1103,
        MODE_PERFORMER = 1101,
        MODE_FORM = 1102,
        MODE_PATH = 1103,
        MODE_GROUP = 1104,
        MODE_MIN = 1100,
        MODE_MAX = 1148,
        VIEW_PRINT = 700
    };

    // Builds the tool of an id; the flag is true when the tool was chosen as the default tool of the print layout.
    using Factory = std::function<std::unique_ptr<Tool>(bool asDefault)>;

    static ToolSingleton* Instance() { return GetInstance(); }
    static ToolSingleton* GetInstance();
    static void DestroyInstance();
    static bool HasInstance() { return s_instance != nullptr; }

    // The subsystems that own the tools register how to build them; an id without a factory cannot be opened.
    static void RegisterTool(int toolId, Factory factory);
    static bool IsToolRegistered(int toolId);
    // The untranslated pane caption of a tool id; empty for an id outside the table.
    static wxString GetToolCaption(int toolId);
    static bool IsKnownToolId(int toolId);

    // The main frame: its dock manager, the window that parents the panels, and the frame itself (may be null in
    // tests; the pane toggles then stay as they are).
    void SetFrame(wxAuiManager* manager, wxWindow* parent, wxWindow* frame);

    bool SetTool(int toolId);
    void SetToolMode(int mode);
    int GetToolMode() const { return m_toolMode; }
    void SetViewMode(int viewMode) { m_viewMode = viewMode; }
    int GetViewMode() const { return m_viewMode; }
    Tool* GetCurrentTool() const { return m_currentTool; }
    int GetToolId() const { return m_toolId; }
    bool IsToolActive() const { return m_toolId != 0 && !m_switching; }
    bool IsCurrentTool(int toolId) const { return toolId == m_toolId && !m_switching; }
    bool IsSwitching() const { return m_switching; }
    Tool* GetWelcomeTool() const { return m_welcomeTool.get(); }

    bool ToolTakesFieldClicks() const;
    void DrawTool(int renderMode);
    void OnMouseMotion(double x, double y);
    void ClearSelection();
    void SetSelection(int count, const unsigned* names);
    const std::vector<unsigned>& GetPickedNames() const { return m_pickedNames; }
    bool IsToolBusy() const;
    void UpdateToolDisplay();
    // Switches on a later turn of the event loop, so a panel never destroys itself inside its own handler.
    void QueueSetTool(int toolId);

    ToolSingleton(const ToolSingleton&) = delete;
    ToolSingleton& operator=(const ToolSingleton&) = delete;

private:
    ToolSingleton();
    ~ToolSingleton();

    int prv_DefaultToolId() const;
    void prv_EnsureWelcomeTool();
    bool prv_IsInformationHidden() const;
    void prv_ShowPane(const wxString& name, bool show);

    static ToolSingleton* s_instance;

    wxAuiManager* m_manager = nullptr;
    wxWindow* m_parent = nullptr;
    wxWindow* m_frame = nullptr;
    int m_toolId = 0;
    Tool* m_currentTool = nullptr;
    std::unique_ptr<Tool> m_ownedTool;
    std::unique_ptr<Tool> m_welcomeTool;
    int m_toolMode = MODE_PERFORMER;
    int m_viewMode = 0;
    bool m_switching = false;
    std::vector<unsigned> m_pickedNames;
};
