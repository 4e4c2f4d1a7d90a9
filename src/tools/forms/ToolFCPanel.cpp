#include "tools/forms/ToolFCPanel.h"

#include "forms/FormCircle.h"
#include "tools/forms/ToolFormCircle.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {
constexpr int kMaxDots = 1000;
constexpr float kMinInterval = 1.0f;
constexpr float kMaxValue = 1000.0f;
constexpr int kMinSides = 3;
constexpr int kMaxSides = 80;

FormCircle& AsCircle(Form& form)
{
    return static_cast<FormCircle&>(form);
}
} // namespace

ToolFCPanel::ToolFCPanel(wxWindow* parent, ToolFormCircle* owner)
    : ToolFormPanel(parent, owner, true)
{
    wxBoxSizer* section = GetFirstSection(_("Global Properties"));
    m_dots = prv_AddIntRow(
        section, _("Number of Dots:"), ID_NUMBER_OF_DOTS, 0, kMaxDots, 1, ID_LOCK_DOTS, [this] { OnNumberOfDots(); });
    m_interval = prv_AddFloatRow(section, _("Interval Paces:"), ID_INTERVAL, kMinInterval, kMaxValue, 3.0f,
        ID_LOCK_INTERVAL, [this] { OnInterval(); });
    m_radius = prv_AddFloatRow(
        section, _("Rudius (feet):"), ID_LENGTH, 0.0f, kMaxValue, 0.0f, ID_LOCK_LENGTH, [this] { OnRadius(); });
    m_sides = prv_AddIntRow(
        section, _("Number of Sides:"), ID_NUMBER_OF_SIDES, kMinSides, kMaxSides, 45, 0, [this] { OnNumberOfSides(); });
    prv_OnLock(ID_LOCK_DOTS, [this] { OnLockDots(); });
    prv_OnLock(ID_LOCK_INTERVAL, [this] { OnLockInterval(); });
    prv_OnLock(ID_LOCK_LENGTH, [this] { OnLockRadius(); });
    prv_AddFormButtons(section, 3003, 3004);
    prv_AddOrdering();
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

void ToolFCPanel::prv_ShowForm(Form& form)
{
    FormCircle& circle = AsCircle(form);
    m_interval->SetValue(circle.GetInterval());
    m_dots->SetValue(circle.GetNumberOfDots());
    m_radius->SetValue(circle.GetRadius() * 10.0f);
    m_sides->SetValue(circle.GetSides());
    prv_ShowLocks(circle);
}

void ToolFCPanel::OnNumberOfDots()
{
    const int dots = std::clamp(m_dots->GetValue(), 0, kMaxDots);
    prv_EditWithValue(*m_interval, kMinInterval, kMaxValue, [dots](Form& form, double interval) {
        crv::misc::EditCircleDots(AsCircle(form), dots, static_cast<float>(interval));
    });
}

void ToolFCPanel::OnInterval()
{
    const int dots = std::clamp(m_dots->GetValue(), 0, kMaxDots);
    prv_EditWithValue(*m_interval, kMinInterval, kMaxValue, [dots](Form& form, double interval) {
        crv::misc::EditCircleInterval(AsCircle(form), static_cast<float>(interval), dots);
    });
}

void ToolFCPanel::OnRadius()
{
    prv_EditWithValue(
        *m_radius, 0.0f, kMaxValue, [](Form& form, double feet) { crv::misc::EditCircleRadius(AsCircle(form), feet); });
}

void ToolFCPanel::OnNumberOfSides()
{
    const int asked = std::min(m_sides->GetValue(), kMaxSides);
    if (asked < kMinSides)
        m_sides->SetValue(kMinSides);
    prv_Edit([&](Form& form) { crv::misc::EditCircleSides(AsCircle(form), asked); });
}

void ToolFCPanel::OnLockDots()
{
    prv_ClickLock(crv::misc::ClickDotsLock, false);
}

void ToolFCPanel::OnLockInterval()
{
    prv_ClickLock(crv::misc::ClickIntervalLock, false);
}

void ToolFCPanel::OnLockRadius()
{
    prv_ClickLock(crv::misc::ClickLengthLock, false);
}
