#include "tools/forms/ToolFClPanel.h"

#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "tools/forms/CloneFormRules.h"
#include "tools/forms/ToolFormClone.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace {
const wxSize kSpinSize(66, 20);

FormClone& AsClone(Form& form)
{
    return static_cast<FormClone&>(form);
}
} // namespace

ToolFClPanel::ToolFClPanel(wxWindow* parent, ToolFormClone* owner)
    : ToolFormPanel(parent, owner, true)
    , m_tool(owner)
{
    wxBoxSizer* create = GetFirstSection(_("Create"));
    m_dots = prv_AddLabel(create, _("Number of Dots:") + " 0");
    m_clones = prv_AddIntRow(create, _("Number of Clones:"), ID_NUMBER_OF_CLONES, crv::misc::kMinClones,
        crv::misc::kMaxClones, 1, 0, [this] { OnNumberOfClones(); });
    prv_AddLabel(create, _("Offset (paces):"));
    m_offsets[0] = prv_AddOffsetRow(create, _("x - "), ID_OFFSET_X, 0);
    m_offsets[1] = prv_AddOffsetRow(create, _("y - "), ID_OFFSET_Y, 1);
    m_rotation = prv_AddFloatRow(create, _("Rotational Offset:"), ID_ROTATION, -crv::misc::kMaxCloneRotation,
        crv::misc::kMaxCloneRotation, 0.0f, 0, [this] { OnRotation(); });
    create->AddSpacer(5);
    // Under the id of the other panels' "Create New Form", which stays enabled with the sections off.
    m_finish = prv_AddButton(create, ID_CREATE_NEW_FORM, _("Finish Setting Points"), [this] { OnFinish(); });
    prv_AddButton(create, ID_DELETE_FORM, _("Delete Form"), [this] { OnDeleteForm(); });
    create->AddSpacer(5);

    wxBoxSizer* dots = GetSecondSection(_("Dots"));
    prv_AddLabel(dots, _("Current Dot:"));
    m_choice = new wxChoice(this, ID_CURRENT_DOT, wxDefaultPosition, wxSize(66, -1));
    prv_KeepControl(m_choice);
    m_choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnCurrentDot(); });
    dots->Add(m_choice, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    prv_AddButton(dots, ID_ADD_NEW_DOTS, _("Add New Dots"), [this] { OnAddNewDots(); });
    prv_AddButton(dots, ID_DELETE_DOT, _("Delete Dot"), [this] { OnDeleteDot(); });
    dots->AddSpacer(5);

    prv_AddOrdering(GetThirdSection(_("Ordering")), false);
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

mySpinCtrl* ToolFClPanel::prv_AddOffsetRow(wxBoxSizer* section, const wxString& label, int id, int axis)
{
    auto* spin = new mySpinCtrl(this, id, wxEmptyString, wxDefaultPosition, kSpinSize, 0x4000,
        -crv::misc::kMaxCloneOffset, crv::misc::kMaxCloneOffset, 0, "mySpinCtrl");
    spin->Bind(wxEVT_SPINCTRL, [this, axis](wxSpinEvent&) { OnOffset(axis); });
    prv_KeepControl(spin);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new myStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    section->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    return spin;
}

void ToolFClPanel::ShowSettingPoints(bool settingPoints, bool changeLook)
{
    m_finish->SetLabel(settingPoints ? _("Finish Setting Points") : _("Create New Form"));
    if (changeLook)
        m_finish->SetHighlighted(settingPoints);
    m_finish->Refresh(false);
}

wxString ToolFClPanel::GetDotsText() const
{
    return m_dots->GetLabel();
}

void ToolFClPanel::prv_ShowForm(Form& form)
{
    FormClone& clone = AsClone(form);
    m_dots->SetLabel(wxString::Format("%s %d", _("Number of Dots:"), clone.GetNumberOfDots()));
    m_clones->SetValue(clone.GetNumberOfClones());
    m_offsets[0]->SetValue(clone.GetOffset(0));
    m_offsets[1]->SetValue(clone.GetOffset(1));
    m_rotation->SetValue(clone.GetRotation());
    const int points = clone.GetBezier()->GetNumberOfNodes();
    m_choice->Clear();
    for (int i = 1; i <= points; ++i)
        m_choice->Append(wxString::Format("%d", i));
    m_currentDot = crv::misc::ShownControlPoint(m_currentDot, points);
    if (points > 0)
        m_choice->SetSelection(m_currentDot);
}

void ToolFClPanel::OnNumberOfClones()
{
    const int count = m_clones->GetValue();
    prv_Edit([count](Form& form) { crv::misc::EditCloneCount(AsClone(form), count); });
}

void ToolFClPanel::OnOffset(int axis)
{
    const int paces = m_offsets[axis]->GetValue();
    prv_Edit([axis, paces](Form& form) { crv::misc::EditCloneOffset(AsClone(form), axis, paces); });
}

void ToolFClPanel::OnRotation()
{
    prv_EditWithValue(*m_rotation, -crv::misc::kMaxCloneRotation, crv::misc::kMaxCloneRotation,
        [](Form& form, double degrees) { crv::misc::EditCloneRotation(AsClone(form), degrees); });
}

void ToolFClPanel::OnFinish()
{
    if (m_tool->IsCreating())
        m_tool->FinishSettingPoints();
    else
        m_tool->StartNewForm();
}

void ToolFClPanel::OnCurrentDot()
{
    if (const int chosen = m_choice->GetSelection(); chosen != wxNOT_FOUND)
        m_currentDot = chosen;
}

void ToolFClPanel::OnAddNewDots()
{
    m_tool->AddNewDots();
}

// Only a control point that may go is recorded as a change; otherwise the panel only shows the form again.
void ToolFClPanel::OnDeleteDot()
{
    if (!m_tool->HasEditableForm())
        return;
    const int points = m_tool->GetClone()->GetBezier()->GetNumberOfNodes();
    if (!crv::misc::DeletesControlPoint(m_currentDot, points)) {
        UpdateToolDisplay();
        return;
    }
    const int index = m_currentDot;
    prv_Edit([index](Form& form) { crv::misc::DeleteControlPoint(AsClone(form), index); });
}
