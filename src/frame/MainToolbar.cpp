#include "frame/MainToolbar.h"

#include "app/Corvanta.h"
#include "foundation/Codes.h"
#include "model/ToolsPort.h"

#include <wx/bmpbuttn.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace code = crv::code;

namespace {
struct ButtonRow {
    int id;
    const char* base;
    const char* tip;
    bool dividerAfter;
    // The tool the button shows pressed while it is current, when that is not its own id.
    int tool = 0;
};

const ButtonRow kRows[] = {
    { code::CMD_SAVE, "Save", "Save Production", false },
    { code::CMD_OPEN, "Open", "Open Production", false },
    { code::CMD_UNDO, "Undo", "Undo Last Action", false },
    { code::CMD_REDO, "Redo", "Redo Last Action", false },
    { code::SHOW_MANAGER_TOOL, "ShowManager", "Show Manager", true },
    { code::NEW_PERFORMER_TOOL, "AddPerf", "Add Performer Tool", false },
    { code::PERFORMER_LABEL_TOOL, "Labels", "Edit Performer Labels", false },
    { code::GROUPS_TOOL, "Groups", "Groups", false },
    { code::ORDERING_TOOL, "Order", "Selection Ordering", false },
    { code::SET_PROPERTIES_TOOL, "Sets", "Set Properties", false },
    { code::CMD_REVERT_PERFORMER, "Revert", "Revert Performer Tool", false, code::REVERT_TOOL },
    { code::SWITCH_PERFORMER_TOOL, "Switch", "Switch Performers", true },
    { code::FORM_LINE_TOOL, "Line", "Line Form Tool", false },
    { code::FORM_BEZIER_TOOL, "Curve", "Multi Curve Form Tool", false },
    { code::FORM_ARC_TOOL, "Arc", "Arc Form Tool", false },
    { code::FORM_BLOCK_TOOL, "Block", "Block Form Tool", false },
    { code::FORM_CIRCLE_TOOL, "Circle", "Circle Form Tool", false },
    { code::FORM_CLONE_TOOL, "Clone", "Clone Form Tool", true },
    { code::ROTATE_PATH_TOOL, "Rotation", "Rotate Path", false },
    { code::FOLLOW_LEADER_TOOL, "Follow", "Follow the Leader", false },
    { code::CASCADE_TOOL, "Cascade", "Cascade Stepoff and Halt", true },
    { code::PERFORMANCE_DETAIL_TOOL, "Facing", "Performance Detail (Events)", false },
    { code::CANVAS_EDITOR_TOOL, "Floors", "Canvas Editor", false },
    { code::UNIFORM_EDITOR_TOOL, "UniformEd", "Uniform Editor", false },
    { code::FLAG_EDITOR_TOOL, "FlagEd", "Flag Editor", false },
    { code::PROPS_TOOL, "Props", "Prop Editor", true },
    { code::CAMERA_TOOL, "Camera", "Camera Tool", false },
    { code::DISPLAY_OPTIONS_TOOL, "Display", "Display Options", false },
};

bool CascadeEnabled()
{
    return Corvanta::IsBuildFlagEnabled("ENABLE_CASCADE_TOOL");
}
} // namespace

wxBEGIN_EVENT_TABLE(MainToolbar, wxPanel)
    EVT_ERASE_BACKGROUND(MainToolbar::OnEraseBackground)
wxEND_EVENT_TABLE()

MainToolbar::MainToolbar(wxWindow* parent)
    : wxPanel(parent, code::ID_MAIN_TOOLBAR, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
    m_background.LoadFile("bitmaps/Tools/BarBG.gif", wxBITMAP_TYPE_GIF);
    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    const bool cascade = CascadeEnabled();
    for (const ButtonRow& row : kRows) {
        if (row.id != code::CASCADE_TOOL || cascade) {
            AddButton(row.id, row.tip, row.base);
            m_buttons[row.id].toolId = row.tool ? row.tool : row.id;
        }
        if (row.dividerAfter)
            AddDivider();
    }
    SetSizer(m_sizer, true);
}

void MainToolbar::AddButton(int id, const wxString& toolTip, const wxString& bitmapBase, long style)
{
    static const char* const kSuffixes[] = { "_off.gif", "_click.gif", "_onover.gif", "_disabled.gif" };
    ToolbarButton record;
    const wxString base = "bitmaps/Tools/" + bitmapBase;
    for (size_t i = 0; i < record.images.size(); ++i) {
        const wxString file = base + kSuffixes[i];
        if (wxFileName::FileExists(file))
            record.images[i].LoadFile(file, wxBITMAP_TYPE_ANY);
    }
    if (style == -1)
        style = wxBORDER_NONE;
    const auto bitmapOf = [](const wxImage& image) { return image.IsOk() ? wxBitmap(image) : wxBitmap(); };
    record.button = new wxBitmapButton(
        this, id, bitmapOf(record.images[0]), wxDefaultPosition, wxSize(39, 39), style, wxDefaultValidator, "button");
    record.button->SetBitmapPressed(bitmapOf(record.images[1]));
    record.button->SetBitmapCurrent(bitmapOf(record.images[2]));
    if (record.images[3].IsOk())
        record.button->SetBitmapDisabled(wxBitmap(record.images[3]));
    record.button->SetToolTip(wxGetTranslation(toolTip));
    m_sizer->Add(record.button, 0, 0, 0);
    m_buttons[id] = record;
}

void MainToolbar::AddDivider()
{
    wxBitmap divider;
    if (!wxFileName::FileExists("bitmaps/Tools/Divider.gif")
        || !divider.LoadFile("bitmaps/Tools/Divider.gif", wxBITMAP_TYPE_GIF) || !divider.IsOk())
        return;
    auto* picture = new wxStaticBitmap(this, wxID_ANY, divider, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    m_sizer->Add(picture, 0, 0, 0);
}

// Most tools have no button (nor have the welcome tool and "no tool"): switching to them is no fault.
void MainToolbar::HighlightTool(int id, bool on)
{
    if (id <= 0)
        return;
    for (auto& [buttonId, record] : m_buttons) {
        if (record.toolId != id)
            continue;
        const wxImage& image = record.images[on ? 1 : 0];
        record.button->SetBitmapLabel(image.IsOk() ? wxBitmap(image) : wxBitmap());
        record.button->Update();
        record.button->Refresh(false);
    }
}

void MainToolbar::UpdateUndoRedoButtons()
{
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    const bool canUndo = tools.CanUndo();
    const bool canRedo = tools.CanRedo();
    if (wxWindow* undo = FindWindow(code::CMD_UNDO))
        undo->Enable(canUndo);
    if (wxWindow* redo = FindWindow(code::CMD_REDO))
        redo->Enable(canRedo);
}

// The first 50 columns are left to the buttons' own background.
void MainToolbar::OnEraseBackground(wxEraseEvent& event)
{
    wxDC* dc = event.GetDC();
    if (!dc || !m_background.IsOk())
        return;
    const int width = GetClientSize().GetWidth();
    for (int x = 50; x <= width; ++x)
        dc->DrawBitmap(m_background, x, 0, false);
}
