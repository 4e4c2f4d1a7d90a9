#include "tools/motion/ToolCascadePanel.h"

#include "foundation/CountRange.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/Group.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "timeline/TimelineModel.h"
#include "tools/motion/ToolCascade.h"
#include "undo/UAChangePath.h"
#include "undo/UndoSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/wupdlock.h>

#include <memory>

namespace {

constexpr int kDepartureSection = 1;
constexpr int kArrivalSection = 2;
constexpr int kFirstSpin = ToolCascade::kArrFirstCount;
constexpr int kFirstRadio = ToolCascade::kDepSelection;
// mySpinCtrl's style with the arrow keys stepping the value.
constexpr long kSpinStyle = 0x4000;

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

CountPosition At(int set, int count, int subset)
{
    CountPosition position;
    position.FromSubsetCount(set, count, subset);
    return position;
}

// The subset after (set, subset), or the same one when it is the last of the drill.
void NextOf(int set, int subset, int& nextSet, int& nextSubset)
{
    nextSet = set;
    nextSubset = subset;
    if (!Sets().GetNextSubset(set, subset, nextSet, nextSubset)) {
        nextSet = set;
        nextSubset = subset;
    }
}

void RefreshFrameViews()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

// One spin's value into one setting of the tool, remembered as the setting changed last.
void TakeSpin(ToolCascade* tool, mySpinCtrl* spin, void (ToolCascade::*setter)(int), int id)
{
    if (!tool || !spin)
        return;
    (tool->*setter)(spin->GetValue());
    tool->SetLastChangedControl(id);
}
} // namespace

ToolCascadePanel::ToolCascadePanel(wxWindow* parent)
    : ToolPanel(parent, true)
{
    wxBoxSizer* general = GetFirstSection(_("General"));
    const wxString placeholders[] = { "x", "y", "z", "w" };
    auto valueRow = [&](const wxString& label, int index) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new myStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        m_values[index] = new myStaticText(this, wxID_ANY, placeholders[index]);
        row->Add(m_values[index], 1, wxALIGN_CENTER_VERTICAL);
        general->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
    };
    valueRow(_("Starting Set:"), 0);
    valueRow(_("Ending Set:"), 1);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    m_prev = new myPropertiesButtonHalf(this, wxID_ANY, _("<-"));
    m_next = new myPropertiesButtonHalf(this, wxID_ANY, _("->"));
    arrows->Add(m_prev);
    arrows->Add(m_next);
    general->Add(arrows, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    valueRow(_("Selected Performers:"), 2);
    valueRow(_("Total Count Structure:"), 3);
    m_clear = new myPropertiesButton(this, wxID_ANY, _("Clear Cascade"));
    m_create = new myPropertiesButton(this, wxID_ANY, _("Create Cascade"));
    general->Add(m_clear, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    general->Add(m_create, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 3);

    auto spinRow = [this](wxBoxSizer* section, const wxString& label, int id, int maximum, int initial) {
        section->Add(new myStaticText(this, wxID_ANY, label), 0, wxLEFT | wxTOP, 3);
        auto* spin = new mySpinCtrl(
            this, id, wxEmptyString, wxDefaultPosition, wxSize(66, 20), kSpinStyle, 1, maximum, initial);
        m_spins[id - kFirstSpin] = spin;
        section->Add(spin, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    };
    auto radioRows = [this](wxBoxSizer* section, std::initializer_list<std::pair<int, const char*>> rows) {
        section->Add(new myStaticText(this, wxID_ANY, _("Stepoff Order:")), 0, wxLEFT | wxTOP, 3);
        bool first = true;
        for (const auto& [id, label] : rows) {
            auto* radio = new mySkinRadioButton(
                this, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
            first = false;
            m_radios[id - kFirstRadio] = radio;
            section->Add(radio, 0, wxLEFT | wxTOP, 3);
        }
    };

    wxBoxSizer* departure = GetSecondSection(_("Departure"));
    m_departure = new mySkinCheckBox(this, wxID_ANY, _("Cascade Departure"));
    m_departure->SetValue(true);
    departure->Add(m_departure, 0, wxLEFT | wxTOP, 3);
    spinRow(departure, _("Counts Between Stepoffs:"), ToolCascade::kDepInterval, 100, 1);
    spinRow(departure, _("First Group Leaves on Count:"), ToolCascade::kDepFirstCount, 100, 5);
    spinRow(departure, _("Group Size:"), ToolCascade::kDepGroupSize, 1000, 4);
    spinRow(departure, _("Number of Groups:"), ToolCascade::kDepGroupCount, 1000, 1);
    radioRows(departure,
        { { ToolCascade::kDepSelection, "Selection" }, { ToolCascade::kDepReverse, "Reverse" },
            { ToolCascade::kDepByDistance, "By Distance" }, { ToolCascade::kDepRandom, "Random" } });
    GetRadio(ToolCascade::kDepByDistance)->SetValue(true);

    wxBoxSizer* arrival = GetThirdSection(_("Arrival"));
    m_arrival = new mySkinCheckBox(this, wxID_ANY, _("Cascade Arrival"));
    arrival->Add(m_arrival, 0, wxLEFT | wxTOP, 3);
    spinRow(arrival, _("Counts Between Arrival:"), ToolCascade::kArrInterval, 100, 1);
    spinRow(arrival, _("First Group Arrives on Count:"), ToolCascade::kArrFirstCount, 100, 5);
    spinRow(arrival, _("Group Size:"), ToolCascade::kArrGroupSize, 1000, 1);
    spinRow(arrival, _("Number of Groups:"), ToolCascade::kArrGroupCount, 1000, 1);
    radioRows(arrival,
        { { ToolCascade::kArrSelection, "Selection" }, { ToolCascade::kArrReverse, "Reverse" },
            { ToolCascade::kArrByDistance, "By Distance" }, { ToolCascade::kArrRandom, "Random" },
            { ToolCascade::kArrMatch, "Match Stepoff Order" },
            { ToolCascade::kArrReverseStepoff, "Reverse Stepoff Order" } });
    GetRadio(ToolCascade::kArrMatch)->SetValue(true);
    arrival->Add(0, 3);
    // "Cascade Arrival" starts unchecked: its section waits, all but the check box.
    EnableSection(kArrivalSection, false);
    m_arrival->Enable(true);

    prv_Bind(true);
    prv_Range().SetSubsetsMerged(false);
    prv_Range().SetLocked(false);
    LayoutSections();
}

ToolCascadePanel::~ToolCascadePanel()
{
    prv_Bind(false);
    prv_Range().SetSubsetsMerged(true);
    prv_Range().SetLocked(true);
}

CountRange& ToolCascadePanel::prv_Range()
{
    return crv::TimelineModel::GetInstance().GetCountRange();
}

void ToolCascadePanel::prv_Bind(bool bind)
{
    auto link = [bind, this](wxWindow* control, const wxEventTypeTag<wxCommandEvent>& type,
                    void (ToolCascadePanel::*handler)(wxCommandEvent&)) {
        if (bind)
            control->Bind(type, handler, this);
        else
            control->Unbind(type, handler, this);
    };
    link(m_prev, wxEVT_BUTTON, &ToolCascadePanel::OnButtonPrevSubset);
    link(m_next, wxEVT_BUTTON, &ToolCascadePanel::OnButtonNextSubset);
    link(m_clear, wxEVT_BUTTON, &ToolCascadePanel::OnButtonClearCascade);
    link(m_create, wxEVT_BUTTON, &ToolCascadePanel::OnButtonCreateCascade);
    link(m_departure->GetCheckBox(), wxEVT_CHECKBOX, &ToolCascadePanel::OnCheckCascadeDeparture);
    link(m_arrival->GetCheckBox(), wxEVT_CHECKBOX, &ToolCascadePanel::OnCheckCascadeArrival);
    for (mySkinRadioButton* radio : m_radios) {
        const bool departure = radio->GetRadioButton()->GetId() < ToolCascade::kArrMatch;
        link(radio->GetRadioButton(), wxEVT_RADIOBUTTON,
            departure ? &ToolCascadePanel::OnRadioDepartureOrder : &ToolCascadePanel::OnRadioArrivalOrder);
    }
}

mySpinCtrl* ToolCascadePanel::GetSpin(int id) const
{
    const int index = id - kFirstSpin;
    return index >= 0 && index < static_cast<int>(m_spins.size()) ? m_spins[index] : nullptr;
}

mySkinRadioButton* ToolCascadePanel::GetRadio(int id) const
{
    const int index = id - kFirstRadio;
    return index >= 0 && index < static_cast<int>(m_radios.size()) ? m_radios[index] : nullptr;
}

bool ToolCascadePanel::SelectionHasHolds(const Group& group, int set, int subset)
{
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto performer = group.GetPerformerAt(i); performer && performer->HasSubHold(set, subset))
            return true;
    return false;
}

void ToolCascadePanel::ShowToolParameters()
{
    if (!m_tool)
        return;
    GetSpin(ToolCascade::kDepInterval)->SetValue(m_tool->GetDepartureInterval());
    GetSpin(ToolCascade::kDepFirstCount)->SetValue(m_tool->GetDepartureFirstCount());
    GetSpin(ToolCascade::kDepGroupSize)->SetValue(m_tool->GetDepartureGroupSize());
    GetSpin(ToolCascade::kDepGroupCount)->SetValue(m_tool->GetDepartureGroupCount());
    GetSpin(ToolCascade::kArrInterval)->SetValue(m_tool->GetArrivalInterval());
    GetSpin(ToolCascade::kArrFirstCount)->SetValue(m_tool->GetArrivalFirstCount());
    GetSpin(ToolCascade::kArrGroupSize)->SetValue(m_tool->GetArrivalGroupSize());
    GetSpin(ToolCascade::kArrGroupCount)->SetValue(m_tool->GetArrivalGroupCount());
}

void ToolCascadePanel::UpdateToolDisplay()
{
    if (!m_tool || Sets().GetNumberOfSets() < 1)
        return;
    wxWindowUpdateLocker frozen(this);
    bool changed = false;
    bool endAtNext = false;

    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const int counts = Sets().GetCountsForSubset(set, subset);
    Group* selection = PerformerListSingleton::GetInstance().GetSelectionGroup(false);
    const int selected = selection ? selection->GetCount() : 0;
    int nextSet = set, nextSubset = subset;
    NextOf(set, subset, nextSet, nextSubset);
    const bool atEnd = nextSet == set && nextSubset == subset;
    CountRange& range = prv_Range();

    CountPosition lo = At(set, 1, subset);
    CountPosition hi = At(nextSet, 0, nextSubset);
    const CountPosition last = At(set, counts - 1, subset);
    if (atEnd)
        lo = hi = CountPosition(set, 0, subset);

    if (range.GetStart() < lo) {
        range.SetStart(lo);
        changed = true;
    }
    if (range.GetStart() > last) {
        range.SetStart(hi);
        changed = true;
    }
    if (range.GetEnd() < lo) {
        range.SetEnd(lo);
        changed = true;
    }
    if (range.GetEnd() >= hi) {
        range.SetEnd(hi);
        endAtNext = true;
        changed = true;
    }

    const int startCount = Sets().GetCountInSubset(set, range.GetStart().GetCount());
    const int endCount = endAtNext ? counts : Sets().GetCountInSubset(set, range.GetEnd().GetCount());

    if (m_tool->GetLastSelectionCount() != selected) {
        m_tool->SetLastSelectionCount(selected);
        m_tool->SetLastChangedControl(ToolCascade::kSelectionChanged);
    } else if (range.GetStart() != At(set, m_tool->GetDepartureFirstCount(), subset)) {
        m_tool->SetDepartureFirstCount(startCount);
        m_tool->SetArrivalFirstCount(endCount);
        m_tool->SetLastChangedControl(ToolCascade::kDepFirstCount);
        changed = true;
    } else if (range.GetEnd() != At(set, m_tool->GetArrivalFirstCount(), subset)) {
        m_tool->SetDepartureFirstCount(startCount);
        m_tool->SetArrivalFirstCount(endCount);
        m_tool->SetLastChangedControl(ToolCascade::kArrFirstCount);
        changed = true;
    }

    m_departure->Enable(true);
    m_arrival->Enable(true);
    if (m_arrival->GetValue())
        EnableSection(kArrivalSection, true);
    if (m_departure->GetValue())
        EnableSection(kDepartureSection, true);

    mySpinCtrl* departureFirst = GetSpin(ToolCascade::kDepFirstCount);
    mySpinCtrl* arrivalFirst = GetSpin(ToolCascade::kArrFirstCount);
    departureFirst->SetMax(counts);
    arrivalFirst->SetMax(counts + 1);
    if (m_tool->GetArrivalFirstCount() > counts + 1) {
        m_tool->SetArrivalFirstCount(counts + 1);
        arrivalFirst->SetValue(counts + 1);
    }

    wxString texts[4] = { Sets().GetSetLabel(set, subset), Sets().GetSetLabel(nextSet, nextSubset),
        wxString::Format("%d", selected), wxString::Format("%d", counts) };

    m_prev->Enable(true);
    m_next->Enable(true);
    m_clear->Enable(true);
    m_create->Enable(true);
    arrivalFirst->SetMin(1);

    if (atEnd) {
        m_next->Enable(false);
        m_create->Enable(false);
        m_clear->Enable(false);
        texts[1] = "-";
        texts[3] = "-";
        EnableSection(kDepartureSection, false);
        EnableSection(kArrivalSection, false);
        m_departure->Enable(false);
        m_arrival->Enable(false);
    } else if (set == 1 && subset == 0) {
        m_prev->Enable(false);
    }

    if (selected == 0) {
        texts[2] = "-";
        m_create->Enable(false);
        m_clear->Enable(false);
    } else if (!SelectionHasHolds(*selection, set, subset)) {
        m_clear->Enable(false);
    }

    if (selected > 0) {
        m_tool->BuildDepartureOrder(*selection, set, subset);
        m_tool->BalanceGroups(selected, counts);
        changed = true;
    }

    if (changed) {
        range.SetStart(At(set, m_tool->GetDepartureFirstCount(), subset));
        range.SetEnd(m_tool->GetArrivalFirstCount() > counts ? At(nextSet, 0, nextSubset)
                                                             : At(set, m_tool->GetArrivalFirstCount(), subset));
        if (atEnd) {
            range.SetStart(lo);
            range.SetEnd(lo);
        }
        ShowToolParameters();
        // Places the range's markers without asking the tool back (applying the range would refresh this panel).
        crv::TimelineModel::GetInstance().UpdateRangeMarkers(range);
        Sets().UpdateTimeline();
        RefreshFrameViews();
    }

    if (selected > 0)
        m_tool->BuildArrivalOrder(*selection, set, subset);
    if (!m_departure->GetValue() && !m_arrival->GetValue())
        m_create->Enable(false);
    for (int i = 0; i < 4; ++i)
        m_values[i]->SetLabel(texts[i]);
}

void ToolCascadePanel::prv_ChangePaths(bool create)
{
    if (!m_tool)
        return;
    Group* selection = PerformerListSingleton::GetInstance().GetSelectionGroup(false);
    if (!selection || selection->IsEmpty())
        return;
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const bool holds = SelectionHasHolds(*selection, set, subset);
    if (!create && !holds)
        return;
    // Clearing is recorded like creating, so that both can be taken back in one step.
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UAChangePath>(set, subset, *selection));
    if (holds)
        m_tool->ClearHolds(set, subset, *selection);
    if (create)
        m_tool->ApplyCascade(set, subset, Sets().GetCountsForSubset(set, subset));
    const int count = Sets().GetCurrentCount();
    for (int i = 0; i < selection->GetCount(); ++i)
        if (auto performer = selection->GetPerformerAt(i))
            performer->UpdatePosition(set, count);
    RefreshFrameViews();
}

void ToolCascadePanel::OnButtonCreateCascade(wxCommandEvent&)
{
    prv_ChangePaths(true);
    UpdateToolDisplay();
}

void ToolCascadePanel::OnButtonClearCascade(wxCommandEvent&)
{
    prv_ChangePaths(false);
    UpdateToolDisplay();
}

// Makes (set, subset) current and lets the range cover it whole; the arrival then begins on its last count.
void ToolCascadePanel::prv_ToSubset(int set, int subset)
{
    Sets().SetCurrentSubsetAndCount(set, subset, 0);
    CountRange& range = prv_Range();
    int afterSet = set, afterSubset = subset;
    if (Sets().GetNextSubset(set, subset, afterSet, afterSubset)) {
        range.SetStart(At(set, 1, subset));
        range.SetEnd(At(afterSet, 0, afterSubset));
    } else {
        range.SetStart(CountPosition(set, 0, subset));
    }
    if (m_tool)
        m_tool->SetArrivalFirstCount(Sets().GetCountsForSubset(set, subset));
    Sets().UpdateTimeline();
    RefreshFrameViews();
    UpdateToolDisplay();
}

void ToolCascadePanel::OnButtonNextSubset(wxCommandEvent&)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    int nextSet = set, nextSubset = subset;
    if (Sets().GetNextSubset(set, subset, nextSet, nextSubset))
        prv_ToSubset(nextSet, nextSubset);
}

void ToolCascadePanel::OnButtonPrevSubset(wxCommandEvent&)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    int prevSet = set, prevSubset = subset;
    if (!Sets().GetPreviousSubset(set, subset, prevSet, prevSubset))
        return;
    prv_Range().SetEnd(At(set, 0, subset));
    prv_ToSubset(prevSet, prevSubset);
}

void ToolCascadePanel::OnCheckCascadeDeparture(wxCommandEvent&)
{
    const bool on = m_departure->GetValue();
    if (m_tool)
        m_tool->SetDepartureEnabled(on);
    EnableSection(kDepartureSection, on);
    if (!on)
        m_departure->Enable(true);
    UpdateToolDisplay();
}

void ToolCascadePanel::OnCheckCascadeArrival(wxCommandEvent&)
{
    const bool on = m_arrival->GetValue();
    if (m_tool)
        m_tool->SetArrivalEnabled(on);
    EnableSection(kArrivalSection, on);
    if (!on)
        m_arrival->Enable(true);
    UpdateToolDisplay();
}

void ToolCascadePanel::OnRadioDepartureOrder(wxCommandEvent& event)
{
    if (m_tool)
        m_tool->SetDepartureOrder(event.GetId());
    UpdateToolDisplay();
}

void ToolCascadePanel::OnRadioArrivalOrder(wxCommandEvent& event)
{
    if (m_tool)
        m_tool->SetArrivalOrder(event.GetId());
    UpdateToolDisplay();
}

void ToolCascadePanel::prv_MoveRangeEnd(bool start, int value)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    CountRange& range = prv_Range();
    if (start)
        range.SetStart(At(set, value, subset));
    else
        range.SetEnd(At(set, value, subset));
    range.Normalize();
    if (start) {
        m_tool->SetDepartureFirstCount(value);
        m_tool->SetLastChangedControl(ToolCascade::kDepFirstCount);
    } else {
        m_tool->SetArrivalFirstCount(value);
        m_tool->SetLastChangedControl(ToolCascade::kArrFirstCount);
    }
}

void ToolCascadePanel::OnSpinFirstDepartureCount(wxSpinEvent&)
{
    if (!m_tool)
        return;
    prv_MoveRangeEnd(true, GetSpin(ToolCascade::kDepFirstCount)->GetValue());
    UpdateToolDisplay();
}

void ToolCascadePanel::OnSpinFirstArrivalCount(wxSpinEvent&)
{
    if (!m_tool)
        return;
    prv_MoveRangeEnd(false, GetSpin(ToolCascade::kArrFirstCount)->GetValue());
    UpdateToolDisplay();
}

void ToolCascadePanel::OnSpinDepartureInterval(wxSpinEvent&)
{
    TakeSpin(m_tool, GetSpin(ToolCascade::kDepInterval), &ToolCascade::SetDepartureInterval, ToolCascade::kDepInterval);
    UpdateToolDisplay();
}

void ToolCascadePanel::OnSpinDepartureGroupSize(wxSpinEvent&)
{
    TakeSpin(
        m_tool, GetSpin(ToolCascade::kDepGroupSize), &ToolCascade::SetDepartureGroupSize, ToolCascade::kDepGroupSize);
    UpdateToolDisplay();
}

void ToolCascadePanel::OnSpinDepartureGroupCount(wxSpinEvent&)
{
    TakeSpin(m_tool, GetSpin(ToolCascade::kDepGroupCount), &ToolCascade::SetDepartureGroupCount,
        ToolCascade::kDepGroupCount);
    UpdateToolDisplay();
}

void ToolCascadePanel::OnSpinArrivalInterval(wxSpinEvent&)
{
    TakeSpin(m_tool, GetSpin(ToolCascade::kArrInterval), &ToolCascade::SetArrivalInterval, ToolCascade::kArrInterval);
    UpdateToolDisplay();
}

void ToolCascadePanel::OnSpinArrivalGroupSize(wxSpinEvent&)
{
    TakeSpin(
        m_tool, GetSpin(ToolCascade::kArrGroupSize), &ToolCascade::SetArrivalGroupSize, ToolCascade::kArrGroupSize);
    UpdateToolDisplay();
}

void ToolCascadePanel::OnSpinArrivalGroupCount(wxSpinEvent&)
{
    TakeSpin(
        m_tool, GetSpin(ToolCascade::kArrGroupCount), &ToolCascade::SetArrivalGroupCount, ToolCascade::kArrGroupCount);
    UpdateToolDisplay();
}

// The spins carry fixed ids, so they are rows of the class's table; the rest is bound at construction.
// clang-format off
wxBEGIN_EVENT_TABLE(ToolCascadePanel, ToolPanel)
    EVT_SPINCTRL(ToolCascade::kArrInterval, ToolCascadePanel::OnSpinArrivalInterval)
    EVT_SPINCTRL(ToolCascade::kDepInterval, ToolCascadePanel::OnSpinDepartureInterval)
    EVT_SPINCTRL(ToolCascade::kArrFirstCount, ToolCascadePanel::OnSpinFirstArrivalCount)
    EVT_SPINCTRL(ToolCascade::kDepFirstCount, ToolCascadePanel::OnSpinFirstDepartureCount)
    EVT_SPINCTRL(ToolCascade::kDepGroupSize, ToolCascadePanel::OnSpinDepartureGroupSize)
    EVT_SPINCTRL(ToolCascade::kDepGroupCount, ToolCascadePanel::OnSpinDepartureGroupCount)
    EVT_SPINCTRL(ToolCascade::kArrGroupSize, ToolCascadePanel::OnSpinArrivalGroupSize)
    EVT_SPINCTRL(ToolCascade::kArrGroupCount, ToolCascadePanel::OnSpinArrivalGroupCount)
wxEND_EVENT_TABLE()
