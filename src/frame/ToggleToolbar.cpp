#include "frame/ToggleToolbar.h"

#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "foundation/Codes.h"
#include "frame/KeyHintSingleton.h"
#include "model/PerformerListSingleton.h"
#include "widgets/myStaticText.h"

#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/tglbtn.h>
#include <wx/wupdlock.h>

namespace code = crv::code;

namespace {
struct ToggleRow {
    int id;
    const char* name;
    int width;
    const char* tip;
};

const ToggleRow kToggles[] = {
    { code::VIEW_PRINT, "Print", 50, "Printed Page Mode" },
    { code::VIEW_3D, "3D", 50, "3D Mode" },
    { code::VIEW_2D, "2D", 50, "2D Mode" },
    { code::MODE_PATH, "EditPath", 25, "Path Mode" },
    { code::MODE_FORM, "Editform", 25, "Form Selection Mode" },
    { code::MODE_PERFORMER, "EditPerformer", 25, "Performer Selection Mode" },
    { code::SELECTION_RECT, "RecSelect", 25, "Rectangle selection" },
    { code::SELECTION_LASSO, "LassoSelect", 25, "Lasso Selection" },
    { code::SELECTION_DOT, "ProxSelect", 25, "Proximity Selection" },
    { code::CMD_TOGGLE_SNAP, "Snap", 25, "Snap to Grid" },
    { code::CMD_TOGGLE_GRID, "Grid", 25, "Toggle Grid" },
    { code::CMD_TOGGLE_PATHS_FROM, "PathFrom", 25, "Toggle Prev. Path" },
    { code::CMD_TOGGLE_PATHS_TO, "PathTo", 25, "Toggle Next Path" },
    { code::CMD_TOGGLE_PATH_COLOURS, "PathColour", 25, "Toggle Path Colors" },
    { code::CMD_TOGGLE_ALL_PATHS, "AllPaths", 25, "Toggle All Paths" },
    { code::CMD_TOGGLE_LABELS, "Tags", 25, "Toggle Labels" },
    { code::CMD_TOGGLE_GROUPS, "Groups", 25, "Toggle Groups" },
    { code::CMD_TOGGLE_FORMS, "Forms", 25, "Toggle Forms" },
    { code::CMD_TOGGLE_PROPS, "Props", 25, "Toggle Props" },
    { code::CMD_TOGGLE_CANVAS_TEXTURES, "CanTex", 25, "Toggle Canvas Textures" },
    { code::CMD_TOGGLE_DRAW_PERFORMERS, "Performers", 25, "Toggle Performers Drawn" },
    { code::CMD_TOGGLE_PERFORMER_STYLE, "PerfType", 25, "Performer Detail" },
    { code::CMD_TOGGLE_PAPER_MODE, "PaperMode", 25, "Toggle Paper Mode" },
    { code::CMD_TOGGLE_FOLLOW_CAM, "FollowCam", 25, "Toggle Following Performer" },
    { code::CMD_TOGGLE_SCENERY, "Scenery", 25, "Toggle Scenery(Stands)" },
};
// Separators follow the 3rd, 6th and 9th toggle.
constexpr size_t kSeparatorsAfter[] = { 2, 5, 8 };

const int kViewGroup[3] = { code::VIEW_2D, code::VIEW_3D, code::VIEW_PRINT };
const int kModeGroup[3] = { code::MODE_PERFORMER, code::MODE_FORM, code::MODE_PATH };
const int kShapeGroup[3] = { code::SELECTION_RECT, code::SELECTION_LASSO, code::SELECTION_DOT };
} // namespace

wxBEGIN_EVENT_TABLE(ToggleToolbar, wxPanel)
    EVT_ERASE_BACKGROUND(ToggleToolbar::OnEraseBackground)
wxEND_EVENT_TABLE()

ToggleToolbar::ToggleToolbar(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
    m_background.LoadFile("bitmaps/Toggles/ToggleBG.gif", wxBITMAP_TYPE_GIF);
    wxBitmap ender;
    wxBitmap split;
    ender.LoadFile("bitmaps/Toggles/ToggleEnder.gif", wxBITMAP_TYPE_GIF);
    split.LoadFile("bitmaps/Toggles/ToggleSplit.gif", wxBITMAP_TYPE_GIF);
    const auto picture = [this](const wxBitmap& bitmap) {
        return new wxStaticBitmap(this, wxID_ANY, bitmap.IsOk() ? bitmap : wxBitmap(1, 1), wxDefaultPosition,
            wxDefaultSize, 0, "staticBitmap");
    };
    wxStaticBitmap* end = picture(ender);
    wxStaticBitmap* separators[3] = { picture(split), picture(split), picture(split) };
    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    size_t nextSeparator = 0;
    for (size_t i = 0; i < std::size(kToggles); ++i) {
        const ToggleRow& row = kToggles[i];
        AddToggle(row.id, row.tip, row.name, wxSize(row.width, 24));
        if (nextSeparator < std::size(kSeparatorsAfter) && kSeparatorsAfter[nextSeparator] == i)
            m_sizer->Add(separators[nextSeparator++], 0, 0, 0);
    }
    KeyHintSingleton::GetInstance()->SetOwnerWindow(this);
    m_status[0] = new myStaticText(
        this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW, "staticText");
    m_status[1] = new myStaticText(
        this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(20, -1), wxTRANSPARENT_WINDOW, "staticText");
    KeyHintSingleton::GetInstance()->SetFirstStatusWindow(m_status[0])->SetSecondStatusWindow(m_status[1]);
    m_sizer->Add(end, 0, 0, 0);
    m_sizer->Add(m_status[0], 2, wxALIGN_CENTER_VERTICAL, 0);
    m_sizer->Add(m_status[1], 6, wxALIGN_CENTER_VERTICAL, 0);
    SetSizer(m_sizer, true);
    UpdateToggles();
}

void ToggleToolbar::AddToggle(int id, const wxString& toolTip, const wxString& name, const wxSize& size, long style)
{
    static const char* const kSuffixes[] = { "_off.gif", "_click.gif", "_onover.gif", "_disabled.gif" };
    wxImage images[4];
    const wxString base = "bitmaps/Toggles/" + name;
    for (int i = 0; i < 4; ++i)
        if (wxFileName::FileExists(base + kSuffixes[i]))
            images[i].LoadFile(base + kSuffixes[i], wxBITMAP_TYPE_ANY);
    if (style == -1)
        style = wxBORDER_NONE;
    const auto bitmapOf = [](const wxImage& image) { return image.IsOk() ? wxBitmap(image) : wxBitmap(1, 1); };
    auto* toggle = new wxBitmapToggleButton(
        this, id, bitmapOf(images[0]), wxDefaultPosition, size, style, wxDefaultValidator, "check");
    if (images[1].IsOk())
        toggle->SetBitmapPressed(wxBitmap(images[1]));
    if (images[2].IsOk())
        toggle->SetBitmapCurrent(wxBitmap(images[2]));
    if (images[3].IsOk())
        toggle->SetBitmapDisabled(wxBitmap(images[3]));
    toggle->SetToolTip(wxGetTranslation(toolTip));
    m_sizer->Add(toggle, 0, 0, 0);
}

void ToggleToolbar::prv_Press(int id, bool on)
{
    auto* toggle = dynamic_cast<wxToggleButton*>(FindWindow(id));
    if (!toggle)
        return;
    toggle->SetValue(on);
    if (FindFocus() == toggle && GetParent())
        GetParent()->SetFocus();
}

void ToggleToolbar::prv_SetGroup(const int (&group)[3], int id)
{
    wxWindowUpdateLocker freeze(this);
    for (int member : group)
        prv_Press(member, false);
    prv_Press(id, true);
}

void ToggleToolbar::SetViewToggle(int id)
{
    prv_SetGroup(kViewGroup, id);
}

void ToggleToolbar::SetSelectionModeToggle(int id)
{
    prv_SetGroup(kModeGroup, id);
}

void ToggleToolbar::SetSelectionShapeToggle(int id)
{
    prv_SetGroup(kShapeGroup, id);
}

void ToggleToolbar::SetToggle(int id, bool on)
{
    wxWindowUpdateLocker freeze(this);
    prv_Press(id, on);
}

bool ToggleToolbar::IsToggleOn(int id) const
{
    const auto* toggle = dynamic_cast<const wxToggleButton*>(FindWindow(id));
    return toggle && toggle->GetValue();
}

void ToggleToolbar::UpdateToggles()
{
    wxWindowUpdateLocker freeze(this);
    const DisplaySettings& view = GlobalSettings::GetCurrentDisplaySettings();
    const PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    SetToggle(code::CMD_TOGGLE_SNAP, Gui::GetInstance()->IsSnappingOn());
    SetToggle(code::CMD_TOGGLE_GRID, view.GetShowGrid());
    SetToggle(code::CMD_TOGGLE_PATHS_FROM, view.GetShowPathsFrom());
    SetToggle(code::CMD_TOGGLE_PATHS_TO, view.GetShowPathsTo());
    SetToggle(code::CMD_TOGGLE_PATH_COLOURS, view.GetShowPathColours());
    SetToggle(code::CMD_TOGGLE_ALL_PATHS, view.GetShowAllPaths());
    SetToggle(code::CMD_TOGGLE_PROPS, performers.GetDrawProps());
    SetToggle(code::CMD_TOGGLE_LABELS, view.GetShowLabels());
    SetToggle(code::CMD_TOGGLE_GROUPS, view.GetShowGroups());
    SetToggle(code::CMD_TOGGLE_FORMS, view.GetShowForms());
    SetToggle(code::CMD_TOGGLE_CANVAS_TEXTURES, view.GetCanvasTextures());
    SetToggle(code::CMD_TOGGLE_DRAW_PERFORMERS, performers.GetDrawPerformers());
    SetToggle(code::CMD_TOGGLE_PERFORMER_STYLE, view.GetPerformerStyle() == code::PERFORMER_STYLE_FULL);
    SetToggle(code::CMD_TOGGLE_PAPER_MODE, view.GetCanvasTextureType() == code::CANVAS_TEXTURE_PAPER);
    SetToggle(code::CMD_TOGGLE_FOLLOW_CAM, performers.IsFollowCam());
    SetToggle(code::CMD_TOGGLE_SCENERY, view.GetShowScenery());
}

// The first 400 columns are left to the toggles' own background.
void ToggleToolbar::OnEraseBackground(wxEraseEvent& event)
{
    wxDC* dc = event.GetDC();
    if (!dc || !m_background.IsOk())
        return;
    const int width = GetClientSize().GetWidth();
    for (int x = 400; x <= width; ++x)
        dc->DrawBitmap(m_background, x, 0, false);
}
