#include "tools/forms/ToolFAPanel.h"

#include "forms/FormArc.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "tools/forms/ToolFormArc.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {
constexpr int kMaxDots = 1000;
constexpr float kMinInterval = 1.0f;
constexpr float kMaxInterval = 1000.0f;
constexpr int kMinSides = 2;
constexpr int kMaxSides = 80;

FormArc& AsArc(Form& form)
{
    return static_cast<FormArc&>(form);
}
} // namespace

ToolFAPanel::ToolFAPanel(wxWindow* parent, ToolFormArc* owner)
    : ToolFormPanel(parent, owner, true)
{
    wxBoxSizer* section = GetFirstSection(_("Global Properties"));
    m_dots = prv_AddIntRow(
        section, _("Number of Dots:"), ID_NUMBER_OF_DOTS, 1, kMaxDots, 1, ID_LOCK_DOTS, [this] { OnNumberOfDots(); });
    m_interval = prv_AddFloatRow(section, _("Interval Paces:"), ID_INTERVAL, kMinInterval, kMaxInterval, 3.0f,
        ID_LOCK_INTERVAL, [this] { OnInterval(); });
    m_sides = prv_AddIntRow(
        section, _("Number of Sides:"), ID_NUMBER_OF_SIDES, kMinSides, kMaxSides, 45, 0, [this] { OnNumberOfSides(); });
    prv_OnLock(ID_LOCK_DOTS, [this] { OnLockDots(); });
    prv_OnLock(ID_LOCK_INTERVAL, [this] { OnLockInterval(); });
    prv_AddFormButtons(section, 3004, 3005);
    // The conversion is offered as a button of its own, under the id its handler answers to.
    prv_AddButton(section, ID_CONVERT_FORM, _("Convert to Line"), [this] { OnConvertForm(); });
    prv_AddOrdering();
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

void ToolFAPanel::prv_ShowForm(Form& form)
{
    FormArc& arc = AsArc(form);
    m_interval->SetValue(arc.GetInterval());
    m_dots->SetValue(arc.GetNumberOfDots());
    m_sides->SetValue(arc.GetSides() - 1);
    prv_ShowLocks(arc);
}

void ToolFAPanel::OnNumberOfDots()
{
    const int dots = std::clamp(m_dots->GetValue(), 1, kMaxDots);
    prv_Edit([&](Form& form) { crv::misc::EditArcDots(AsArc(form), dots); });
}

void ToolFAPanel::OnInterval()
{
    prv_EditWithValue(*m_interval, kMinInterval, kMaxInterval,
        [](Form& form, double interval) { crv::misc::EditArcInterval(AsArc(form), static_cast<float>(interval)); });
}

void ToolFAPanel::OnNumberOfSides()
{
    const int asked = std::min(m_sides->GetValue(), kMaxSides);
    if (asked < kMinSides)
        m_sides->SetValue(kMinSides);
    prv_Edit([&](Form& form) { crv::misc::EditArcSides(AsArc(form), asked); });
}

void ToolFAPanel::OnLockDots()
{
    prv_ClickLock(
        [](const crv::misc::FormLockState& locks) { return crv::misc::ClickArcLock(locks, ID_LOCK_DOTS); }, true);
}

void ToolFAPanel::OnLockInterval()
{
    prv_ClickLock(
        [](const crv::misc::FormLockState& locks) { return crv::misc::ClickArcLock(locks, ID_LOCK_INTERVAL); }, true);
}

void ToolFAPanel::OnConvertForm()
{
    ToolFormShape* owner = GetOwnerTool();
    DrillFrame* frame = GetDrillFrame();
    if (!owner || !owner->HasEditableForm()) {
        wxLogError("ToolFAPanel::OnConvertForm: Current form doesn't exist");
        return;
    }
    if (!frame)
        return;
    auto* request = new wxCommandEvent(wxEVT_MENU, crv::code::CMD_CONVERT_FORM);
    request->SetString(wxString::FromUTF8(owner->GetForm()->GetName()));
    frame->GetEventHandler()->QueueEvent(request);
}
