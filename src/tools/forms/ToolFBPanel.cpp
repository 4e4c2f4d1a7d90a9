#include "tools/forms/ToolFBPanel.h"

#include "forms/FormBlock.h"
#include "foundation/Bezier.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "tools/forms/ToolFormBlock.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace {
constexpr float kMinInterval = 1.0f;
constexpr float kMaxInterval = 1000.0f;
constexpr float kNewInterval = 3.0f;
const wxSize kRadioSize(16, 16);

FormBlock& AsBlock(Form& form)
{
    return static_cast<FormBlock&>(form);
}
} // namespace

using crv::misc::BlockFill;

ToolFBPanel::ToolFBPanel(wxWindow* parent, ToolFormBlock* owner)
    : ToolFormPanel(parent, owner, false)
{
    wxBoxSizer* global = GetFirstSection(_("Global Properties"));
    m_dotsLabel = prv_AddLabel(global, _("Number of Dots:"));
    m_firstInterval = prv_AddFloatRow(global, _("Horizontal Interval:"), ID_FIRST_INTERVAL, kMinInterval, kMaxInterval,
        kNewInterval, 0, [this] { OnInterval(); });
    m_secondInterval = prv_AddFloatRow(global, _("Vertical Interval:"), ID_SECOND_INTERVAL, kMinInterval, kMaxInterval,
        kNewInterval, 0, [this] { OnInterval(); });
    prv_AddLabel(global, _("Block Allignment:"));
    m_rows = prv_AddRadio(global, ID_ALIGN_ROWS, _("Horizontal"), true, BlockFill::Rows);
    m_columns = prv_AddRadio(global, ID_ALIGN_COLUMNS, _("Vertical"), false, BlockFill::Columns);
    m_window = new mySkinCheckBox(this, ID_WINDOW, _("Window"), wxDefaultPosition, kRadioSize);
    prv_KeepControl(m_window->GetCheckBox());
    m_window->GetCheckBox()->Bind(wxEVT_CHECKBOX,
        [this](wxCommandEvent& event) { OnFill(event.IsChecked() ? BlockFill::Window : BlockFill::NoWindow); });
    global->Add(m_window, 0, wxLEFT | wxTOP, 5);
    prv_AddLabel(global, _("Starting From:"));
    m_left = prv_AddRadio(global, ID_START_LEFT, _("Left"), true, BlockFill::Left);
    m_right = prv_AddRadio(global, ID_START_RIGHT, _("Right"), false, BlockFill::Right);
    m_top = prv_AddRadio(global, ID_START_TOP, _("Top"), true, BlockFill::Top);
    m_bottom = prv_AddRadio(global, ID_START_BOTTOM, _("Bottom"), false, BlockFill::Bottom);
    prv_AddFormButtons(global, ID_FLIP_HORIZONTAL, ID_FLIP_VERTICAL);
    global->AddSpacer(5);

    wxBoxSizer* segments = GetSecondSection(_("Segment Properties"));
    prv_AddLabel(segments, _("Current Segment:"));
    m_segments = new wxComboBox(
        this, ID_SEGMENT_LIST, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0, nullptr, wxCB_READONLY);
    prv_KeepControl(m_segments);
    m_segments->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) { OnSelectSegment(event.GetSelection()); });
    segments->Add(m_segments, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    prv_AddButton(segments, ID_SPLIT_SEGMENT, _("Split Segment"), [this] { OnSplitSegment(); });
    prv_AddButton(segments, ID_DELETE_SEGMENT, _("Delete Segment"), [this] { OnDeleteSegment(); });
    segments->AddSpacer(5);

    wxBoxSizer* ordering = GetThirdSection(_("Ordering"));
    prv_AddButton(ordering, ID_REVERSE_ALL, _("Reverse All"), [this] { OnReverseAll(); });
    prv_AddButton(ordering, ID_REVERSE_LAST, _("Reverse Last Selection"), [this] { OnReverseLastSelection(); });
    m_zigZag = prv_AddRadio(ordering, ID_ZIG_ZAG, _("Zig Zag"), true, BlockFill::ZigZag);
    m_weave = prv_AddRadio(ordering, ID_WEAVE, _("Weave"), false, BlockFill::Weave);
    prv_AddSlideOrder(ordering);

    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

mySkinRadioButton* ToolFBPanel::prv_AddRadio(
    wxBoxSizer* section, int id, const wxString& label, bool first, BlockFill choice)
{
    auto* radio = new mySkinRadioButton(this, id, label, wxDefaultPosition, kRadioSize, first ? wxRB_GROUP : 0);
    prv_KeepControl(radio->GetRadioButton());
    radio->GetRadioButton()->Bind(wxEVT_RADIOBUTTON, [this, choice](wxCommandEvent&) { OnFill(choice); });
    section->Add(radio, 0, wxLEFT | wxTOP, 5);
    return radio;
}

ToolFormBlock* ToolFBPanel::prv_Owner() const
{
    return static_cast<ToolFormBlock*>(GetOwnerTool());
}

void ToolFBPanel::UpdateToolDisplay()
{
    if (prv_Owner() && prv_Owner()->IsCreating()) {
        wxWindowUpdateLocker freeze(this);
        EnableSections(false);
        return;
    }
    ToolFormPanel::UpdateToolDisplay();
}

void ToolFBPanel::prv_ShowForm(Form& form)
{
    FormBlock& block = AsBlock(form);
    m_firstInterval->SetValue(block.GetInterval(0));
    m_secondInterval->SetValue(block.GetInterval(1));
    m_dotsLabel->SetLabel(wxString::Format("%s %d", _("Number of Dots:"), block.GetNumberOfDots()));
    const Bezier& outline = *block.GetBezier();
    const int segmentCount = crv::misc::BlockSegmentCount(outline.GetNumberOfNodes());
    m_segments->Clear();
    for (int i = 1; i <= segmentCount; ++i)
        m_segments->Append(wxString::Format("%d", i));
    UpdateOptionControls();
    m_currentSegment = outline.GetCurrentSegment();
    m_segments->SetSelection(m_currentSegment >= 0 && m_currentSegment < segmentCount ? m_currentSegment : wxNOT_FOUND);
    // "Reverse Last Selection" follows the sections, whatever the order of the block's performers.
    if (wxWindow* reverseLast = GetControl(ID_REVERSE_LAST))
        reverseLast->Enable(true);
}

void ToolFBPanel::UpdateOptionControls()
{
    ToolFormBlock* owner = prv_Owner();
    if (!owner || !owner->HasEditableForm())
        return;
    const crv::misc::BlockFillShown shown = crv::misc::ShowBlockFill(AsBlock(*owner->GetForm()));
    (shown.weave ? m_weave : m_zigZag)->SetValue(true);
    m_window->SetValue(shown.window);
    (shown.columns ? m_columns : m_rows)->SetValue(true);
    (shown.left ? m_left : m_right)->SetValue(true);
    (shown.top ? m_top : m_bottom)->SetValue(true);
}

void ToolFBPanel::OnInterval()
{
    const std::optional<double> first = crv::misc::SoundValue(m_firstInterval->GetValue(), kMinInterval, kMaxInterval);
    const std::optional<double> second
        = crv::misc::SoundValue(m_secondInterval->GetValue(), kMinInterval, kMaxInterval);
    if (!first || !second) {
        UpdateToolDisplay();
        return;
    }
    prv_Edit([&](Form& form) {
        AsBlock(form).SetIntervals(static_cast<float>(*first), static_cast<float>(*second));
        form.MoveAllPerformers();
    });
}

void ToolFBPanel::OnFill(BlockFill choice)
{
    prv_Edit([choice](Form& form) { crv::misc::ApplyBlockFill(AsBlock(form), choice); });
}

// The list's choice is kept even without a block, so the next block's segment edits start from it.
void ToolFBPanel::OnSelectSegment(int segment)
{
    m_currentSegment = segment;
    ToolFormBlock* owner = prv_Owner();
    if (!owner || !owner->HasEditableForm())
        return;
    owner->CommitFormChange();
    AsBlock(*owner->GetForm()).GetBezier()->SetCurrentSegment(segment);
    prv_Redraw();
}

// Recorded for undo like every other change of the outline; a segment the outline has not splits nothing and
// records nothing.
void ToolFBPanel::OnSplitSegment()
{
    ToolFormBlock* owner = prv_Owner();
    if (!owner || !owner->HasEditableForm())
        return;
    const int segment = m_currentSegment;
    if (segment < 0 || segment >= AsBlock(*owner->GetForm()).GetBezier()->GetNumberOfSegments()) {
        prv_Redraw();
        UpdateToolDisplay();
        return;
    }
    prv_Edit([segment](Form& form) { AsBlock(form).SplitSegment(segment); });
}

void ToolFBPanel::OnDeleteSegment()
{
    ToolFormBlock* owner = prv_Owner();
    if (!owner || !owner->HasEditableForm())
        return;
    const int node
        = crv::misc::BlockNodeToDelete(AsBlock(*owner->GetForm()).GetBezier()->GetNumberOfNodes(), m_currentSegment);
    if (node < 0)
        return;
    prv_Edit([node](Form& form) {
        FormBlock& block = AsBlock(form);
        block.GetBezier()->DeleteNode(node);
        block.CalculateDots();
        block.MoveAllPerformers();
    });
}
