#include "wizard/WizardWardrobe.h"

#include "equipment/EquipmentTexture.h"
#include "foundation/MiscPaths.h"
#include "view/ModelControl.h"
#include "view/ModelGroup.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myStaticText.h"
#include "wizard/NewDrillWizardSelections.h"
#include "wizard/UniformInfo.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

wxBEGIN_EVENT_TABLE(WizardWardrobe, myWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardWardrobe::OnPageChanged)
    EVT_BUTTON(WizardWardrobe::ID_APPLY, WizardWardrobe::OnButtonApply)
    EVT_BUTTON(WizardWardrobe::ID_APPLY_ALL, WizardWardrobe::OnButtonApplyToAll)
    EVT_LISTBOX(WizardWardrobe::ID_ATTIRE, WizardWardrobe::OnListAttire)
    EVT_LISTBOX(WizardWardrobe::ID_SECTIONS, WizardWardrobe::OnListPerformers)
wxEND_EVENT_TABLE()

namespace {
const wxSize kPreviewSize(80, 180);
}

WizardWardrobe::WizardWardrobe(wxWizard* parent)
    : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, true)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* title = new myStaticText(
        this, wxID_ANY, _("Wardrobe"), wxDefaultPosition, wxSize(400, -1), wxALIGN_CENTRE_HORIZONTAL);
    title->SetFont(PixelFont(24, true, true, false));
    top->Add(title, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    const wxFont heading = PixelFont(11, false, true, true);
    auto* performers
        = new myStaticText(this, wxID_ANY, _("Select Performers"), wxDefaultPosition, wxSize(190, -1), wxALIGN_CENTRE);
    performers->SetFont(heading);
    grid->Add(performers, 0, wxTOP | wxBOTTOM | wxLEFT, 5);
    grid->Add(90, 0, 1, wxEXPAND);
    auto* attire
        = new myStaticText(this, wxID_ANY, _("Select Attire"), wxDefaultPosition, wxSize(190, -1), wxALIGN_CENTRE);
    attire->SetFont(heading);
    grid->Add(attire, 0, wxTOP | wxBOTTOM | wxLEFT | wxALIGN_RIGHT, 5);
    m_sections = new wxListBox(
        this, ID_SECTIONS, wxDefaultPosition, wxSize(180, 180), 0, nullptr, wxLB_SINGLE | wxBORDER_STATIC);
    grid->Add(m_sections, 0, wxALL | wxALIGN_CENTER, 5);
    m_preview = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, kPreviewSize, wxBORDER_STATIC);
    grid->Add(m_preview, 0, wxALL | wxALIGN_CENTER, 5);
    m_attire = new wxListBox(
        this, ID_ATTIRE, wxDefaultPosition, wxSize(180, 180), 0, nullptr, wxLB_SINGLE | wxBORDER_STATIC);
    grid->Add(m_attire, 0, wxALL | wxALIGN_CENTER, 5);
    grid->Add(0, 0, 1, wxEXPAND);
    top->Add(grid, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new myPropertiesButton(this, ID_APPLY, _("Apply")), 0, wxTOP | wxBOTTOM | wxLEFT, 5);
    buttons->Add(new myPropertiesButton(this, ID_APPLY_ALL, _("Apply To All")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    prv_ShowPreview(crv::misc::GetUniformsDir(true) + "James/Corvanta/Preview.jpg");
    m_instructions->SetLabel(_("Step 4:") + "\n" + _("What should your performers be wearing?") + "\n"
        + _("Select one or more Groups from the Left,") + "\n"
        + _("and match it with an outfit from the Right. Apply!"));
    CreateButtons(top);
    SetSizer(top, true);
    Layout();
}

void WizardWardrobe::prv_ShowPreview(const wxString& file)
{
    wxImage image;
    {
        wxLogNull quiet;
        if (!file.empty() && wxFileExists(file))
            image.LoadFile(file, wxBITMAP_TYPE_ANY);
    }
    if (image.IsOk())
        m_preview->SetBitmap(wxBitmap(image.Scale(kPreviewSize.x, kPreviewSize.y, wxIMAGE_QUALITY_HIGH)));
    else
        m_preview->SetBitmap(wxNullBitmap);
}

wxString WizardWardrobe::PreviewPath(const Uniform& uniform)
{
    // Directory and Preview come from the ".uni" file: they must name a file inside the uniform's own folder.
    wxFileName folder = wxFileName::DirName(uniform.GetFolder());
    folder.MakeAbsolute();
    folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    wxFileName file(uniform.GetFolder() + "/" + uniform.GetDirectory() + "/" + uniform.GetPreview());
    file.MakeAbsolute();
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    const wxString root = folder.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const wxString path = file.GetFullPath();
    if (uniform.GetPreview().empty() || !path.StartsWith(root) || path.find("..") != wxString::npos) {
        wxLogWarning("WizardWardrobe: the preview of uniform '%s' lies outside its folder", uniform.GetName());
        return wxString();
    }
    return path;
}

void WizardWardrobe::OnPageChanged(wxWizardEvent&)
{
    m_selections = GetSelections();
    PopulatePerformers();
    PopulateAttire();
}

void WizardWardrobe::UpdatePerformerLabel(int index)
{
    PerfGroup* group = m_selections ? m_selections->GetPerfGroup(index) : nullptr;
    if (!group || index >= static_cast<int>(m_sections->GetCount()))
        return;
    const wxString name = group->equipment ? wxGetTranslation(group->equipment->_name) : wxString();
    m_sections->SetString(index, wxString::Format("%d ", group->count) + name + ":  " + group->uniformName);
}

void WizardWardrobe::PopulatePerformers()
{
    m_sections->Clear();
    const int count = m_selections ? m_selections->GetPerfGroupCount() : 0;
    for (int i = 0; i < count; ++i) {
        m_sections->Append(" ");
        UpdatePerformerLabel(i);
    }
    if (count > 0)
        m_sections->SetSelection(0);
}

void WizardWardrobe::PopulateAttire()
{
    m_attire->Clear();
    PerfGroup* group = m_selections ? m_selections->GetPerfGroup(m_sections->GetSelection()) : nullptr;
    if (!group)
        return;
    ModelGroup* model = ModelControl::GetInstance().GetModelGroup(group->modelSet);
    if (!model)
        return;
    int chosen = 0;
    for (const auto& profile : model->GetUniformProfiles()) {
        auto* info = new UniformInfo;
        info->uniform.CopyProfile(*profile);
        const int row = m_attire->Append(profile->GetName(), info);
        if (profile->GetName() == group->uniformName)
            chosen = row;
    }
    if (chosen < static_cast<int>(m_attire->GetCount())) {
        m_attire->SetSelection(chosen);
        wxCommandEvent* event = new wxCommandEvent(wxEVT_LISTBOX, ID_ATTIRE);
        event->SetInt(chosen);
        GetEventHandler()->QueueEvent(event);
    }
}

void WizardWardrobe::OnListAttire(wxCommandEvent&)
{
    const int row = m_attire->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    if (auto* info = dynamic_cast<UniformInfo*>(m_attire->GetClientObject(row)))
        prv_ShowPreview(PreviewPath(info->uniform));
}

void WizardWardrobe::prv_Dress(int index, const Uniform& uniform)
{
    PerfGroup* group = m_selections ? m_selections->GetPerfGroup(index) : nullptr;
    if (!group)
        return;
    group->uniformName = uniform.GetName();
    group->uniformFolder = uniform.GetFolder();
    group->uniformFile = uniform.GetFileNameText();
    UpdatePerformerLabel(index);
}

void WizardWardrobe::OnButtonApply(wxCommandEvent&)
{
    const int row = m_attire->GetSelection();
    auto* info = row == wxNOT_FOUND ? nullptr : dynamic_cast<UniformInfo*>(m_attire->GetClientObject(row));
    if (info && m_sections->GetSelection() != wxNOT_FOUND)
        prv_Dress(m_sections->GetSelection(), info->uniform);
}

void WizardWardrobe::OnButtonApplyToAll(wxCommandEvent&)
{
    const int row = m_attire->GetSelection();
    auto* info = row == wxNOT_FOUND ? nullptr : dynamic_cast<UniformInfo*>(m_attire->GetClientObject(row));
    PerfGroup* selected = m_selections ? m_selections->GetPerfGroup(m_sections->GetSelection()) : nullptr;
    if (!info || !selected)
        return;
    const wxString modelSet = selected->modelSet;
    for (int i = 0; i < m_selections->GetPerfGroupCount(); ++i)
        if (m_selections->GetPerfGroup(i)->modelSet == modelSet)
            prv_Dress(i, info->uniform);
}

void WizardWardrobe::OnListPerformers(wxCommandEvent&)
{
    PopulateAttire();
}
