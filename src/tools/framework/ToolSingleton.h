#pragma once
// The process-wide owner of the current tool: creates a tool from its id, docks its panel, closes and deletes
// the previous one, passes field-view input to it and holds the tool mode (what a field click selects).

#include "foundation/Codes.h"
#include "foundation/VECTOR3.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class Tool;
struct ToolRow;
class wxAuiManager;
class wxString;
class wxWindow;

class ToolSingleton {
public:
    // Builds the tool of an id; the flag is true when the tool was chosen as the default tool of the print layout.
    using Factory = std::function<std::unique_ptr<Tool>(bool asDefault)>;

    static ToolSingleton* Instance() { return GetInstance(); }
    static ToolSingleton* GetInstance();
    static void DestroyInstance();
    static bool HasInstance() { return s_instance != nullptr; }

    // Every folder of tools hands its table of rows (each tool's declaration: id, caption, factory, menu item and
    // button) over at start-up; an id without a factory cannot be opened.
    static void RegisterTools(const ToolRow* rows, size_t count);
    template <size_t N> static void RegisterTools(const ToolRow (&rows)[N]) { RegisterTools(rows, N); }
    // Puts a factory in place of an id's (its caption stays); a null factory takes the tool away.
    static void RegisterTool(int toolId, Factory factory);
    static bool IsToolRegistered(int toolId);
    // The untranslated pane caption of a registered tool id; empty for any other id.
    static wxString GetToolCaption(int toolId);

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
    int m_toolMode = crv::code::MODE_PERFORMER;
    int m_viewMode = 0;
    bool m_switching = false;
    std::vector<unsigned> m_pickedNames;
};
