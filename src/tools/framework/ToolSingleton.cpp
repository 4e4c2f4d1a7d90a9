#include "tools/framework/ToolSingleton.h"

#include "app/GlobalSettings.h"
#include "foundation/DebugBuffer.h"
#include "model/FramePort.h"
#include "model/PerformerListSingleton.h"
#include "model/ViewsPort.h"
#include "tools/framework/Tool.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolWelcome.h"
#include "widgets/ToolPanel.h"

#include <wx/aui/framemanager.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <map>
#include <vector>

ToolSingleton* ToolSingleton::s_instance = nullptr;

namespace {
// What the tool switch knows of a registered tool.
struct ToolEntry {
    wxString caption;
    ToolSingleton::Factory factory;
};

std::map<int, ToolEntry>& Registry()
{
    static std::map<int, ToolEntry> registry;
    return registry;
}

std::vector<ToolRow>& Rows()
{
    static std::vector<ToolRow> rows;
    return rows;
}

// A folder's table handed over again (the tests do) replaces its rows instead of adding menu items twice.
void KeepRow(const ToolRow& row)
{
    std::vector<ToolRow>& rows = Rows();
    const auto same = std::find_if(rows.begin(), rows.end(), [&row](const ToolRow& kept) { return kept.id == row.id; });
    if (same == rows.end())
        rows.push_back(row);
    else
        *same = row;
}

// Freezes the windows a frame holds now, not the frame: a window made in a frozen parent starts frozen, and a
// multi-line text field of a new tool pane made so crashed the toolkit on its first text.
class FrozenChildren {
public:
    explicit FrozenChildren(wxWindow* frame)
    {
        if (!frame)
            return;
        for (wxWindow* child : frame->GetChildren())
            if (!child->IsTopLevel()) {
                child->Freeze();
                m_frozen.emplace_back(child);
            }
    }
    ~FrozenChildren()
    {
        for (wxWeakRef<wxWindow>& child : m_frozen)
            if (child)
                child->Thaw();
    }
    FrozenChildren(const FrozenChildren&) = delete;
    FrozenChildren& operator=(const FrozenChildren&) = delete;

private:
    std::vector<wxWeakRef<wxWindow>> m_frozen;
};

// Clears the switching flag on every way out of SetTool.
class ToolSwitchGuard {
public:
    explicit ToolSwitchGuard(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~ToolSwitchGuard() { m_flag = false; }

private:
    bool& m_flag;
};
} // namespace

ToolSingleton* ToolSingleton::GetInstance()
{
    if (!s_instance)
        s_instance = new ToolSingleton();
    return s_instance;
}

void ToolSingleton::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void ToolSingleton::RegisterTools(const ToolRow* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        KeepRow(rows[i]);
        if (rows[i].factory)
            Registry()[rows[i].id] = { rows[i].caption, rows[i].factory };
    }
}

void ToolSingleton::RegisterTool(int toolId, Factory factory)
{
    if (factory)
        Registry()[toolId].factory = std::move(factory);
    else
        Registry().erase(toolId);
}

bool ToolSingleton::IsToolRegistered(int toolId)
{
    return toolId == crv::code::WELCOME_TOOL || Registry().count(toolId) > 0;
}

wxString ToolSingleton::GetToolCaption(int toolId)
{
    const auto found = Registry().find(toolId);
    return found == Registry().end() ? wxString() : found->second.caption;
}

const std::vector<ToolRow>& RegisteredToolRows()
{
    return Rows();
}

ToolSingleton::ToolSingleton() = default;

ToolSingleton::~ToolSingleton()
{
    // At shut-down the dock manager is already detached; the panels are the frame's children and go with it.
    m_manager = nullptr;
    SetTool(crv::code::DEFAULT_TOOL);
    m_currentTool = nullptr;
    m_ownedTool.reset();
    m_welcomeTool.reset();
}

void ToolSingleton::SetFrame(wxAuiManager* manager, wxWindow* parent, wxWindow* frame)
{
    m_manager = manager;
    m_parent = parent;
    m_frame = frame;
}

int ToolSingleton::prv_DefaultToolId() const
{
    // A default that nobody can build yet falls back to the welcome tool, so "close the tool" always works.
    if (m_viewMode == crv::code::VIEW_PRINT && IsToolRegistered(crv::code::PRINT_MODE_TOOL))
        return crv::code::PRINT_MODE_TOOL;
    if (m_toolMode == crv::code::MODE_PATH && IsToolRegistered(crv::code::PATHS_TOOL))
        return crv::code::PATHS_TOOL;
    return crv::code::WELCOME_TOOL;
}

void ToolSingleton::prv_ShowPane(const wxString& name, bool show)
{
    if (!m_manager)
        return;
    wxAuiPaneInfo& pane = m_manager->GetPane(name);
    if (pane.IsOk())
        pane.Show(show);
}

bool ToolSingleton::prv_IsInformationHidden() const
{
    if (!m_manager)
        return false;
    const wxAuiPaneInfo& pane = m_manager->GetPane("Information");
    return pane.IsOk() && !pane.IsShown();
}

void ToolSingleton::prv_EnsureWelcomeTool()
{
    if (m_welcomeTool)
        return;
    m_welcomeTool = std::make_unique<ToolWelcome>();
    if (!m_parent || !m_manager)
        return;
    ToolPanel* panel = m_welcomeTool->CreatePanel(m_parent);
    m_manager->AddPane(panel,
        wxAuiPaneInfo()
            .Name("Welcome")
            .Left()
            .Position(0)
            .MinSize(155, 150)
            .DestroyOnClose()
            .Floatable(false)
            .Fixed()
            .CloseButton(false)
            .Caption(_("Welcome")));
    prv_ShowPane("Welcome", true);
}

bool ToolSingleton::SetTool(int toolId)
{
    wxLogStatus("ToolSingleton::SetTool: %i", toolId);
    if (m_switching)
        return false;
    ToolSwitchGuard guard(m_switching);

    bool printDefault = false;
    if (toolId == crv::code::DEFAULT_TOOL || toolId == crv::code::WELCOME_TOOL) {
        toolId = prv_DefaultToolId();
        printDefault = toolId == crv::code::PRINT_MODE_TOOL;
    }
    if (!IsToolRegistered(toolId)) {
        wxLogWarning("ToolSingleton::SetTool: no tool %i in this program.", toolId);
        return false;
    }

    prv_EnsureWelcomeTool();
    if (m_frame && prv_IsInformationHidden())
        crv::ports::Frame().ToggleInformationPane(m_frame);

    if (m_toolId == crv::code::WELCOME_TOOL) {
        if (toolId == crv::code::WELCOME_TOOL)
            return true;
        prv_ShowPane("Welcome", false);
    }

    if (m_currentTool) {
        if (toolId == m_toolId) {
            wxLogStatus("ToolSingleton::SetTool: New tool is same as old tool.");
            m_switching = false;
            UpdateToolDisplay();
            if (crv::code::IsFormTool(toolId))
                SetToolMode(crv::code::MODE_FORM);
            else if (crv::code::IsPathTool(toolId))
                SetToolMode(crv::code::MODE_PATH);
            return true;
        }
        if (m_toolId != crv::code::WELCOME_TOOL) {
            if (!m_currentTool->ClosePanel()) {
                wxLogStatus("ToolSingleton::SetTool: Closing old tool failed. %i", m_toolId);
                return false;
            }
            // The panel detached its own pane while closing; the tool goes now.
            m_currentTool = nullptr;
            m_ownedTool.reset();
        }
        m_currentTool = nullptr;
    }

    // Building the pane, the button highlights, the layout and the redraw each paint the whole window at once (the
    // dock manager repaints the frame after every layout), the field view drawn each time: frozen until the
    // switch is done, the window paints once with the new tool (and again if the toolkit then sizes it anew).
    FrozenChildren onePaint(m_frame);
    const int previousId = m_toolId;
    m_toolId = toolId;
    wxString caption;
    if (toolId == crv::code::WELCOME_TOOL) {
        m_currentTool = m_welcomeTool.get();
        prv_ShowPane("Welcome", true);
    } else {
        // Through the mode setter, so that the mode toggles show it too.
        if (crv::code::IsFormTool(toolId))
            SetToolMode(crv::code::MODE_FORM);
        m_ownedTool = Registry()[toolId].factory(printDefault);
        m_currentTool = m_ownedTool.get();
        caption = wxGetTranslation(GetToolCaption(toolId));
        if (m_currentTool && m_parent && m_manager) {
            ToolPanel* panel = m_currentTool->CreatePanel(m_parent);
            if (panel)
                m_manager->AddPane(panel,
                    wxAuiPaneInfo()
                        .Name("ToolPane")
                        .Left()
                        .Position(0)
                        .MinSize(155, 150)
                        .Floatable(false)
                        .Fixed()
                        .CloseButton(toolId != crv::code::PRINT_MODE_TOOL)
                        .Caption(caption));
        }
    }
    wxLogStatus("ToolSingleton::SetTool: %s", caption);
    if (m_frame) {
        crv::ports::Frame().HighlightToolButton(m_frame, previousId, false);
        crv::ports::Frame().HighlightToolButton(m_frame, toolId, true);
    }
    if (m_manager)
        m_manager->Update();
    crv::ports::Views().RefreshViews();
    return true;
}

void ToolSingleton::SetToolMode(int mode)
{
    if (mode < crv::code::MODE_MIN || mode > crv::code::MODE_MAX) {
        GetDebugBuffer().Append("\nToolSingleton::SetToolMode mode is out of range\n");
        return;
    }
    const int oldMode = m_toolMode;
    m_toolMode = mode;
    // The toggles show the mode that clicks in the field view act in, whoever changed it.
    if (m_frame)
        crv::ports::Frame().SetSelectionModeToggle(m_frame, mode);
    if (oldMode == crv::code::MODE_PATH && m_toolId == crv::code::PATHS_TOOL && mode != crv::code::MODE_PATH)
        SetTool(crv::code::DEFAULT_TOOL);
    if (mode == crv::code::MODE_PERFORMER)
        PerformerListSingleton::GetInstance().UpdateSelectionWidgets(true, true);
    if (mode == crv::code::MODE_FORM) {
        GlobalSettings::GetCurrentDisplaySettings().SetShowForms(true);
        if (m_frame)
            crv::ports::Frame().UpdateToggleToolbar(m_frame);
    }
}

bool ToolSingleton::ToolTakesFieldClicks() const
{
    return IsToolActive() && m_currentTool && m_currentTool->TakesFieldClicks();
}

void ToolSingleton::DrawTool(int renderMode)
{
    if (IsToolActive() && m_currentTool)
        m_currentTool->Draw(renderMode);
}

void ToolSingleton::OnMouseMotion(double x, double y)
{
    if (IsToolActive() && m_currentTool)
        m_currentTool->OnMouseMotion(VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f));
}

void ToolSingleton::ClearSelection()
{
    m_pickedNames.clear();
    if (IsToolActive() && m_currentTool)
        m_currentTool->OnSelectionCleared();
}

void ToolSingleton::SetSelection(int count, const unsigned* names)
{
    if (!IsToolActive() || !m_currentTool)
        return;
    ClearSelection();
    for (int i = 0; i < count && names; ++i)
        m_pickedNames.push_back(names[i]);
    // The first name is the tool's own id; the tool gets only its element's names.
    if (count > 0 && names)
        m_currentTool->SetSelection(count - 1, names + 1);
    else
        m_currentTool->SetSelection(0, nullptr);
}

bool ToolSingleton::IsToolBusy() const
{
    return IsToolActive() && m_currentTool && m_currentTool->IsBusy();
}

void ToolSingleton::UpdateToolDisplay()
{
    if (IsToolActive() && m_currentTool && !PerformerListSingleton::GetInstance().IsPlaying())
        m_currentTool->UpdateToolDisplay();
}

void ToolSingleton::QueueSetTool(int toolId)
{
    wxWindow* target = m_frame ? m_frame : m_parent;
    if (!target)
        return;
    crv::ports::Frame().QueueToolSwitch(target, toolId);
}
