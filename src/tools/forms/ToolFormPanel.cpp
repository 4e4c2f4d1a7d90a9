#include "tools/forms/ToolFormPanel.h"

#include "forms/Form.h"
#include "forms/FormDotPath.h"
#include "forms/FormPod.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/ObjectGroup.h"
#include "model/Subset.h"
#include "platform/skin/wxSkinSlider.h"
#include "tools/forms/ToolFormShape.h"
#include "undo/UAPasteForms.h"
#include "undo/UndoSingleton.h"
#include "widgets/SkinImageSingleton.h"
#include "widgets/myLockCheck.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/wupdlock.h>

namespace {
const wxSize kSpinSize(66, 20);
} // namespace

ToolFormPanel::ToolFormPanel(wxWindow* parent, ToolFormShape* owner, bool enablesReverseLastOnEveryRefresh)
    : ToolPanel(parent, true)
    , m_owner(owner)
    , m_enablesReverseLastOnEveryRefresh(enablesReverseLastOnEveryRefresh)
{
}

wxWindow* ToolFormPanel::GetControl(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

myLockCheck* ToolFormPanel::prv_Lock(int lockId) const
{
    return dynamic_cast<myLockCheck*>(GetControl(lockId));
}

myStaticText* ToolFormPanel::prv_AddLabel(wxBoxSizer* section, const wxString& text)
{
    auto* label = new myStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    section->Add(label, 0, wxLEFT | wxTOP, 5);
    return label;
}

void ToolFormPanel::prv_PlaceRow(wxBoxSizer* section, wxWindow* spin, int lockId)
{
    m_controls[spin->GetId()] = spin;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    if (lockId != 0) {
        auto* lock = new myLockCheck(this, lockId);
        m_controls[lockId] = lock;
        row->Add(lock, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    }
    section->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
}

mySpinCtrl* ToolFormPanel::prv_AddIntRow(wxBoxSizer* section, const wxString& label, int id, int minimum, int maximum,
    int initial, int lockId, const std::function<void()>& onChange)
{
    prv_AddLabel(section, label);
    auto* spin = new mySpinCtrl(
        this, id, wxEmptyString, wxDefaultPosition, kSpinSize, 0x4000, minimum, maximum, initial, "mySpinCtrl");
    spin->Bind(wxEVT_SPINCTRL, [onChange](wxSpinEvent&) { onChange(); });
    prv_PlaceRow(section, spin, lockId);
    return spin;
}

mySpinCtrlFloat* ToolFormPanel::prv_AddFloatRow(wxBoxSizer* section, const wxString& label, int id, float minimum,
    float maximum, float initial, int lockId, const std::function<void()>& onChange)
{
    prv_AddLabel(section, label);
    auto* spin = new mySpinCtrlFloat(
        this, id, wxEmptyString, wxDefaultPosition, kSpinSize, 0x4000, minimum, maximum, initial, "mySpinCtrlFloat");
    // The float spin control announces its changes to its parent, the panel.
    Bind(
        wxEVT_SPINCTRL, [onChange](wxSpinEvent&) { onChange(); }, id);
    prv_PlaceRow(section, spin, lockId);
    return spin;
}

void ToolFormPanel::prv_OnLock(int lockId, const std::function<void()>& onClick)
{
    if (myLockCheck* lock = prv_Lock(lockId))
        lock->Bind(wxEVT_CHECKBOX, [onClick](wxCommandEvent&) { onClick(); });
}

myPropertiesButton* ToolFormPanel::prv_AddButton(
    wxBoxSizer* section, int id, const wxString& caption, const std::function<void()>& onClick)
{
    auto* button = new myPropertiesButton(this, id, caption, wxDefaultPosition, wxBORDER_NONE, "wxSkinButton");
    m_controls[id] = button;
    button->Bind(wxEVT_BUTTON, [onClick](wxCommandEvent&) { onClick(); });
    section->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    return button;
}

void ToolFormPanel::prv_AddFormButtons(wxBoxSizer* section, int horizontalId, int verticalId)
{
    section->AddSpacer(5);
    prv_AddButton(section, ID_CREATE_NEW_FORM, _("Create New Form"), [this] { OnCreateNewForm(); });
    prv_AddButton(section, ID_DELETE_FORM, _("Delete Form"), [this] { OnDeleteForm(); });
    prv_AddLabel(section, _("Flip:"));
    prv_AddButton(section, horizontalId, _("Horizontal"), [this] { OnFlip(0); });
    prv_AddButton(section, verticalId, _("Vertical"), [this] { OnFlip(1); });
}

void ToolFormPanel::prv_AddOrdering(int sectionIndex)
{
    // Room between the last control of the section before and the ordering section's header.
    wxBoxSizer* before = sectionIndex == 2 ? GetSecondSection(wxEmptyString) : GetFirstSection(wxEmptyString);
    if (before)
        before->AddSpacer(5);
    prv_AddOrdering(sectionIndex == 2 ? GetThirdSection(_("Ordering")) : GetSecondSection(_("Ordering")), true);
}

void ToolFormPanel::prv_KeepControl(wxWindow* control)
{
    m_controls[control->GetId()] = control;
}

void ToolFormPanel::prv_AddOrdering(wxBoxSizer* section, bool withExpandToFit)
{
    prv_AddButton(section, ID_REVERSE_ALL, _("Reverse All"), [this] { OnReverseAll(); });
    prv_AddButton(section, ID_REVERSE_LAST, _("Reverse Last Selection"), [this] { OnReverseLastSelection(); });
    if (withExpandToFit)
        prv_AddButton(section, ID_EXPAND_TO_FIT, _("Expand to Fit"), [this] { OnExpandToFit(); });
    prv_AddSlideOrder(section);
}

void ToolFormPanel::prv_AddSlideOrder(wxBoxSizer* section)
{
    prv_AddLabel(section, _("Slide Order:"));
    m_slideSlider = new wxSkinSlider(this, ID_SLIDE_ORDER, 0, 0, 100, wxDefaultPosition, wxSize(130, 18),
        wxSL_HORIZONTAL | wxBORDER_NONE, "wxSkinSlider");
    const auto& images = SkinImageSingleton::GetInstance()->horizontalSliderImages;
    m_slideSlider->SetNormalImage(images[0]);
    m_slideSlider->SetPressedImage(images[1]);
    m_slideSlider->SetOverImage(images[2]);
    m_controls[ID_SLIDE_ORDER] = m_slideSlider;
    // Handled at the slider: the panel's own scroll slider listens for slider events that reach the panel.
    m_slideSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) { OnSlide(event.GetInt()); });
    section->Add(m_slideSlider, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 3);
}

void ToolFormPanel::prv_SetCheck(myLockCheck* box, bool value)
{
    if (box)
        box->SetValue(value);
}

void ToolFormPanel::prv_ShowLocks(Form& form)
{
    auto* path = dynamic_cast<FormDotPath*>(&form);
    if (!path)
        return;
    const crv::misc::FormLockState locks = crv::misc::ReadLocks(*path);
    prv_SetCheck(prv_Lock(ID_LOCK_DOTS), locks.dots);
    prv_SetCheck(prv_Lock(ID_LOCK_INTERVAL), locks.interval);
    prv_SetCheck(prv_Lock(ID_LOCK_LENGTH), locks.length);
}

void ToolFormPanel::prv_ClickLock(
    const std::function<crv::misc::LockClick(const crv::misc::FormLockState&)>& rule, bool refresh)
{
    if (!m_owner || !m_owner->HasEditableForm())
        return;
    auto* path = dynamic_cast<FormDotPath*>(m_owner->GetForm().get());
    if (!path)
        return;
    const crv::misc::LockClick click = rule(crv::misc::ReadLocks(*path));
    if (click.changes) {
        m_owner->CommitFormChange();
        crv::misc::WriteLocks(*path, click.locks, prv_Lock(ID_LOCK_LENGTH) != nullptr);
    }
    prv_ShowLocks(*path);
    if (refresh)
        UpdateToolDisplay();
}

void ToolFormPanel::prv_EditWithValue(
    const mySpinCtrlFloat& spin, float minimum, float maximum, const std::function<void(Form&, double)>& change)
{
    const std::optional<double> value = crv::misc::SoundValue(spin.GetValue(), minimum, maximum);
    if (!value) {
        UpdateToolDisplay();
        return;
    }
    prv_Edit([&](Form& form) { change(form, *value); });
}

void ToolFormPanel::EnableSections(bool enable)
{
    // A section the panel has not is left alone.
    for (int section = 0; section < 3; ++section)
        EnableSection(section, enable);
    if (wxWindow* create = GetControl(ID_CREATE_NEW_FORM))
        create->Enable(true);
    Refresh(false);
}

void ToolFormPanel::UpdateToolDisplay()
{
    {
        wxWindowUpdateLocker freeze(this);
        if (!m_owner || !m_owner->HasEditableForm() || !prv_CanEditForm(*m_owner->GetForm())) {
            EnableSections(false);
            return;
        }
        Form& form = *m_owner->GetForm();
        wxWindow* reverseLast = GetControl(ID_REVERSE_LAST);
        if (wxWindow* remove = GetControl(ID_DELETE_FORM); remove && !remove->IsEnabled()) {
            EnableSections(true);
            if (!m_enablesReverseLastOnEveryRefresh && reverseLast)
                reverseLast->Enable(form.HasGroupOrder());
        }
        prv_ShowForm(form);
        if (m_enablesReverseLastOnEveryRefresh && reverseLast)
            reverseLast->Enable(form.HasGroupOrder());
        if (form.GetNumberOfDots() != m_slideRange && m_slideSlider) {
            m_lastSlidePosition = 0;
            m_slideRange = form.GetNumberOfDots();
            m_slideSlider->SetMax(m_slideRange);
            m_slideSlider->SetValue(0);
        }
    }
    Refresh(false);
    Update();
}

void ToolFormPanel::prv_Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

void ToolFormPanel::prv_Edit(const std::function<void(Form&)>& change)
{
    if (!m_owner || !m_owner->HasEditableForm())
        return;
    // The tool's reference keeps the form alive through the edit, whatever the edit does to the subset.
    const std::shared_ptr<Form> form = m_owner->GetForm();
    m_owner->CommitFormChange();
    change(*form);
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolFormPanel::OnCreateNewForm()
{
    if (m_owner)
        m_owner->StartNewForm();
}

void ToolFormPanel::OnDeleteForm()
{
    if (!m_owner || !m_owner->HasEditableForm())
        return;
    m_owner->SetForm(nullptr);
    UAPasteForms::RecordDeletionOfSelectedForms();
    DrillSetListSingleton::GetInstance().DeleteSelectedForms();
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolFormPanel::OnFlip(int axis)
{
    prv_Edit([axis](Form& form) { form.Flip(axis, nullptr); });
    DrillSetListSingleton::GetInstance().UpdateRotateWidget(true, true);
}

void ToolFormPanel::OnReverseAll()
{
    prv_Edit([](Form& form) { form.ReversePerformers(); });
}

void ToolFormPanel::OnReverseLastSelection()
{
    prv_Edit([](Form& form) { form.ReverseSelectedPerformers(); });
}

// Recorded for undo on every panel, as every other edit is.
void ToolFormPanel::OnExpandToFit()
{
    // A form without performers keeps its dots, so there is no step to record.
    if (m_owner && m_owner->HasEditableForm() && m_owner->GetForm()->GetNumberOfPerformers() == 0)
        return;
    prv_Edit([](Form& form) { form.RemoveEmptyDots(); });
}

// The slide has no undo step of its own (each step would be one); it still counts as a change of the drill.
void ToolFormPanel::OnSlide(int position)
{
    if (!m_owner || !m_owner->HasEditableForm())
        return;
    m_owner->GetForm()->ShiftPerformers(position - m_lastSlidePosition);
    m_lastSlidePosition = position;
    UndoSingleton::GetInstance().MarkChanged();
    prv_Redraw();
}
