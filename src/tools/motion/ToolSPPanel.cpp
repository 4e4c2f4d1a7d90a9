#include "tools/motion/ToolSPPanel.h"

#include "files/ProductionInfo.h"
#include "files/ProductionSegment.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "timeline/TimelineModel.h"
#include "tools/motion/SetPropertiesRules.h"
#include "undo/UAChangePath.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAReturnToMoment.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/wupdlock.h>

namespace {

constexpr long kArrowKeys = 0x4000;

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

void Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

Subset* Current()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    return Sets().GetSubset(set, subset);
}

void AddRow(wxBoxSizer* section, wxWindow* first, wxWindow* second)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(first, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(second, 0, wxALIGN_CENTER_VERTICAL);
    section->Add(row, 0, wxLEFT | wxTOP, 3);
}

void Select(wxChoice* choice, const std::string& name)
{
    const int at = choice->FindString(wxString::FromUTF8(name), true);
    choice->SetSelection(at);
}

} // namespace

ToolSPPanel::ToolSPPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    if (auto* frame = dynamic_cast<DrillFrame*>(mainFrame)) {
        m_show = &frame->GetShow();
        m_segment = m_show->GetCurrentSegmentIndex();
    }
    wxBoxSizer* section = GetFirstSection(_("Set "));
    m_setLabel = new myStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    AddRow(section, new myStaticText(this, wxID_ANY, _("Current Set:")), m_setLabel);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    m_previous = new myPropertiesButtonHalf(this, wxID_ANY, "<-");
    m_next = new myPropertiesButtonHalf(this, wxID_ANY, "->");
    arrows->Add(m_previous, 0, wxRIGHT, 2);
    arrows->Add(m_next, 0);
    section->Add(arrows, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);

    section->Add(new myStaticText(this, wxID_ANY, _("Rehearsal Mark Starting Letter:")), 0, wxLEFT | wxTOP, 3);
    m_letters = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    for (char c = 'A'; c <= 'Z'; ++c)
        m_letters->Append(wxString(c));
    section->Add(m_letters, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    m_rehearsal = new mySkinCheckBox(this, wxID_ANY, _("Rehearsal Mark: "));
    section->Add(m_rehearsal, 0, wxLEFT | wxTOP, 3);
    section->Add(new myStaticText(this, wxID_ANY, _("Override:")), 0, wxLEFT | wxTOP, 3);
    m_override = new CrvTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(132, 20));
    section->Add(m_override, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);

    const wxString haltText
        = wxString(_("Halt:")) + "\n" + _("Enable this option to") + "\n" + _("keep this subset from printing.");
    section->Add(new myStaticText(this, wxID_ANY, haltText), 0, wxLEFT | wxTOP, 3);
    m_halt = new mySkinCheckBox(this, wxID_ANY, _("Halt"));
    section->Add(m_halt, 0, wxLEFT | wxTOP, 3);

    m_counts = new mySpinCtrl(this, ID_COUNTS, wxEmptyString, wxDefaultPosition, wxSize(60, 20), kArrowKeys, 1, 400, 1);
    AddRow(section, new myStaticText(this, wxID_ANY, _("Counts:")), m_counts);
    m_tempo
        = new mySpinCtrl(this, ID_TEMPO, wxEmptyString, wxDefaultPosition, wxSize(60, 20), kArrowKeys, 40, 500, 120);
    AddRow(section, new myStaticText(this, wxID_ANY, _("Tempo:")), m_tempo);

    section->Add(new myStaticText(this, wxID_ANY, _("Set Type:")), 0, wxLEFT | wxTOP, 3);
    m_setRadio = new mySkinRadioButton(this, wxID_ANY, _("Set "), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_subsetRadio = new mySkinRadioButton(this, wxID_ANY, _("Subset"));
    m_setRadio->SetValue(true);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    radios->Add(m_setRadio, 0, wxRIGHT, 6);
    radios->Add(m_subsetRadio, 0);
    section->Add(radios, 0, wxLEFT | wxTOP, 3);

    section->Add(new myStaticText(this, wxID_ANY, _("Primary Focus:")), 0, wxLEFT | wxTOP, 3);
    m_primary = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    section->Add(m_primary, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    section->Add(new myStaticText(this, wxID_ANY, _("Secondary Focus:")), 0, wxLEFT | wxTOP, 3);
    m_secondary = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    section->Add(m_secondary, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    section->Add(new myStaticText(this, wxID_ANY, _("Notes:")), 0, wxLEFT | wxTOP, 3);
    m_notes = new CrvTextCtrl(
        this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(132, 200), wxTE_MULTILINE | wxTE_WORDWRAP);
    section->Add(m_notes, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    m_delete = new myPropertiesButton(
        this, ID_DELETE_SET, _("Delete Set"), wxDefaultPosition, wxBORDER_NONE, "wxSkinButton");
    section->Add(m_delete, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 5);

    prv_Bind(true);
    LayoutSections();
    UpdateToolDisplay();
}

ToolSPPanel::~ToolSPPanel()
{
    prv_Bind(false);
}

void ToolSPPanel::prv_Bind(bool bind)
{
    auto link = [bind, this](wxEvtHandler* control, const wxEventTypeTag<wxCommandEvent>& type,
                    void (ToolSPPanel::*handler)(wxCommandEvent&)) {
        if (bind)
            control->Bind(type, handler, this);
        else
            control->Unbind(type, handler, this);
    };
    link(m_previous, wxEVT_BUTTON, &ToolSPPanel::OnButtonPreviousSubset);
    link(m_next, wxEVT_BUTTON, &ToolSPPanel::OnButtonNextSubset);
    link(m_letters, wxEVT_CHOICE, &ToolSPPanel::OnChoiceRehearsalLetter);
    link(m_rehearsal->GetCheckBox(), wxEVT_CHECKBOX, &ToolSPPanel::OnCheckRehearsalMark);
    link(m_override, wxEVT_TEXT, &ToolSPPanel::OnTextRehearsalOverride);
    link(m_halt->GetCheckBox(), wxEVT_CHECKBOX, &ToolSPPanel::OnCheckHalt);
    link(m_setRadio->GetRadioButton(), wxEVT_RADIOBUTTON, &ToolSPPanel::OnRadioSet);
    link(m_subsetRadio->GetRadioButton(), wxEVT_RADIOBUTTON, &ToolSPPanel::OnRadioSubset);
    link(m_primary, wxEVT_CHOICE, &ToolSPPanel::OnChoicePrimaryFocus);
    link(m_secondary, wxEVT_CHOICE, &ToolSPPanel::OnChoiceSecondaryFocus);
    link(m_notes, wxEVT_TEXT, &ToolSPPanel::OnTextNotes);
    link(m_delete, wxEVT_BUTTON, &ToolSPPanel::OnButtonDeleteSet);
}

void ToolSPPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    auto& sets = Sets();
    int u = 0;
    const int s = sets.GetCurrentSet(&u);
    const Subset* subset = sets.GetSubset(s, u);
    if (!subset)
        return;
    m_setLabel->SetLabel(sets.GetSetLabel(s, u));
    const bool music = crv::TimelineModel::GetInstance().IsMusicLoaded();
    const crv::misc::SetPropertiesEnables rules
        = crv::misc::SetPropertiesEnableRules(sets.GetNumberOfSets(), s, u, music);
    m_previous->Enable(rules.previous);
    m_next->Enable(rules.next);
    m_counts->Enable(rules.counts);
    m_tempo->Enable(rules.tempo);
    // Disabled or not, the controls show what the set holds (the last set's too), never an earlier set's values.
    m_counts->SetValue(sets.GetTotalCountsForSet(s));
    m_tempo->SetValue(static_cast<int>(sets.GetTempo(s)));
    if (ProductionSegment* segment = m_show ? m_show->GetSegment(m_segment) : nullptr)
        m_letters->SetSelection(segment->GetStartingRehearsalMarkLetter() - 'A');

    const bool marked = subset->HasRehearsalMark();
    m_rehearsal->SetValue(marked);
    m_override->Enable(marked);
    if (marked) {
        const auto& text = subset->GetRehearsalMarkOverride();
        m_override->ChangeValue(text ? *text : wxString());
        m_rehearsal->SetLabel(_("Rehearsal Mark: ") + sets.GetRehearsalMarkText(s, u));
    } else {
        m_override->ChangeValue(wxEmptyString);
        m_rehearsal->SetLabel(_("Rehearsal Mark: ") + _("None"));
    }
    UpdateHaltCheck(u);
    m_setRadio->GetRadioButton()->Enable(rules.radios);
    m_subsetRadio->GetRadioButton()->Enable(rules.radios);
    m_setRadio->SetValue(rules.setChosen);
    m_subsetRadio->SetValue(!rules.setChosen);
    m_notes->ChangeValue(subset->GetNotes());
    m_notes->SetInsertionPointEnd();
    PopulateFocusChoices();
    Select(m_primary, subset->GetFocus().GetPrimaryName());
    Select(m_secondary, subset->GetFocus().GetSecondaryName());
    Refresh(false);
    Update();
}

void ToolSPPanel::PopulateFocusChoices()
{
    m_primary->Clear();
    m_secondary->Clear();
    for (const std::string& name : crv::misc::FocusChoiceNames()) {
        m_primary->Append(wxString::FromUTF8(name));
        m_secondary->Append(wxString::FromUTF8(name));
    }
}

void ToolSPPanel::UpdateHaltCheck(int subsetIndex)
{
    m_halt->Enable(subsetIndex != 0);
    const Subset* subset = Sets().GetSubset(Sets().GetCurrentSet(), subsetIndex);
    m_halt->SetValue(subset && subset->IsHalt());
}

void ToolSPPanel::RecordSubsetChange()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    if (const Subset* current = Sets().GetSubset(set, subset))
        UndoSingleton::GetInstance().AddUndo(std::make_unique<UASubsetChange>(*current, set, subset));
}

void ToolSPPanel::OnButtonPreviousSubset(wxCommandEvent&)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    int toSet = set, toSubset = subset;
    Sets().GetPreviousSubset(set, subset, toSet, toSubset);
    Sets().SetCurrentSubsetAndCount(toSet, toSubset, 0);
    Redraw();
}

void ToolSPPanel::OnButtonNextSubset(wxCommandEvent&)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    int toSet = set, toSubset = subset;
    Sets().GetNextSubset(set, subset, toSet, toSubset);
    Sets().SetCurrentSubsetAndCount(toSet, toSubset, 0);
    Redraw();
}

void ToolSPPanel::OnChoiceRehearsalLetter(wxCommandEvent&)
{
    ProductionSegment* segment = m_show ? m_show->GetSegment(m_segment) : nullptr;
    const wxString item = m_letters->GetStringSelection();
    if (segment && !item.empty())
        segment->SetStartingRehearsalMarkLetter(static_cast<char>(item[0].GetValue()));
    Redraw();
    UpdateToolDisplay();
}

void ToolSPPanel::OnCheckRehearsalMark(wxCommandEvent&)
{
    if (Subset* subset = Current())
        subset->SetRehearsalMark(m_rehearsal->GetValue());
    crv::TimelineModel::GetInstance().UpdateToCurrentPosition();
    UpdateToolDisplay();
}

void ToolSPPanel::OnTextRehearsalOverride(wxCommandEvent&)
{
    if (Subset* subset = Current()) {
        const wxString text = m_override->GetValue();
        subset->SetRehearsalMarkOverride(text.empty() ? std::optional<wxString>() : std::optional<wxString>(text));
    }
    Redraw();
    UpdateToolDisplay();
}

void ToolSPPanel::OnCheckHalt(wxCommandEvent&)
{
    if (Subset* subset = Current())
        subset->SetHalt(m_halt->GetValue());
    crv::TimelineModel::GetInstance().UpdateToCurrentPosition();
    UpdateToolDisplay();
}

void ToolSPPanel::OnSpinCounts(wxSpinEvent&)
{
    auto& sets = Sets();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const DrillSet* drillSet = sets.FindDrillSet(set);
    if (!drillSet)
        return;
    // The total lands on the set's last subset and every path of the set is spread again, so the step keeps
    // that subset and the paths, and the tempo the music may derive anew.
    const int last = drillSet->GetNumberOfSubsets() - 1;
    PerformerGroup inSet;
    for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
        if (p->GetSetDataCount() >= set)
            inSet.Insert(p);
    auto step = std::make_unique<UAMultipleUndos>();
    step->AddUndo(std::make_unique<UAReturnToMoment>(set, sets.GetCurrentCount()));
    step->AddUndo(std::make_unique<UAMoveSetFlag>(&crv::TimelineModel::GetInstance(), set));
    step->AddUndo(std::make_unique<UASubsetChange>(*sets.GetSubset(set, last), set, last));
    step->AddUndo(std::make_unique<UAChangePath>(set, 0, inSet));
    step->AddUndo(std::make_unique<UAReturnToMoment>(set, sets.GetCurrentCount()));
    UndoSingleton::GetInstance().AddUndo(std::move(step));
    sets.SetCountsForSet(set, m_counts->GetValue());
    UpdateToolDisplay();
}

void ToolSPPanel::OnSpinTempo(wxSpinEvent&)
{
    const int set = Sets().GetCurrentSet();
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UAMoveSetFlag>(&crv::TimelineModel::GetInstance(), set));
    Sets().SetTempo(static_cast<float>(m_tempo->GetValue()), set);
    UpdateToolDisplay();
}

void ToolSPPanel::OnRadioSet(wxCommandEvent&)
{
    auto& sets = Sets();
    int u = 0;
    const int s = sets.GetCurrentSet(&u);
    const Subset* subset = sets.GetSubset(s, u);
    if (u == 0 || !subset)
        return;
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UAConvertSetToSubset>(
        s + 1, 0, false, subset->IsHalt(), PerformerListSingleton::GetInstance().GetPerformersInSubset(s, u)));
    sets.ConvertSubsetToSet(s, u);
    UpdateToolDisplay();
}

void ToolSPPanel::OnRadioSubset(wxCommandEvent&)
{
    auto& sets = Sets();
    int u = 0;
    const int s = sets.GetCurrentSet(&u);
    const DrillSet* before = sets.FindDrillSet(s - 1);
    if (u > 0 || s >= sets.GetNumberOfSets() || !before)
        return;
    UndoSingleton::GetInstance().AddUndo(
        std::make_unique<UAConvertSetToSubset>(s - 1, before->GetNumberOfSubsets(), true, false, nullptr));
    sets.ConvertSetToSubset(s, false);
    UpdateToolDisplay();
}

void ToolSPPanel::OnChoicePrimaryFocus(wxCommandEvent&)
{
    if (Subset* subset = Current())
        subset->GetFocus().SetFocusName(PerformerFocus::kPrimaryButton, m_primary->GetStringSelection().utf8_string());
    Sets().UpdateTimeline();
    Redraw();
}

void ToolSPPanel::OnChoiceSecondaryFocus(wxCommandEvent&)
{
    if (Subset* subset = Current())
        subset->GetFocus().SetFocusName(
            PerformerFocus::kSecondaryButton, m_secondary->GetStringSelection().utf8_string());
    Redraw();
    Sets().UpdateTimeline();
}

void ToolSPPanel::OnTextNotes(wxCommandEvent&)
{
    if (Subset* subset = Current())
        subset->SetNotes(m_notes->GetValue());
}

void ToolSPPanel::OnButtonDeleteSet(wxCommandEvent&)
{
    // Deleting closes the current tool, this panel with it: the frame runs its command once this click is done.
    DrillFrame* frame = GetDrillFrame();
    if (!frame)
        return;
    frame->CallAfter([frame] {
        if (GetDrillFrame() != frame || DrillFrame::IsClosing())
            return;
        wxCommandEvent command(wxEVT_MENU, crv::code::CMD_DELETE_SET);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    });
}

// clang-format off
wxBEGIN_EVENT_TABLE(ToolSPPanel, ToolPanel)
    EVT_SPINCTRL(ToolSPPanel::ID_COUNTS, ToolSPPanel::OnSpinCounts)
    EVT_SPINCTRL(ToolSPPanel::ID_TEMPO, ToolSPPanel::OnSpinTempo)
wxEND_EVENT_TABLE()
