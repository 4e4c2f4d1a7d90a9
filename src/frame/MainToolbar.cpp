#include "frame/MainToolbar.h"

#include "app/Corvanta.h"
#include "foundation/Codes.h"
#include "model/ToolsPort.h"
#include "tools/framework/ToolRow.h"

#include <wx/bmpbuttn.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <vector>

namespace code = crv::code;

namespace {
// The buttons of commands that open no tool, before the tools' buttons.
struct ButtonRow {
    int id;
    const char* base;
    const char* tip;
};

const ButtonRow kCommandButtons[] = {
    { code::CMD_SAVE, "Save", "Save Production" },
    { code::CMD_OPEN, "Open", "Open Production" },
    { code::CMD_UNDO, "Undo", "Undo Last Action" },
    { code::CMD_REDO, "Redo", "Redo Last Action" },
};

// The registered tools that have a button, in the order of their rank.
std::vector<const ToolRow*> ToolButtonRows()
{
    std::vector<const ToolRow*> rows;
    for (const ToolRow& row : RegisteredToolRows())
        if (row.button.image)
            rows.push_back(&row);
    std::stable_sort(
        rows.begin(), rows.end(), [](const ToolRow* a, const ToolRow* b) { return a->button.rank < b->button.rank; });
    return rows;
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
    for (const ButtonRow& row : kCommandButtons) {
        AddButton(row.id, row.tip, row.base);
        m_buttons[row.id].toolId = row.id;
    }
    // A divider stays where its row puts it, also when the row's button is not shown.
    for (const ToolRow* row : ToolButtonRows()) {
        if (row->button.dividerBefore)
            AddDivider();
        if (row->buildFlag && !Corvanta::IsBuildFlagEnabled(row->buildFlag))
            continue;
        AddButton(row->CommandId(), row->button.tip, row->button.image);
        m_buttons[row->CommandId()].toolId = row->id;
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
