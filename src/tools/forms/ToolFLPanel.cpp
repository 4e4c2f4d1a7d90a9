#include "tools/forms/ToolFLPanel.h"

#include "forms/FormLine.h"
#include "tools/forms/ToolFormLine.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {
constexpr int kMaxDots = 1000;
constexpr float kMinInterval = 1.0f;
constexpr float kMaxValue = 1000.0f;

FormLine& AsLine(Form& form)
{
    return static_cast<FormLine&>(form);
}
} // namespace

ToolFLPanel::ToolFLPanel(wxWindow* parent, ToolFormLine* owner)
    : ToolFormPanel(parent, owner, false)
{
    wxBoxSizer* section = GetFirstSection(_("Global Properties"));
    m_dots = prv_AddIntRow(
        section, _("Number of Dots:"), ID_NUMBER_OF_DOTS, 0, kMaxDots, 0, ID_LOCK_DOTS, [this] { OnNumberOfDots(); });
    m_interval = prv_AddFloatRow(section, _("Interval Paces:"), ID_INTERVAL, kMinInterval, kMaxValue, 3.0f,
        ID_LOCK_INTERVAL, [this] { OnInterval(); });
    m_length = prv_AddFloatRow(
        section, _("Length in Feet:"), ID_LENGTH, 0.0f, kMaxValue, 0.0f, ID_LOCK_LENGTH, [this] { OnLength(); });
    prv_OnLock(ID_LOCK_DOTS, [this] { OnLockDots(); });
    prv_OnLock(ID_LOCK_INTERVAL, [this] { OnLockInterval(); });
    prv_OnLock(ID_LOCK_LENGTH, [this] { OnLockLength(); });
    prv_AddFormButtons(section, 3003, 3004);
    prv_AddOrdering();
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

void ToolFLPanel::prv_ShowForm(Form& form)
{
    FormLine& line = AsLine(form);
    m_interval->SetValue(line.GetInterval());
    m_dots->SetValue(line.GetNumberOfDots());
    m_length->SetValue(line.GetLength() * 10.0f);
    prv_ShowLocks(line);
}

void ToolFLPanel::OnNumberOfDots()
{
    const int dots = std::clamp(m_dots->GetValue(), 0, kMaxDots);
    prv_EditWithValue(*m_interval, kMinInterval, kMaxValue, [dots](Form& form, double interval) {
        crv::misc::EditLineDots(AsLine(form), dots, static_cast<float>(interval));
    });
}

void ToolFLPanel::OnInterval()
{
    const int dots = std::clamp(m_dots->GetValue(), 0, kMaxDots);
    prv_EditWithValue(*m_interval, kMinInterval, kMaxValue, [dots](Form& form, double interval) {
        crv::misc::EditLineInterval(AsLine(form), static_cast<float>(interval), dots);
    });
}

void ToolFLPanel::OnLength()
{
    prv_EditWithValue(
        *m_length, 0.0f, kMaxValue, [](Form& form, double feet) { crv::misc::EditLineLength(AsLine(form), feet); });
}

void ToolFLPanel::OnLockDots()
{
    prv_ClickLock(crv::misc::ClickDotsLock, false);
}

void ToolFLPanel::OnLockInterval()
{
    prv_ClickLock(crv::misc::ClickIntervalLock, false);
}

void ToolFLPanel::OnLockLength()
{
    prv_ClickLock(crv::misc::ClickLengthLock, false);
}
