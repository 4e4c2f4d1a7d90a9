#include "frame/MainToolbar.h"

#include "app/Corvanta.h"
#include "model/ToolsPort.h"

#include <wx/bmpbuttn.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace {
struct ButtonRow {
    int id;
    const char* base;
    const char* tip;
    bool dividerAfter;
};

const ButtonRow kRows[] = {
    { 5003, "Save", "Save Production", false },
    { 5000, "Open", "Open Production", false },
    { 5007, "Undo", "Undo Last Action", false },
    { 5008, "Redo", "Redo Last Action", false },
    { 808, "ShowManager", "Show Manager", true },
    { 311, "AddPerf", "Add Performer Tool", false },
    { 821, "Labels", "Edit Performer Labels", false },
    { 802, "Groups", "Groups", false },
    { 809, "Order", "Selection Ordering", false },
    { 804, "Sets", "Set Properties", false },
    { 1009, "Revert", "Revert Performer Tool", false },
    { 824, "Switch", "Switch Performers", true },
    { 811, "Line", "Line Form Tool", false },
    { 810, "Curve", "Multi Curve Form Tool", false },
    { 814, "Arc", "Arc Form Tool", false },
    { 813, "Block", "Block Form Tool", false },
    { 812, "Circle", "Circle Form Tool", false },
    { 815, "Clone", "Clone Form Tool", true },
    { 831, "Rotation", "Rotate Path", false },
    { 830, "Follow", "Follow the Leader", false },
    { 832, "Cascade", "Cascade Stepoff and Halt", true },
    { 820, "Facing", "Performance Detail (Events)", false },
    { 805, "Floors", "Canvas Editor", false },
    { 850, "UniformEd", "Uniform Editor", false },
    { 851, "FlagEd", "Flag Editor", false },
    { 823, "Props", "Prop Editor", true },
    { 806, "Camera", "Camera Tool", false },
    { 861, "Display", "Display Options", false },
};
constexpr int kCascadeId = 832;

bool CascadeEnabled()
{
    return Corvanta::IsBuildFlagEnabled("ENABLE_CASCADE_TOOL");
}
} // namespace

wxBEGIN_EVENT_TABLE(MainToolbar, wxPanel) EVT_ERASE_BACKGROUND(MainToolbar::OnEraseBackground) wxEND_EVENT_TABLE()

    MainToolbar::MainToolbar(wxWindow* parent)
    : wxPanel(parent, ID_BAR, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
    m_background.LoadFile("bitmaps/Tools/BarBG.gif", wxBITMAP_TYPE_GIF);
    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    const bool cascade = CascadeEnabled();
    for (const ButtonRow& row : kRows) {
        if (row.id != kCascadeId || cascade)
            AddButton(row.id, row.tip, row.base);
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

void MainToolbar::HighlightTool(int id, bool on)
{
    const auto found = m_buttons.find(id);
    if (found == m_buttons.end()) {
        wxLogWarning("MainToolbar::HighlightTool Button map does not contain key");
        return;
    }
    const wxImage& image = found->second.images[on ? 1 : 0];
    found->second.button->SetBitmapLabel(image.IsOk() ? wxBitmap(image) : wxBitmap());
    found->second.button->Update();
    found->second.button->Refresh(false);
}

void MainToolbar::UpdateUndoRedoButtons()
{
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    const bool canUndo = tools.CanUndo();
    const bool canRedo = tools.CanRedo();
    if (wxWindow* undo = FindWindow(ID_UNDO))
        undo->Enable(canUndo);
    if (wxWindow* redo = FindWindow(ID_REDO))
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
