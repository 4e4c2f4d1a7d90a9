#include "tools/equipment/ToolPrPanel.h"

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "frame/DrillFrame.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "tools/equipment/ToolProps.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/wupdlock.h>

// clang-format off
wxBEGIN_EVENT_TABLE(ToolPrPanel, ToolPanel)
    EVT_SPINCTRL(ToolPrPanel::ID_SPIN_WIDTH, ToolPrPanel::OnSpinWidth)
    EVT_SPINCTRL(ToolPrPanel::ID_SPIN_DEPTH, ToolPrPanel::OnSpinDepth)
    EVT_SPINCTRL(ToolPrPanel::ID_SPIN_HEIGHT, ToolPrPanel::OnSpinHeight)
    EVT_TEXT(ToolPrPanel::ID_LABEL, ToolPrPanel::OnTextLabel)
    EVT_COLOURPICKER_CHANGED(wxID_ANY, ToolPrPanel::OnColourChanged)
    EVT_BUTTON(ToolPrPanel::ID_FACE_LOAD + 0, ToolPrPanel::OnButtonLoadtexture)
    EVT_BUTTON(ToolPrPanel::ID_FACE_LOAD + 1, ToolPrPanel::OnButtonLoadtexture)
    EVT_BUTTON(ToolPrPanel::ID_FACE_LOAD + 2, ToolPrPanel::OnButtonLoadtexture)
    EVT_BUTTON(ToolPrPanel::ID_FACE_LOAD + 3, ToolPrPanel::OnButtonLoadtexture)
    EVT_BUTTON(ToolPrPanel::ID_FACE_LOAD + 4, ToolPrPanel::OnButtonLoadtexture)
    EVT_BUTTON(ToolPrPanel::ID_FACE_LOAD + 5, ToolPrPanel::OnButtonLoadtexture)
    EVT_CHECKBOX(ToolPrPanel::ID_FACE_CHECK + 0, ToolPrPanel::OnCheckFaceTexture)
    EVT_CHECKBOX(ToolPrPanel::ID_FACE_CHECK + 1, ToolPrPanel::OnCheckFaceTexture)
    EVT_CHECKBOX(ToolPrPanel::ID_FACE_CHECK + 2, ToolPrPanel::OnCheckFaceTexture)
    EVT_CHECKBOX(ToolPrPanel::ID_FACE_CHECK + 3, ToolPrPanel::OnCheckFaceTexture)
    EVT_CHECKBOX(ToolPrPanel::ID_FACE_CHECK + 4, ToolPrPanel::OnCheckFaceTexture)
    EVT_CHECKBOX(ToolPrPanel::ID_FACE_CHECK + 5, ToolPrPanel::OnCheckFaceTexture)
    EVT_BUTTON(ToolPrPanel::ID_DUPLICATE, ToolPrPanel::OnButtonDuplicate)
    EVT_BUTTON(ToolPrPanel::ID_NEW, ToolPrPanel::OnButtonNew)
    EVT_BUTTON(ToolPrPanel::ID_COMBINE, ToolPrPanel::OnButtonCombine)
    EVT_BUTTON(ToolPrPanel::ID_MULTI_MODE, ToolPrPanel::OnButtonMultiMode)
    EVT_BUTTON(ToolPrPanel::ID_DELETE, ToolPrPanel::OnButtonDelete)
    EVT_BUTTON(ToolPrPanel::ID_LOAD, ToolPrPanel::OnButtonLoadProp)
    EVT_BUTTON(ToolPrPanel::ID_SAVE, ToolPrPanel::OnButtonSaveProp)
    EVT_BUTTON(ToolPrPanel::ID_REPLACE, ToolPrPanel::OnButtonReplace)
    EVT_LISTBOX(ToolPrPanel::ID_LIST_PROPS, ToolPrPanel::OnListProps)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

const char* const kFaceNames[ToolPrPanel::kFaceCount] = { "Front", "Back", "Top", "Left", "Right", "Bottom" };

// The pit model an entry of the 3D model choice stands for.
class ModelName3D : public wxClientData {
public:
    explicit ModelName3D(const wxString& name)
        : m_name(name)
    {
    }
    const wxString& GetName() const { return m_name; }

private:
    wxString m_name;
};

// The prop performer an entry of "Current Props:" stands for.
class PerformerProp : public wxClientData {
public:
    explicit PerformerProp(std::shared_ptr<Performer> performer)
        : m_performer(std::move(performer))
    {
    }
    std::shared_ptr<Performer> GetPerformer() const { return m_performer; }

private:
    std::shared_ptr<Performer> m_performer;
};

PropBase* PropOf(const Performer& performer)
{
    return dynamic_cast<PropBase*>(performer.GetProp());
}

Camera* FieldCamera()
{
    GL_Window* view = GL_Window::GetCurrent();
    return view ? &view->GetCamera() : nullptr;
}

// The frame's 3D view (its toggle and display follow); the camera alone when there is no frame.
void ShowIn3D()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->SetViewMode(crv::code::VIEW_3D, false);
    else if (Camera* camera = FieldCamera())
        camera->SetViewMode(crv::code::VIEW_3D);
}

} // namespace

ToolPrPanel::ToolPrPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
    , m_propGroup(std::make_unique<PerformerGroup>(std::string()))
{
    auto label = [this](wxBoxSizer* section, const char* text) {
        section->Add(new myStaticText(this, wxID_ANY, wxGetTranslation(text)), 0, wxALL, 5);
    };
    auto centred = [](wxBoxSizer* section, wxWindow* window, int border = 5) {
        section->Add(window, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    };
    auto half
        = [this](int id, const char* text) { return new myPropertiesButtonHalf(this, id, wxGetTranslation(text)); };

    wxBoxSizer* create = GetFirstSection(_("Create"));
    m_new = half(ID_NEW, "New");
    m_new->SetHighlighted(true);
    centred(create, m_new, 10);
    label(create, "Combine Selected Props:");
    m_combine = new myPropertiesButton(this, ID_COMBINE, _("Combine"));
    centred(create, m_combine);
    label(create, "Edit Combined Props:");
    m_multiMode = new myPropertiesButton(this, ID_MULTI_MODE, _("Edit Combined"));
    centred(create, m_multiMode);
    label(create, "Prop Label:");
    m_label = new CrvTextCtrl(this, ID_LABEL, wxEmptyString, wxDefaultPosition, wxSize(112, 20));
    centred(create, m_label);
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    m_previous = half(wxID_ANY, "<-");
    m_next = half(wxID_ANY, "->");
    steps->Add(m_previous, 1, wxALL, 5);
    steps->Add(m_next, 1, wxALL, 5);
    create->Add(steps, 0, wxEXPAND);

    wxBoxSizer* edit = GetSecondSection(_("Edit All Selected"));
    m_standingCaption = new myStaticText(this, wxID_ANY, _("Performers Stand on Props:"));
    edit->Add(m_standingCaption, 0, wxALL, 5);
    m_standing = new mySkinCheckBox(this, wxID_ANY, _("Enable Standing"));
    m_standing->SetValue(false);
    edit->Add(m_standing, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    label(edit, "Prop Type:");
    const wxString types[] = { _("Rectangle"), _("3D Model"), _("Cutout") };
    m_type = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 3, types);
    centred(edit, m_type);
    label(edit, "Choose 3D Model:");
    m_model = new wxChoice(this, wxID_ANY);
    centred(edit, m_model);
    label(edit, "Dimensions:");
    auto* grid = new wxFlexGridSizer(2);
    auto spin = [this, grid](int id, const char* text) {
        grid->Add(new myStaticText(this, wxID_ANY, wxGetTranslation(text)), 0,
            wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* control = new mySpinCtrlFloat(
            this, id, wxEmptyString, wxDefaultPosition, wxSize(66, 20), 0x4000, 0.0f, 1000.0f, 1.0f);
        grid->Add(control, 0, wxALL, 5);
        return control;
    };
    m_width = spin(ID_SPIN_WIDTH, "Width:");
    m_height = spin(ID_SPIN_HEIGHT, "Height:");
    m_depth = spin(ID_SPIN_DEPTH, "Depth:");
    edit->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL);
    label(edit, "Color:");
    m_colour = new wxColourPickerCtrl(this, wxID_ANY, wxColour(255, 255, 0));
    centred(edit, m_colour);
    for (int face = 0; face < kFaceCount; ++face)
        edit->Add(BuildFaceRow(face), 0, wxALL, 10);

    wxBoxSizer* manage = GetThirdSection(_("Manage"));
    label(manage, "Current Props:");
    m_list = new wxListBox(this, ID_LIST_PROPS, wxDefaultPosition, wxSize(112, 120));
    centred(manage, m_list);
    m_load = half(ID_LOAD, "Load");
    m_save = half(ID_SAVE, "Save");
    m_replace = half(ID_REPLACE, "Replace");
    m_duplicate = half(ID_DUPLICATE, "Duplicate");
    m_delete = half(ID_DELETE, "Delete");
    for (wxWindow* button : std::initializer_list<wxWindow*> { m_load, m_save, m_replace, m_duplicate, m_delete })
        centred(manage, button);

    PopulateModelChoice();
    LayoutSections();
    Layout();

    m_previous->Bind(wxEVT_BUTTON, &ToolPrPanel::OnButtonPrevious, this);
    m_next->Bind(wxEVT_BUTTON, &ToolPrPanel::OnButtonNext, this);
    m_standing->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPrPanel::OnCheckStanding), nullptr, this);
    m_type->Bind(wxEVT_CHOICE, &ToolPrPanel::OnChoiceType, this);
    m_model->Bind(wxEVT_CHOICE, &ToolPrPanel::OnChoiceModel, this);
}

ToolPrPanel::~ToolPrPanel()
{
    SetSelectedPropsDrawn(true);
    PerformerListSingleton::GetInstance().SetSelectionWidgetsShown(true);
    if (m_cameraTaken) {
        PerformerListSingleton::GetInstance().SetFollowCamTarget(std::string());
        PerformerListSingleton::GetInstance().SetFollowCam(false);
        if (Camera* camera = FieldCamera()) {
            camera->SetViewModeLocked(false);
            camera->PopState();
        }
        m_cameraTaken = false;
    }
    m_previous->Unbind(wxEVT_BUTTON, &ToolPrPanel::OnButtonPrevious, this);
    m_next->Unbind(wxEVT_BUTTON, &ToolPrPanel::OnButtonNext, this);
    m_standing->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPrPanel::OnCheckStanding), nullptr, this);
    m_type->Unbind(wxEVT_CHOICE, &ToolPrPanel::OnChoiceType, this);
    m_model->Unbind(wxEVT_CHOICE, &ToolPrPanel::OnChoiceModel, this);
}

wxSizer* ToolPrPanel::BuildFaceRow(int face)
{
    FaceRow& row = m_faces[static_cast<size_t>(face)];
    auto* column = new wxBoxSizer(wxVERTICAL);
    row.label = new myStaticText(this, wxID_ANY, wxGetTranslation(kFaceNames[face]) + _(" Image:"));
    column->Add(row.label, 0, wxBOTTOM, 5);
    auto* controls = new wxBoxSizer(wxHORIZONTAL);
    row.check = new mySkinCheckBox(this, ID_FACE_CHECK + face, wxEmptyString);
    row.check->SetValue(false);
    controls->Add(row.check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row.load = new myPropertiesButtonHalf(this, ID_FACE_LOAD + face, _("Load"));
    controls->Add(row.load, 0);
    column->Add(controls, 0);
    row.file = new myStaticText(this, wxID_ANY, _("No Image"));
    column->Add(row.file, 0, wxEXPAND | wxRIGHT | wxTOP, 10);
    return column;
}

void ToolPrPanel::PopulateModelChoice()
{
    wxDir folder("data/Pit/");
    wxString file;
    if (folder.IsOpened()) {
        for (bool found = folder.GetFirst(&file, "*.cfg", wxDIR_FILES); found; found = folder.GetNext(&file)) {
            const wxString name = wxFileName(file).GetName();
            m_model->Append(name, new ModelName3D(name));
        }
    }
    const int marimba = m_model->FindString("Marimba", true);
    if (marimba != wxNOT_FOUND)
        m_model->SetSelection(marimba);
}

std::shared_ptr<Performer> ToolPrPanel::prv_ListedPerformer(int at) const
{
    if (at < 0 || at >= static_cast<int>(m_list->GetCount()))
        return nullptr;
    auto* entry = dynamic_cast<PerformerProp*>(m_list->GetClientObject(static_cast<unsigned>(at)));
    return entry ? entry->GetPerformer() : nullptr;
}

mySpinCtrlFloat* ToolPrPanel::GetSpin(int id) const
{
    return id == ID_SPIN_WIDTH ? m_width : id == ID_SPIN_HEIGHT ? m_height : id == ID_SPIN_DEPTH ? m_depth : nullptr;
}

// ---- the props the panel works on ------------------------------------------------------------------------------

void ToolPrPanel::RefreshPropGroup()
{
    if (m_combinedEdit)
        return;
    SetSelectedPropsDrawn(true);
    m_propGroup->Clear();
    if (PerformerGroup* selection = PerformerListSingleton::GetInstance().GetSelectionGroup(false)) {
        for (const auto& performer : selection->GetPerformers()) {
            if (performer && performer->IsProp()) {
                performer->SetDrawn(false);
                m_propGroup->Insert(performer);
            }
        }
    }
    if (m_propGroup->IsEmpty() || m_currentIndex >= m_propGroup->GetCount()) {
        m_currentIndex = 0;
        m_childIndex = 0;
    }
}

std::shared_ptr<Performer> ToolPrPanel::GetCurrentPerformer() const
{
    if (m_propGroup->IsEmpty() || m_currentIndex < 0 || m_currentIndex >= m_propGroup->GetCount())
        return nullptr;
    return m_propGroup->GetPerformerAt(m_currentIndex);
}

std::string ToolPrPanel::GetCurrentPropName() const
{
    const auto performer = GetCurrentPerformer();
    return performer ? performer->GetName() : std::string();
}

PropBase* ToolPrPanel::GetCurrentProp(bool topLevel) const
{
    const auto performer = GetCurrentPerformer();
    PropBase* prop = performer ? PropOf(*performer) : nullptr;
    if (prop && m_combinedEdit && !topLevel && prop->IsMulti())
        return m_childIndex < 0 ? nullptr : static_cast<PropMulti*>(prop)->GetProp(static_cast<unsigned>(m_childIndex));
    return prop;
}

Prop* ToolPrPanel::GetCurrentSingleProp(bool topLevel) const
{
    PropBase* prop = GetCurrentProp(topLevel);
    return prop && !prop->IsMulti() ? static_cast<Prop*>(prop) : nullptr;
}

Prop* ToolPrPanel::GetDisplayProp() const
{
    if (m_combinedEdit)
        return GetCurrentSingleProp(false);
    const int count = m_propGroup->GetCount();
    if (count == 0)
        return nullptr;
    const int start = m_currentIndex < 0 || m_currentIndex >= count ? 0 : m_currentIndex;
    for (int step = 0; step < count; ++step) {
        const auto performer = m_propGroup->GetPerformerAt((start + step) % count);
        PropBase* prop = performer ? PropOf(*performer) : nullptr;
        if (prop && !prop->IsMulti())
            return static_cast<Prop*>(prop);
    }
    return nullptr;
}

std::vector<PropBase*> ToolPrPanel::GetEditedPropBases() const
{
    std::vector<PropBase*> edited;
    if (m_combinedEdit) {
        if (PropBase* part = GetCurrentProp(false); part && GetCurrentPerformer())
            edited.push_back(part);
        return edited;
    }
    for (const auto& performer : m_propGroup->GetPerformers())
        if (PropBase* prop = performer ? PropOf(*performer) : nullptr)
            edited.push_back(prop);
    return edited;
}

std::vector<Prop*> ToolPrPanel::GetEditedProps() const
{
    std::vector<Prop*> props;
    for (PropBase* prop : GetEditedPropBases())
        if (!prop->IsMulti())
            props.push_back(static_cast<Prop*>(prop));
    return props;
}

bool ToolPrPanel::AllEditedAreModels() const
{
    if (m_combinedEdit)
        return false;
    for (const Prop* prop : GetEditedProps())
        if (prop->GetType() != PROP_MODEL)
            return false;
    return true;
}

bool ToolPrPanel::AllSelectedAreCombined() const
{
    if (m_combinedEdit)
        return false;
    for (const auto& performer : m_propGroup->GetPerformers()) {
        PropBase* prop = performer ? PropOf(*performer) : nullptr;
        if (!prop || !prop->IsMulti())
            return false;
    }
    return true;
}

void ToolPrPanel::SetSelectedPropsDrawn(bool drawn)
{
    for (const auto& performer : m_propGroup->GetPerformers())
        if (performer)
            performer->SetDrawn(drawn);
}

void ToolPrPanel::EnableFaceRows(bool enable, bool includeSixth)
{
    for (int face = 0; face < kFaceCount; ++face) {
        if (face == kFaceCount - 1 && !includeSixth)
            continue;
        FaceRow& row = m_faces[static_cast<size_t>(face)];
        row.label->Enable(enable);
        row.load->Enable(enable);
        row.check->Enable(enable);
        row.file->Enable(enable);
    }
}

void ToolPrPanel::EnableStandingControls(bool enable)
{
    m_standingCaption->Enable(enable);
    m_standing->Enable(enable);
}

// ---- refresh ---------------------------------------------------------------------------------------------------

void ToolPrPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    RefreshPropGroup();
    m_list->Clear();
    const PropBase* current = GetCurrentProp(true);
    const auto props = PerformerListSingleton::GetInstance().GetPropGroup();
    for (const auto& performer : props->GetPerformers()) {
        if (!performer)
            continue;
        const int at = m_list->Append(wxString::FromUTF8(performer->GetTag()), new PerformerProp(performer));
        if (current && PropOf(*performer) == current)
            m_list->SetSelection(at);
    }
    if (GetCurrentProp(false))
        prv_ShowProp();
    else
        prv_ShowNoProp();
}

void ToolPrPanel::prv_TakeCamera()
{
    if (m_cameraTaken)
        return;
    Camera* camera = FieldCamera();
    if (!camera)
        return;
    camera->PushState();
    ShowIn3D();
    camera->SetViewModeLocked(true);
    m_cameraTaken = true;
}

void ToolPrPanel::prv_GiveCameraBack()
{
    if (!m_cameraTaken)
        return;
    if (Camera* camera = FieldCamera()) {
        camera->SetViewModeLocked(false);
        camera->PopState();
        ShowIn3D();
    }
    m_cameraTaken = false;
}

void ToolPrPanel::prv_ShowProp()
{
    PropBase* prop = GetCurrentProp(false);
    // The camera is saved before following lifts its focus and makes drags orbit, so that giving it back
    // restores the view as the user left it.
    prv_TakeCamera();
    auto& performers = PerformerListSingleton::GetInstance();
    performers.SetFollowCamTarget(GetCurrentPropName());
    performers.SetFollowCam(true);

    EnableSection(0, true);
    if (const auto performer = GetCurrentPerformer())
        m_label->ChangeValue(wxString::FromUTF8(performer->GetTag()));
    m_standing->SetValue(prop->IsStandable());
    if (m_combinedEdit) {
        m_combine->Enable(false);
        m_multiMode->Enable(true);
    } else {
        m_combine->Enable(m_propGroup->GetCount() > 1);
        m_multiMode->Enable(prop->IsMulti());
    }
    if (AllSelectedAreCombined()) {
        EnableSection(1, false);
        EnableStandingControls(true);
        return;
    }
    const Prop* shown = GetDisplayProp();
    if (!shown)
        return;
    EnableSection(1, true);
    if (AllEditedAreModels()) {
        EnableFaceRows(false, true);
        m_model->Enable(true);
    } else {
        EnableFaceRows(true, shown->GetType() == PROP_CUTOUT);
        m_model->Enable(false);
    }
    m_type->SetSelection(shown->GetType());
    const int model = m_model->FindString(shown->GetModelName(), true);
    m_model->SetSelection(model);
    const VECTOR3 feet = shown->GetSize() * 20.0f;
    m_width->SetValue(feet.x);
    m_height->SetValue(feet.z);
    m_depth->SetValue(feet.y);
    const VECTOR3& c = shown->GetColour();
    m_colour->SetColour(wxColour(static_cast<unsigned char>(c.x * 255), static_cast<unsigned char>(c.y * 255),
        static_cast<unsigned char>(c.z * 255)));
    for (int face = 0; face < kFaceCount; ++face) {
        FaceRow& row = m_faces[static_cast<size_t>(face)];
        row.check->SetValue(shown->GetFace(face).enabled);
        const wxString file = shown->GetFaceTextureFile(face);
        row.file->SetLabel(file.empty() ? _("No Image") : wxFileName(file).GetFullName());
    }
    m_replace->Enable(true);
}

void ToolPrPanel::prv_ShowNoProp()
{
    EnableSection(0, false);
    m_new->Enable(true);
    EnableSection(1, false);
    auto& performers = PerformerListSingleton::GetInstance();
    performers.SetFollowCamTarget(std::string());
    performers.SetFollowCam(false);
    prv_GiveCameraBack();
    m_label->ChangeValue(wxEmptyString);
    m_width->SetValue(0.0f);
    m_height->SetValue(0.0f);
    m_depth->SetValue(0.0f);
    m_colour->SetColour(wxColour(145, 127, 127));
    for (FaceRow& row : m_faces) {
        row.check->SetValue(false);
        row.file->SetLabel(_("No Image"));
    }
    m_list->SetSelection(wxNOT_FOUND);
    m_replace->Enable(false);
}
