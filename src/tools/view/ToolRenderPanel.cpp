#include "tools/view/ToolRenderPanel.h"

#include "app/FixedViewpoints.h"
#include "field/Gui.h"
#include "foundation/Codes.h"
#include "foundation/MiscPaths.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/TimelinePort.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "tools/view/RenderRules.h"
#include "view/GL_Window.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"

#include <wx/dirdlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace code = crv::code;

namespace {

struct RadioRow {
    int id;
    const char* caption;
    bool startsGroup;
};
// Under each of the labels "Capture Range:", "Capture Size:" and "View Point:" in turn.
const RadioRow kRanges[] = { { 1000, "Whole Production", true }, { 1001, "Playback Range", false } };
const RadioRow kSizes[] = { { 1002, "Current Frame", true }, { 1004, "800x600 (4:3)", false },
    { 1005, "1280x720 (16:9)", false }, { 1006, "1920x1080 (16:9)", false } };
const RadioRow kViews[] = { { 1007, "Current", true }, { 1008, "2D Whole Canvas", false },
    { 1010, "3D Low Box", false }, { 1011, "3D High Box", false } };

wxSize CaptureSize(int choice)
{
    switch (choice) {
    case ToolRenderPanel::ID_800_600:
        return wxSize(800, 600);
    case ToolRenderPanel::ID_1280_720:
        return wxSize(1280, 720);
    case ToolRenderPanel::ID_1920_1080:
        return wxSize(1920, 1080);
    default:
        return wxDefaultSize;
    }
}

void Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

} // namespace

ToolRenderPanel::ToolRenderPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    if (wxWindow* view = prv_View())
        m_viewSize = view->GetClientSize();
    UpdateCaptureRange();
    m_location = crv::misc::GetDocumentsDir(true);

    wxBoxSizer* section = GetFirstSection(_("Render"));
    auto label = [this, section](const char* text) {
        section->Add(new myStaticText(this, wxID_ANY, wxGetTranslation(text)), 0, wxALL, 5);
    };
    auto radios = [this, section](const auto& rows, void (ToolRenderPanel::*handler)(int)) {
        for (const RadioRow& row : rows) {
            auto* radio = new mySkinRadioButton(this, row.id, wxGetTranslation(row.caption), wxDefaultPosition,
                wxDefaultSize, row.startsGroup ? wxRB_GROUP : 0);
            radio->SetValue(row.id == ID_PLAYBACK_RANGE || row.id == ID_CURRENT_FRAME || row.id == ID_VIEW_CURRENT);
            section->Add(radio, 0, wxALL, 5);
            m_radios.push_back(radio);
            radio->GetRadioButton()->Bind(
                wxEVT_RADIOBUTTON, [this, handler, id = row.id](wxCommandEvent&) { (this->*handler)(id); });
        }
    };
    label("Capture Range:");
    radios(kRanges, &ToolRenderPanel::OnRadioCaptureRange);
    label("Capture Size:");
    radios(kSizes, &ToolRenderPanel::OnRadioCaptureSize);
    label("View Point:");
    radios(kViews, &ToolRenderPanel::OnRadioViewPoint);
    label("Filename:");
    m_fileName = new CrvTextCtrl(this, wxID_ANY, "Best_Drill_Ever", wxDefaultPosition, wxSize(112, 20));
    section->Add(m_fileName, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    label("Location:");
    m_locationLabel = new myStaticText(this, wxID_ANY, wxEmptyString);
    section->Add(m_locationLabel, 0, wxALL, 5);
    m_change = new myPropertiesButtonHalf(this, wxID_ANY, _("Change"));
    section->Add(m_change, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_render = new myPropertiesButton(this, wxID_ANY, _("Render"));
    section->Add(m_render, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    LayoutSections();
    Layout();
    m_change->Bind(wxEVT_BUTTON, &ToolRenderPanel::OnButtonChangeLocation, this);
    // The render itself is not built: the button collects nothing and writes nothing.
    m_render->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {});
}

ToolRenderPanel::~ToolRenderPanel()
{
    if (wxWindow* view = prv_View(); view && m_viewSize.IsFullySpecified())
        view->SetClientSize(m_viewSize);
}

wxWindow* ToolRenderPanel::prv_View() const
{
    DrillFrame* frame = GetDrillFrame();
    return frame && frame->GetPanelMain() ? frame->GetPanelMain()->GetGLWindow() : nullptr;
}

mySkinRadioButton* ToolRenderPanel::GetRadio(int id) const
{
    for (mySkinRadioButton* radio : m_radios)
        if (radio->GetRadioButton()->GetId() == id)
            return radio;
    return nullptr;
}

void ToolRenderPanel::OnRadioCaptureRange(int id)
{
    GetRadio(id)->SetValue(true);
    Update();
    m_rangeChoice = id;
    if (id == ID_WHOLE_PRODUCTION) {
        m_range.SetStart(CountPosition(1, 0, 0));
        m_range.SetEnd(CountPosition(DrillSetListSingleton::GetInstance().GetNumberOfSets(), 0, 0));
    } else {
        UpdateCaptureRange();
    }
}

void ToolRenderPanel::OnRadioCaptureSize(int id)
{
    GetRadio(id)->SetValue(true);
    Update();
    ApplyCaptureSize(id);
}

void ToolRenderPanel::ApplyCaptureSize(int choice)
{
    m_sizeChoice = choice;
    const wxSize size = CaptureSize(choice);
    if (!size.IsFullySpecified())
        return;
    if (wxWindow* view = prv_View())
        view->SetClientSize(size);
    Redraw();
}

void ToolRenderPanel::OnRadioViewPoint(int id)
{
    GetRadio(id)->SetValue(true);
    Update();
    DrillFrame* frame = GetDrillFrame();
    auto* view = dynamic_cast<GL_Window*>(prv_View());
    if (id == ID_VIEW_CURRENT || !frame || !view)
        return;
    Camera& camera = view->GetCamera();
    VECTOR3 eye(0.0f, 0.0f, 0.0f);
    VECTOR3 focus(0.0f, 0.0f, 0.0f);
    int mode = code::VIEW_3D;
    if (id == ID_VIEW_2D_CANVAS) {
        const Gui& canvas = *Gui::GetInstance();
        float majorWidth = 0.0f;
        float majorDepth = 0.0f;
        canvas.GetGridDistancesBetweenMajorLines(majorWidth, majorDepth);
        const wxSize size = view->GetClientSize();
        camera.SetOrthoZoom(crv::render::FitOrthoZoom(
            canvas.GetCanvasWidthInFeet(), canvas.GetCanvasDepthInFeet(), majorWidth, majorDepth, size.x, size.y));
        mode = code::VIEW_2D;
    } else {
        const auto& fixed = crv::viewpoints::Fixed();
        const FixedViewpoint& box
            = fixed[id == ID_VIEW_HIGH_BOX ? crv::viewpoints::HIGH_PRESS_BOX : crv::viewpoints::LOW_PRESS_BOX];
        eye = box.eye;
        focus = box.focus;
    }
    frame->SetViewMode(mode, false);
    ApplyCaptureSize(m_sizeChoice);
    camera.SetLocationAndFocus(eye, focus);
    frame->RefreshViews();
}

void ToolRenderPanel::UpdateCaptureRange()
{
    CountPosition start;
    CountPosition end;
    if (crv::ports::Timeline().GetPlaybackRange(start, end)) {
        m_range.SetStart(start);
        m_range.SetEnd(end);
    }
}

void ToolRenderPanel::SetLocation(const wxString& folder)
{
    m_location = folder;
    UpdateToolDisplay();
}

void ToolRenderPanel::OnButtonChangeLocation(wxCommandEvent&)
{
    wxDirDialog dialog(this, _("Choose input directory"), m_location, wxDD_DEFAULT_STYLE);
    if (dialog.ShowModal() == wxID_OK)
        SetLocation(dialog.GetPath() + wxFILE_SEP_PATH);
    const int offset = GetScrollOffset();
    ScrollContent(-offset);
    Layout();
    ScrollContent(offset);
    Refresh();
}

void ToolRenderPanel::UpdateLocationLabel()
{
    m_locationLabel->SetLabel(crv::render::LocationLabel(m_location));
    m_locationLabel->SetToolTip(m_location);
    Layout();
    Refresh();
}

void ToolRenderPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    UpdateLocationLabel();
    if (m_rangeChoice == ID_PLAYBACK_RANGE)
        UpdateCaptureRange();
}
