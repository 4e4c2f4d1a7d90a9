#include "tools/view/ToolCPanel.h"

#include "app/CameraView.h"
#include "app/FixedViewpoints.h"
#include "app/GlobalSettings.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "view/GL_Window.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <string>

namespace {

// The follow camera's key to the performer an entry of the choice stands for.
class PerformerNameData : public wxClientData {
public:
    explicit PerformerNameData(std::string name)
        : m_name(std::move(name))
    {
    }
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

constexpr int kButton20 = 4;

void Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

} // namespace

ToolCPanel::ToolCPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    auto centred = [](wxSizer* to, wxWindow* w) { to->Add(w, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5); };
    wxBoxSizer* presets = GetFirstSection(_("Presets"));
    m_home = new myPropertiesButton(this, wxID_ANY, _("Home"));
    centred(presets, m_home);
    m_home->Bind(wxEVT_BUTTON, &ToolCPanel::OnButtonHome, this);
    const auto& fixed = crv::viewpoints::Fixed();
    for (int n = 0; n < crv::viewpoints::kFixedCount; ++n) {
        m_fixed[n] = new myPropertiesButton(this, wxID_ANY, wxGetTranslation(fixed[n].caption));
        centred(presets, m_fixed[n]);
        m_fixed[n]->Bind(wxEVT_BUTTON, [this, n](wxCommandEvent&) { GoToFixed(n); });
    }
    presets->Add(new myStaticText(this, wxID_ANY, _("User Defined:")), 0, wxALL, 5);
    auto* rows = new wxFlexGridSizer(3, 2, 4);
    for (int n = 0; n < kUserViews; ++n) {
        m_user[n] = new myButtonArrow(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(20, 18), 0, kButton20);
        m_update[n] = new myPropertiesButtonHalf(this, wxID_ANY, _("Update"));
        rows->Add(m_user[n], 0, wxALIGN_CENTER_VERTICAL);
        rows->Add(new myStaticText(this, wxID_ANY, wxString::Format("F%d", 8 + n)), 0, wxALIGN_CENTER_VERTICAL);
        rows->Add(m_update[n], 0, wxALIGN_CENTER_VERTICAL);
        m_user[n]->Bind(wxEVT_BUTTON, [this, n](wxCommandEvent&) { GoToUser(n); });
        m_update[n]->Bind(wxEVT_BUTTON, [this, n](wxCommandEvent&) { OnButtonUpdatePreset(n); });
    }
    presets->Add(rows, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxBoxSizer* follow = GetSecondSection(_("Follow Performer"));
    follow->Add(new myStaticText(this, wxID_ANY, _("Select Performer:")), 0, wxALL, 5);
    m_performers = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    centred(follow, m_performers);
    m_follow = new mySkinCheckBox(this, wxID_ANY, _("Follow Performer"));
    follow->Add(m_follow, 0, wxALL, 5);
    m_performers->Bind(wxEVT_CHOICE, &ToolCPanel::OnChoicePerformer, this);
    m_follow->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCPanel::OnCheckFollowPerformer), nullptr, this);

    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

ToolCPanel::~ToolCPanel() = default;

Camera* ToolCPanel::prv_Camera() const
{
    DrillFrame* frame = GetDrillFrame();
    GL_Window* view = frame && frame->GetPanelMain() ? frame->GetPanelMain()->GetGLWindow() : nullptr;
    return view ? &view->GetCamera() : nullptr;
}

void ToolCPanel::OnButtonHome(wxCommandEvent&)
{
    if (Camera* camera = prv_Camera())
        camera->Reset();
    Redraw();
    UpdateToolDisplay();
}

void ToolCPanel::prv_Place(const VECTOR3& eye, const VECTOR3& focus, int viewMode)
{
    DrillFrame* frame = GetDrillFrame();
    PanelMain* main = frame ? frame->GetPanelMain() : nullptr;
    if (!main)
        return;
    if (main->GetDisplayMode() != viewMode)
        frame->SetViewMode(viewMode, true);
    // After the switch, which sets the camera up for its mode: the points are read in the new mode.
    if (PanelMainFieldView* view = main->GetFieldView())
        view->PlaceCamera(eye.x, eye.y, eye.z, focus.x, focus.y, focus.z);
    Redraw();
    UpdateToolDisplay();
}

void ToolCPanel::GoToFixed(int n)
{
    const FixedViewpoint& point = crv::viewpoints::Fixed()[n];
    prv_Place(point.eye, point.focus, point.viewMode);
}

void ToolCPanel::GoToUser(int n)
{
    const CameraView stored = GlobalSettings::GetInstance()->GetCameraView(n);
    prv_Place(stored.GetPosition(), stored.GetTarget(), crv::code::VIEW_3D);
}

void ToolCPanel::OnButtonUpdatePreset(int n)
{
    if (Camera* camera = prv_Camera())
        GlobalSettings::GetInstance()->SetCameraView(CameraView(camera->GetLocation(), camera->GetFocus()), n);
}

void ToolCPanel::OnCheckFollowPerformer(wxCommandEvent&)
{
    const bool on = PerformerListSingleton::GetInstance().SetFollowCam(m_follow->GetValue());
    if (!on)
        m_follow->SetValue(false);
    // Dragging pans while the follow camera is off and orbits round the performer while it is on.
    if (Camera* camera = prv_Camera())
        camera->SetPanMode(!m_follow->GetValue());
    Redraw();
    if (DrillFrame* frame = GetDrillFrame())
        frame->UpdateToggleToolbar();
}

void ToolCPanel::OnChoicePerformer(wxCommandEvent&)
{
    const int at = m_performers->GetSelection();
    if (at != wxNOT_FOUND && !m_performers->GetString(at).empty())
        PerformerListSingleton::GetInstance().SetFollowTarget(
            static_cast<PerformerNameData*>(m_performers->GetClientObject(at))->GetName());
    Redraw();
}

void ToolCPanel::FillPerformerChoice()
{
    m_performers->Clear();
    PerformerListSingleton& list = PerformerListSingleton::GetInstance();
    const auto followed = list.GetFollowedPerformer();
    const std::string followedName = followed ? followed->GetName() : std::string();
    auto add = [this](const Performer& p) {
        m_performers->Append(wxString::FromUTF8(p.GetTag()), new PerformerNameData(p.GetName()));
    };
    if (PerformerGroup* selection = list.GetSelectionGroup(false)) {
        for (int i = 0; i < selection->GetCount(); ++i)
            if (auto p = selection->GetPerformerAt(i))
                add(*p);
    } else {
        for (const auto& p : list.GetPerformerList())
            add(*p);
    }
    if (m_performers->GetCount() == 0)
        return;
    int chosen = 0;
    for (unsigned i = 0; i < m_performers->GetCount(); ++i)
        if (static_cast<PerformerNameData*>(m_performers->GetClientObject(i))->GetName() == followedName)
            chosen = static_cast<int>(i);
    m_performers->SetSelection(chosen);
}

void ToolCPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    m_follow->SetValue(PerformerListSingleton::GetInstance().IsFollowCam());
    FillPerformerChoice();
}
