#include "tools/motion/PlugSetDisplay.h"

#include "model/DrillSetListSingleton.h"
#include "timeline/TimelineModel.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/sizer.h>

namespace {
constexpr int kLeftArrowId = 1014;
constexpr int kRightArrowId = 1013;
constexpr int kValueWidth = 145;
} // namespace

PlugSetDisplay::PlugSetDisplay(wxWindow* window, wxSizer* sizer, bool fromRow, bool untilRow, bool arrowButtons)
{
    Create(window, sizer, fromRow, untilRow, arrowButtons);
}

PlugSetDisplay::~PlugSetDisplay() = default;

void PlugSetDisplay::prv_AddRow(
    wxWindow* window, wxSizer* sizer, const wxString& label, myStaticText*& labelText, myStaticText*& valueText)
{
    labelText = new myStaticText(window, wxID_ANY, label);
    labelText->Wrap(-1);
    sizer->Add(labelText, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    valueText = new myStaticText(window, wxID_ANY, kPlaceholder, wxDefaultPosition, wxSize(kValueWidth, -1),
        wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
    valueText->Wrap(-1);
    sizer->Add(valueText, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
}

void PlugSetDisplay::Create(wxWindow* window, wxSizer* sizer, bool fromRow, bool untilRow, bool arrowButtons)
{
    if (fromRow)
        prv_AddRow(window, sizer, _("From:"), m_fromLabel, m_start);
    if (untilRow)
        prv_AddRow(window, sizer, _("Until:"), m_untilLabel, m_end);
    if (arrowButtons) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        m_left = new myPropertiesButtonHalf(window, kLeftArrowId, "<-");
        m_right = new myPropertiesButtonHalf(window, kRightArrowId, "->");
        row->Add(m_left, 0, wxLEFT | wxTOP | wxBOTTOM, 5);
        row->Add(m_right, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
        // Expanded across the section; the toolkit ignores a centring given with it.
        sizer->Add(row, 0, wxALL | wxEXPAND, 5);
        m_left->Bind(wxEVT_BUTTON, &PlugSetDisplay::OnButtonLeft, this);
        m_right->Bind(wxEVT_BUTTON, &PlugSetDisplay::OnButtonRight, this);
    }
}

wxString PlugSetDisplay::RangeEndText(int set, int subset)
{
    const DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    wxString text = _("Set ") + sets.GetSetLabel(set, 0);
    if (subset > 0)
        text += sets.GetSubsetSuffix(set, subset, true);
    return text;
}

void PlugSetDisplay::Update()
{
    const CountRange range = crv::TimelineModel::GetInstance().GetCountRange();
    const CountPosition start = range.GetStart();
    const CountPosition end = range.GetEnd();
    if (m_start)
        m_start->SetLabel(RangeEndText(start.GetSet(), start.GetSubset()));
    if (m_end)
        m_end->SetLabel(RangeEndText(end.GetSet(), end.GetSubset()));
}
