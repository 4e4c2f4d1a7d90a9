#include "tools/performers/ToolPDPanel.h"

#include "app/Corvanta.h"
#include "equipment/DrumSet.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/EquipmentCatalogue.h"
#include "equipment/EquipmentTexture.h"
#include "equipment/Flag.h"
#include "equipment/FlagSingleton.h"
#include "equipment/Uniform.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/Group.h"
#include "model/MessagesPort.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerSetData.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEAnimation.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CEEquipmentTexture.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CEUniformChange.h"
#include "motion/CountControl.h"
#include "motion/CountEventState.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "timeline/TimelineModel.h"
#include "tools/performers/AnimationInfo.h"
#include "tools/performers/CountSpread.h"
#include "tools/performers/PerformanceDetailRules.h"
#include "tools/performers/ToolPerformanceDetail.h"
#include "undo/UAChangePath.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoModelOps.h"
#include "undo/UndoSingleton.h"
#include "view/ModelControl.h"
#include "view/ModelGroup.h"
#include "view/ModelPart.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/wupdlock.h>

namespace {

namespace pd = crv::pd;

// mySpinCtrl's styles: the arrow keys step the value; the value wraps at its ends.
constexpr long kSpinArrowKeys = 0x4000;
constexpr long kSpinWrap = 0x8000;
constexpr int kChoiceWidth = 112;
const wxSize kSpinSize(66, 20);
const wxSize kListSize(132, 170);
const char* const kMusician = "James";
const char* const kGuard = "Sally";

// The arrow images of the grid, row by row (the centre cell is empty): corners 4, up 0, left 2, right 3, down 1.
constexpr int kArrowImages[8] = { 4, 0, 4, 2, 3, 4, 1, 4 };

constexpr int kFacingIds[5] = { 0, 1703, 1704, 20, 21 };
constexpr int kTimingIds[6] = { 1021, 1022, 1023, 1024, 1025, 1026 };
constexpr int kStyleIds[2] = { 1720, 1721 };

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

// The selection group, null when nothing is selected.
Group* Selection()
{
    Group* group = PerformerListSingleton::GetInstance().GetSelectionGroup(false);
    return group && !group->IsEmpty() ? group : nullptr;
}

std::shared_ptr<Performer> FirstOf(const Group* selection)
{
    return selection ? selection->GetPerformerAt(0) : nullptr;
}

const CountEventState* CurrentState(const Performer& performer)
{
    return dynamic_cast<const CountEventState*>(performer.GetCurrentEventState());
}

void RefreshFrameViews()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

void SelectByText(wxChoice* choice, const wxString& text)
{
    const int found = choice->FindString(text, true);
    if (found != wxNOT_FOUND)
        choice->SetSelection(found);
}

void SelectByText(wxListBox* list, const wxString& text)
{
    if (text.empty())
        return;
    const int found = list->FindString(text, true);
    if (found != wxNOT_FOUND)
        list->SetSelection(found);
}

wxString SelectedText(const wxListBox* list)
{
    const int at = list->GetSelection();
    return at == wxNOT_FOUND ? wxString() : list->GetString(at);
}

// A change of the count-event kind: the event spread over the selection, recorded as one undo step; null without
// a selection.
std::unique_ptr<UAMultipleUndos> Spread(CountEvent& event, const pd::SpreadRule& rule = pd::SpreadRule())
{
    Group* selection = Selection();
    if (!selection)
        return nullptr;
    auto step = std::make_unique<UAMultipleUndos>();
    pd::SpreadCountEvent(*selection, CountSpread(*selection), event, *step, rule);
    return step;
}

// Changes that belong to one 3D model reach the selected performers of the first one's model.
pd::SpreadRule SameModelAs(const Performer& first)
{
    return { first.GetModelName(), true };
}

// The first selected performer's data for the set; null, logged as the caller (who), when either is missing.
const PerformerSetData* SetDataOfFirst(const Performer* first, int set, const char* who)
{
    if (!first) {
        wxLogError("%s Could not get performer in selection.", who);
        return nullptr;
    }
    const PerformerSetData* data = set >= 1 && set <= first->GetSetDataCount() ? first->GetSetData(set) : nullptr;
    if (!data)
        wxLogError("%s Could not get setData '%d' from performer %s", who, set, first->GetPersonName());
    return data;
}

void ShowHold(mySpinCtrl* spin, int value, int counts)
{
    if (value < 0) {
        spin->SetValue(0);
        spin->Enable(false);
        return;
    }
    spin->Enable(true);
    spin->SetValue(value);
    spin->SetMax(counts - 1);
}

} // namespace

ToolPDPanel::ToolPDPanel(wxWindow* parent)
    : ToolPanel(parent, true)
    , m_lastPosition(Sets().GetCurrentCountPosition())
{
    auto caption = [this](wxBoxSizer* section, const wxString& text) {
        auto* label = new myStaticText(this, wxID_ANY, text);
        section->Add(label, 0, wxLEFT | wxTOP, 3);
        return label;
    };
    auto choice = [this](wxBoxSizer* section) {
        auto* control = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(kChoiceWidth, -1));
        section->Add(control, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
        return control;
    };
    auto arrowGrid = [this](wxBoxSizer* section, int firstId) {
        auto* grid = new wxGridSizer(3, 3, 0, 0);
        for (int i = 0, cell = 0; cell < 9; ++cell) {
            if (cell == 4) {
                grid->Add(20, 18);
                continue;
            }
            auto* arrow = new myButtonArrow(
                this, firstId + i, wxEmptyString, wxDefaultPosition, wxSize(20, 18), 0, kArrowImages[i]);
            m_arrows[firstId - pd::kUpperArrowFirst + i] = arrow;
            grid->Add(arrow);
            ++i;
        }
        section->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    };
    auto spin = [this](wxBoxSizer* section, int id, int maximum, long style) {
        auto* control = new mySpinCtrl(this, id, wxEmptyString, wxDefaultPosition, kSpinSize, style, 0, maximum, 0);
        section->Add(control, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
        return control;
    };
    auto list = [this](wxBoxSizer* section) {
        auto* control = new wxListBox(this, wxID_ANY, wxDefaultPosition, kListSize);
        section->Add(control, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
        auto* apply = new myPropertiesButtonHalf(this, wxID_ANY, _("Apply"));
        section->Add(apply, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 3);
        return std::make_pair(control, apply);
    };

    wxBoxSizer* equip = GetFirstSection(_("Equip and Uniform"));
    wxBoxSizer* upper = GetSecondSection(_("Upper Body"));
    wxBoxSizer* lower = GetThirdSection(_("Lower Body"));

    caption(equip, _("Change Equipment:"));
    m_equipment = choice(equip);
    caption(equip, _("Change Uniform:"));
    m_uniform = choice(equip);
    m_textureCaption = caption(equip, _("Change Drum:"));
    m_texture = choice(equip);

    caption(upper, _("Body Facing:"));
    arrowGrid(upper, pd::kUpperArrowFirst);
    caption(upper, _("Rotation Value:"));
    m_upperSpin = spin(upper, pd::kUpperSpin, 359, kSpinArrowKeys | kSpinWrap);
    caption(upper, _("Facing Type:"));
    prv_AddRadios(upper,
        { { 0, "Directional" }, { 1703, "Follow Path Fw" }, { 1704, "Follow Path Bk" }, { 20, "Perpendicular R" },
            { 21, "Perpendicular L" } });
    caption(upper, _("Actions:"));
    std::tie(m_upperActions, m_applyUpper) = list(upper);

    caption(lower, _("Lower Facing:"));
    arrowGrid(lower, pd::kLowerArrowFirst);
    caption(lower, _("Rotation Value:"));
    m_lowerSpin = spin(lower, pd::kLowerSpin, 359, kSpinArrowKeys | kSpinWrap);
    if (Corvanta::IsBuildFlagEnabled("ENABLE_CASCADE_TOOL")) {
        caption(lower, _("Stepoff Count"));
        m_stepoffSpin = spin(lower, pd::kStepoffSpin, 8, kSpinArrowKeys | kSpinWrap);
        caption(lower, _("Ending Hold Length"));
        m_endHoldSpin = spin(lower, pd::kEndingHoldSpin, 8, kSpinArrowKeys | kSpinWrap);
    }
    caption(lower, _("Step Timing"));
    prv_AddRadios(lower,
        { { 1021, "Half Time" }, { 1022, "3 over 4" }, { 1023, "Normal Time" }, { 1024, "3 over 2" },
            { 1025, "Double Time" }, { 1026, "Other" } });
    m_timingSpin = new mySpinCtrlFloat(
        this, pd::kStepTimingSpin, wxEmptyString, wxDefaultPosition, kSpinSize, kSpinArrowKeys, 0.25f, 3.0f, 1.0f);
    lower->Add(m_timingSpin, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    caption(lower, _("Marching Style:"));
    prv_AddRadios(lower, { { 1720, "Glide Step" }, { 1721, "Crabbing" } });
    caption(lower, _("Actions:"));
    std::tie(m_lowerActions, m_applyLower) = list(lower);

    GetRadio(0)->SetValue(true);
    GetRadio(1023)->SetValue(true);
    GetRadio(1720)->SetValue(true);

    LayoutSections();
    Layout();
    prv_Bind(true);
}

ToolPDPanel::~ToolPDPanel()
{
    prv_Bind(false);
}

void ToolPDPanel::prv_AddRadios(wxBoxSizer* section, const std::initializer_list<std::pair<int, const char*>>& rows)
{
    bool first = true;
    for (const auto& [id, label] : rows) {
        auto* radio = new mySkinRadioButton(
            this, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
        first = false;
        section->Add(radio, 0, wxLEFT | wxTOP, 3);
        for (int i = 0; i < 5; ++i)
            if (kFacingIds[i] == id)
                m_facingRadios[i] = radio;
        for (int i = 0; i < 6; ++i)
            if (kTimingIds[i] == id)
                m_timingRadios[i] = radio;
        for (int i = 0; i < 2; ++i)
            if (kStyleIds[i] == id)
                m_styleRadios[i] = radio;
    }
}

void ToolPDPanel::prv_Bind(bool bind)
{
    auto link = [bind, this](wxWindow* control, const wxEventTypeTag<wxCommandEvent>& type,
                    void (ToolPDPanel::*handler)(wxCommandEvent&)) {
        if (!control)
            return;
        if (bind)
            control->Bind(type, handler, this);
        else
            control->Unbind(type, handler, this);
    };
    link(m_equipment, wxEVT_CHOICE, &ToolPDPanel::OnChoiceEquipment);
    link(m_uniform, wxEVT_CHOICE, &ToolPDPanel::OnChoiceUniform);
    link(m_texture, wxEVT_CHOICE, &ToolPDPanel::OnChoiceEquipmentTexture);
    for (int i = 0; i < 16; ++i)
        link(m_arrows[i], wxEVT_BUTTON, i < 8 ? &ToolPDPanel::OnButtonUpperFacing : &ToolPDPanel::OnButtonLowerFacing);
    for (mySkinRadioButton* radio : m_facingRadios)
        link(radio->GetRadioButton(), wxEVT_RADIOBUTTON, &ToolPDPanel::OnRadioFacingType);
    for (mySkinRadioButton* radio : m_timingRadios)
        link(radio->GetRadioButton(), wxEVT_RADIOBUTTON, &ToolPDPanel::OnRadioStepTiming);
    for (mySkinRadioButton* radio : m_styleRadios)
        link(radio->GetRadioButton(), wxEVT_RADIOBUTTON, &ToolPDPanel::OnRadioMarchingStyle);
    link(m_upperActions, wxEVT_LISTBOX_DCLICK, &ToolPDPanel::ApplyUpperAction);
    link(m_applyUpper, wxEVT_BUTTON, &ToolPDPanel::OnButtonApplyUpper);
    link(m_lowerActions, wxEVT_LISTBOX_DCLICK, &ToolPDPanel::ApplyLowerAction);
    link(m_applyLower, wxEVT_BUTTON, &ToolPDPanel::OnButtonApplyLower);
}

myButtonArrow* ToolPDPanel::GetArrow(int id) const
{
    const int index = id - pd::kUpperArrowFirst;
    return index >= 0 && index < 16 ? m_arrows[index] : nullptr;
}

mySpinCtrl* ToolPDPanel::GetSpin(int id) const
{
    switch (id) {
    case pd::kUpperSpin:
        return m_upperSpin;
    case pd::kLowerSpin:
        return m_lowerSpin;
    case pd::kStepoffSpin:
        return m_stepoffSpin;
    case pd::kEndingHoldSpin:
        return m_endHoldSpin;
    default:
        return nullptr;
    }
}

mySkinRadioButton* ToolPDPanel::GetRadio(int id) const
{
    for (int i = 0; i < 5; ++i)
        if (kFacingIds[i] == id)
            return m_facingRadios[i];
    for (int i = 0; i < 6; ++i)
        if (kTimingIds[i] == id)
            return m_timingRadios[i];
    for (int i = 0; i < 2; ++i)
        if (kStyleIds[i] == id)
            return m_styleRadios[i];
    return nullptr;
}

ToolPerformanceDetail* ToolPDPanel::prv_Tool() const
{
    return dynamic_cast<ToolPerformanceDetail*>(GetOwnerTool());
}

// ---- Refresh ----------------------------------------------------------------------------------------------------

void ToolPDPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    Group* selection = Selection();
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const int count = Sets().GetCurrentCount();
    for (int i = 0; i < 3; ++i)
        EnableSection(i, selection != nullptr);

    float upper = 0.0f;
    float lower = 0.0f;
    if (auto first = FirstOf(selection); first && first->GetSetDataCount() > set - 1) {
        if (const CountControl* events = crv::misc::CountEventsOf(*first, set)) {
            upper = events->GetAngleUpperBody(static_cast<short>(count));
            lower = events->GetAngleLowerBody(static_cast<short>(count));
        } else {
            wxLogError("ToolPDPanel::UpdateToolDisplay performerSetData doesn't exist!");
        }
    }
    m_upperSpin->SetValue(pd::NearestInt(upper));
    m_lowerSpin->SetValue(pd::NearestInt(lower));

    UpdateRadioStepTiming(selection);
    if (Corvanta::IsBuildFlagEnabled("ENABLE_CASCADE_TOOL")) {
        UpdateStepoffSpin(set, subset, selection);
        UpdateEndingHoldSpin(set, subset, selection);
    }
    UpdateRadioFacings(set, count, selection);
    UpdateRadioMarchingTechnique(set, count, selection);
    PopulateUpperActionListBox();
    PopulateLowerActionListBox();
    PopulateEquipmentChoice();
    PopulateUniformChoice();
    PopulateEquipmentTextures();
    Refresh(true);
    if (ToolPerformanceDetail* tool = prv_Tool())
        tool->PlaceRotateHandle(false);

    // Moving the current position collapses the range onto it; a range widened in the timeline stays.
    const CountPosition now = Sets().GetCurrentCountPosition();
    if (now != m_lastPosition) {
        m_lastPosition = now;
        CountRange& range = crv::TimelineModel::GetInstance().GetCountRange();
        range.SetEnd(now);
        range.SetStart(now);
        crv::TimelineModel::GetInstance().ApplyCountRange();
    }
}

void ToolPDPanel::prv_Close(std::unique_ptr<UAMultipleUndos> step)
{
    if (step && step->GetCount() > 0)
        UndoSingleton::GetInstance().AddUndo(std::move(step));
    Sets().UpdateTimeline();
    PerformerListSingleton::GetInstance().UpdateModelAnimations(-1);
    UpdateToolDisplay();
    RefreshFrameViews();
}

// ---- Equip and Uniform --------------------------------------------------------------------------------------------

void ToolPDPanel::PopulateEquipmentChoice()
{
    Group* selection = Selection();
    m_equipment->Clear();
    auto first = FirstOf(selection);
    if (!first)
        return;
    auto& catalogue = EquipmentCatalogue::GetInstance();
    for (EquipmentTexture* entry : catalogue.GetEquipmentTexturesForModel(wxString::FromUTF8(first->GetModelName())))
        m_equipment->Append(wxGetTranslation(entry->_name), entry);
    const CountEventState* state = CurrentState(*first);
    const CEEquipmentChange* change = state ? state->GetEquipmentChange() : nullptr;
    if (change)
        SelectByText(m_equipment, wxGetTranslation(catalogue.GetEquipmentName(change->GetEquipment())));
}

void ToolPDPanel::PopulateUniformChoice()
{
    Group* selection = Selection();
    m_uniform->Clear();
    auto first = FirstOf(selection);
    if (!first)
        return;
    ModelGroup* group = ModelControl::GetInstance().GetModelGroup(wxString::FromUTF8(first->GetModelName()));
    if (!group)
        return;
    for (const auto& profile : group->GetUniformProfiles())
        m_uniform->Append(profile->GetName(), profile.get());
    const CountEventState* state = CurrentState(*first);
    if (const CEUniformChange* change = state ? state->GetUniformChange() : nullptr)
        SelectByText(m_uniform, wxString(change->GetUniform().c_str(), wxConvLibc));
}

void ToolPDPanel::PopulateEquipmentTextures()
{
    Group* selection = Selection();
    m_texture->Clear();
    auto first = FirstOf(selection);
    if (!first)
        return;
    const CountEventState* state = CurrentState(*first);
    const CEEquipmentTexture* texture = state ? state->GetEquipmentTexture() : nullptr;
    const wxString name = texture ? texture->GetName() : wxString();
    if (first->GetModelName() == kMusician)
        PopulateEquipmentTexturesDrumSets(name);
    else if (first->GetModelName() == kGuard)
        PopulateEquipmentTexturesFlags(name);
}

void ToolPDPanel::PopulateEquipmentTexturesDrumSets(const wxString& select)
{
    DrumSetSingleton* drums = DrumSetSingleton::GetInstance();
    const int n = drums ? drums->GetCount() : 0;
    m_texture->Clear();
    m_textureCaption->SetLabel(_("Change Drum:"));
    for (int i = 0; i < n; ++i) {
        if (DrumSet* drumSet = drums->GetDrumSetAt(i))
            m_texture->Append(drumSet->GetName(), drumSet);
        else
            wxLogWarning("ToolPDPanel::PopulateEquipmentTexturesDrumSets drumSetProfile(%i) doesn't exist", i);
    }
    SelectByText(m_texture, select);
}

void ToolPDPanel::PopulateEquipmentTexturesFlags(const wxString& select)
{
    FlagSingleton* flags = FlagSingleton::GetInstance();
    const int n = flags ? flags->GetCount() : 0;
    m_texture->Clear();
    m_textureCaption->SetLabel(_("Change Flag:"));
    for (int i = 0; i < n; ++i)
        if (Flag* flag = flags->GetFlagAt(i))
            m_texture->Append(flag->GetName(), flag);
    SelectByText(m_texture, select);
}

void ToolPDPanel::OnChoiceEquipment(wxCommandEvent& event)
{
    Group* selection = Selection();
    auto first = FirstOf(selection);
    const auto* entry = static_cast<const EquipmentTexture*>(event.GetClientData());
    if (!selection) {
        wxLogError("ToolPDPanel::OnChoiceEquipment: No selection.");
        return;
    }
    if (!first || !entry)
        return;
    CEEquipmentChange change(entry->id, 0.0f);
    prv_Close(Spread(change, SameModelAs(*first)));
}

void ToolPDPanel::OnChoiceEquipmentTexture(wxCommandEvent& event)
{
    Group* selection = Selection();
    if (!selection) {
        wxLogError("ToolPDPanel::OnChoiceEquipmentTexture: No selection.");
        return;
    }
    auto first = FirstOf(selection);
    if (!first)
        return;
    const int type = first->GetModelName() == kMusician ? EQ_TEXTURE_DRUMSET : EQ_TEXTURE_FLAG;
    CEEquipmentTexture texture(event.GetString(), type, 0.0f);
    prv_Close(Spread(texture, SameModelAs(*first)));
}

void ToolPDPanel::OnChoiceUniform(wxCommandEvent& event)
{
    Group* selection = Selection();
    auto first = FirstOf(selection);
    const auto* profile = static_cast<const Uniform*>(event.GetClientData());
    if (!first || !profile)
        return;
    ModelGroup* group = ModelControl::GetInstance().GetModelGroup(wxString::FromUTF8(first->GetModelName()));
    const Uniform* uniform = group ? group->GetUniform(profile->GetName()) : nullptr;
    if (!uniform) {
        crv::ports::Messages().ShowMessage(_("The Uniform you have selected could not be found"), _("Corvanta"));
        return;
    }
    CEUniformChange change(std::string(uniform->GetName().mb_str(wxConvLibc)), 0.0f);
    prv_Close(Spread(change, SameModelAs(*first)));
}

// ---- Upper Body ---------------------------------------------------------------------------------------------------

void ToolPDPanel::OnButtonUpperFacing(wxCommandEvent& event)
{
    if (const auto angle = pd::ArrowAngle(event.GetId()))
        ApplyUpperBodyAngle(*angle);
}

void ToolPDPanel::OnSpinUpperRotation(wxSpinEvent&)
{
    ApplyUpperBodyAngle(static_cast<float>(m_upperSpin->GetValue()));
}

void ToolPDPanel::ApplyUpperBodyAngle(float angle)
{
    CEAngleUpperBody event(angle, static_cast<FacingType>(m_facingType), 0.0f);
    std::unique_ptr<UAMultipleUndos> step = Spread(event);
    if (ToolPerformanceDetail* tool = prv_Tool())
        tool->GetRotateHandle().SetAngle(angle);
    prv_Close(std::move(step));
}

void ToolPDPanel::OnRadioFacingType(wxCommandEvent& event)
{
    if (event.GetId() == m_facingType) {
        UpdateToolDisplay();
        return;
    }
    m_facingType = event.GetId();
    ApplyUpperBodyAngle(static_cast<float>(m_upperSpin->GetValue()));
}

void ToolPDPanel::PopulateUpperActionListBox()
{
    const wxString remembered = SelectedText(m_upperActions);
    m_upperActions->Clear();
    auto first = FirstOf(Selection());
    if (!first)
        return;
    if (first->GetModelName() == kMusician) {
        const std::pair<int, const char*> poses[] = { { 1710, "Attention" }, { 1711, "Playing" }, { 1712, "Pop" } };
        for (const auto& [pose, caption] : poses)
            m_upperActions->Append(wxGetTranslation(caption), new AnimationInfo(pose, wxString(), 0.5f, true));
    } else if (first->GetModelName() == kGuard) {
        const CountEventState* state = CurrentState(*first);
        const CEEquipmentChange* change = state ? state->GetEquipmentChange() : nullptr;
        const wxString equipment
            = EquipmentCatalogue::GetInstance().GetEquipmentName(change ? change->GetEquipment() : 0);
        ModelGroup* group = ModelControl::GetInstance().GetModelGroup(kGuard);
        if (const ModelPart* part = group ? group->GetModelPart(equipment) : nullptr)
            for (const AnimationEntry& animation : part->animations)
                m_upperActions->Append(animation.name, new AnimationInfo(1713, animation.name, 0.5f, animation.repeat));
    }
    SelectByText(m_upperActions, remembered);
}

void ToolPDPanel::prv_ApplyAction(wxListBox* list, bool upper)
{
    const int at = list->GetSelection();
    if (at == wxNOT_FOUND)
        return;
    const auto* info = dynamic_cast<const AnimationInfo*>(list->GetClientObject(at));
    std::unique_ptr<UAMultipleUndos> step;
    auto first = FirstOf(Selection());
    if (info && upper && first) {
        // Poses belong to the first selected performer's model; the others keep their place in the spread.
        CEInstrumentPose pose(static_cast<PoseType>(info->pose), 0.0f, info->animationName, info->repeat);
        step = Spread(pose, SameModelAs(*first));
    } else if (info && !upper) {
        CEAnimation animation(0.0f, info->animationName, info->fadeInTime, info->repeat);
        step = Spread(animation);
    }
    prv_Close(std::move(step));
}

void ToolPDPanel::ApplyUpperAction(wxCommandEvent&)
{
    prv_ApplyAction(m_upperActions, true);
}

void ToolPDPanel::OnButtonApplyUpper(wxCommandEvent& event)
{
    ApplyUpperAction(event);
}

void ToolPDPanel::UpdateRadioFacings(int set, int count, Group* selection)
{
    m_facingType = 0;
    if (!selection)
        return;
    auto first = FirstOf(selection);
    const PerformerSetData* data = SetDataOfFirst(first.get(), set, "ToolPDPanel::UpdateRadioFacings");
    if (!data)
        return;
    const CountControl* events = crv::misc::CountEventsOf(*first, set);
    const auto* atCount = dynamic_cast<const CEAngleUpperBody*>(
        events ? events->GetCountEvent(static_cast<short>(count), CE_ANGLE_UPPER_BODY) : nullptr);
    const auto* start = dynamic_cast<const CountEventState*>(data->GetCountEventState());
    const CEAngleUpperBody* inEffect = atCount ? atCount : start ? start->GetAngleUpperBody() : nullptr;
    m_facingType = inEffect ? static_cast<int>(inEffect->GetFacingType()) : 0;
    for (mySkinRadioButton* radio : m_facingRadios)
        radio->SetValue(false);
    GetRadio(pd::FacingRadio(m_facingType))->SetValue(true);
}

// ---- Lower Body ---------------------------------------------------------------------------------------------------

void ToolPDPanel::OnButtonLowerFacing(wxCommandEvent& event)
{
    if (const auto angle = pd::ArrowAngle(event.GetId()))
        ApplyLowerBodyAngle(*angle);
}

void ToolPDPanel::OnSpinLowerRotation(wxSpinEvent&)
{
    ApplyLowerBodyAngle(static_cast<float>(m_lowerSpin->GetValue()));
}

void ToolPDPanel::ApplyLowerBodyAngle(float angle)
{
    CEAngleLowerBody event(angle, 0.0f);
    prv_Close(Spread(event));
}

void ToolPDPanel::prv_ChangeHolds(bool start, int value)
{
    if (!Corvanta::IsBuildFlagEnabled("ENABLE_CASCADE_TOOL"))
        return;
    Group* selection = Selection();
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    if (selection) {
        const int counts = Sets().GetCountsForSubset(set, subset);
        // The paths before the change, so that one undo takes the holds of the whole selection back.
        UndoSingleton::GetInstance().AddUndo(std::make_unique<UAChangePath>(set, subset, *selection));
        for (int i = 0; i < selection->GetCount(); ++i) {
            auto performer = selection->GetPerformerAt(i);
            if (!performer || performer->GetSetDataCount() < set)
                continue;
            const pd::Holds now { performer->GetSubsetStartHold(set, subset),
                performer->GetSubsetEndHold(set, subset) };
            const pd::Holds next = start ? pd::WithStartHold(counts, value, now) : pd::WithEndHold(counts, value, now);
            if (start) {
                if (next.end != now.end)
                    performer->SetSubsetEndHold(set, subset, next.end);
                performer->SetSubsetStartHold(set, subset, next.start);
            } else {
                if (next.start != now.start)
                    performer->SetSubsetStartHold(set, subset, next.start);
                performer->SetSubsetEndHold(set, subset, next.end);
            }
            performer->UpdatePosition(set, Sets().GetCurrentCount());
        }
        RefreshFrameViews();
    }
    UpdateHoldSpins();
}

void ToolPDPanel::OnSpinStepoffCount(wxSpinEvent&)
{
    if (m_stepoffSpin)
        prv_ChangeHolds(true, m_stepoffSpin->GetValue());
}

void ToolPDPanel::OnSpinEndingHoldLength(wxSpinEvent&)
{
    if (m_endHoldSpin)
        prv_ChangeHolds(false, m_endHoldSpin->GetValue());
}

void ToolPDPanel::UpdateHoldSpins()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    Group* selection = Selection();
    UpdateStepoffSpin(set, subset, selection);
    UpdateEndingHoldSpin(set, subset, selection);
}

void ToolPDPanel::UpdateStepoffSpin(int set, int subset, Group* selection)
{
    if (!m_stepoffSpin)
        return;
    auto first = FirstOf(selection);
    const int value = !selection ? -1 : first ? first->GetSubsetStartHold(set, subset) : 0;
    ShowHold(m_stepoffSpin, value, Sets().GetCountsForSubset(set, subset));
}

void ToolPDPanel::UpdateEndingHoldSpin(int set, int subset, Group* selection)
{
    if (!m_endHoldSpin)
        return;
    auto first = FirstOf(selection);
    const int value = !selection ? -1 : first ? first->GetSubsetEndHold(set, subset) : 0;
    ShowHold(m_endHoldSpin, value, Sets().GetCountsForSubset(set, subset));
}

void ToolPDPanel::OnRadioStepTiming(wxCommandEvent& event)
{
    if (mySkinRadioButton* radio = GetRadio(event.GetId()))
        radio->SetValue(true);
    if (const auto factor = pd::StepTimingFactor(event.GetId()))
        ApplyStepTiming(*factor);
}

void ToolPDPanel::OnSpinStepTiming(wxSpinEvent&)
{
    ApplyStepTiming(m_timingSpin->GetValue());
}

void ToolPDPanel::ApplyStepTiming(float factor)
{
    if (Group* selection = Selection()) {
        int subset = 0;
        const int set = Sets().GetCurrentSet(&subset);
        // The paths before the change, so that the new timing is one undo step.
        UndoSingleton::GetInstance().AddUndo(std::make_unique<UAChangePath>(set, subset, *selection));
        for (int i = 0; i < selection->GetCount(); ++i)
            if (auto performer = selection->GetPerformerAt(i)) {
                performer->SetCountFactor(set, subset, factor);
                performer->UpdatePosition(set, Sets().GetCurrentCount());
            }
        Sets().UpdateTimeline();
    }
    UpdateToolDisplay();
    RefreshFrameViews();
}

void ToolPDPanel::UpdateRadioStepTiming(Group* selection)
{
    float factor = 1.0f;
    if (auto first = FirstOf(selection)) {
        int subset = 0;
        const int set = Sets().GetCurrentSet(&subset);
        factor = first->GetCountFactor(set, subset);
    }
    m_timingSpin->SetValue(factor);
    GetRadio(pd::StepTimingRadio(factor))->SetValue(true);
}

void ToolPDPanel::OnRadioMarchingStyle(wxCommandEvent& event)
{
    if (event.GetId() == m_marchingStyle)
        GetRadio(event.GetId())->SetValue(true);
    m_marchingStyle = event.GetId();
    // Without a selection only the style is kept.
    if (!Selection())
        return;
    CEMarchingTechnique technique(static_cast<MarchingStyle>(m_marchingStyle));
    prv_Close(Spread(technique, { std::string(), false }));
}

void ToolPDPanel::UpdateRadioMarchingTechnique(int set, int, Group* selection)
{
    m_marchingStyle = pd::kGlideStep;
    if (!selection)
        return;
    auto first = FirstOf(selection);
    const PerformerSetData* data = SetDataOfFirst(first.get(), set, "ToolPDPanel::UpdateRadioMarchingTechnique");
    if (!data)
        return;
    // The style the set starts with, not the one at the current count.
    const auto* start = dynamic_cast<const CountEventState*>(data->GetCountEventState());
    const CEMarchingTechnique* technique = start ? start->GetMarchingTechnique() : nullptr;
    m_marchingStyle = technique ? static_cast<int>(technique->GetStyle()) : pd::kGlideStep;
    for (mySkinRadioButton* radio : m_styleRadios)
        radio->SetValue(false);
    GetRadio(pd::StyleRadio(m_marchingStyle))->SetValue(true);
}

void ToolPDPanel::PopulateLowerActionListBox()
{
    const wxString remembered = SelectedText(m_lowerActions);
    m_lowerActions->Clear();
    auto first = FirstOf(Selection());
    if (!first)
        return;
    const wxString model = wxString::FromUTF8(first->GetModelName());
    ModelGroup* group = ModelControl::GetInstance().GetModelGroup(model);
    if (!group) {
        wxLogError("ToolPDPanel::PopulateLowerActionListBox ModelGroup %s does not exist", model);
        return;
    }
    const auto& animations = group->GetLowerBodyAnimations();
    std::vector<wxString> names;
    for (const auto& [name, animation] : animations)
        names.push_back(name);
    for (const wxString& name : pd::LowerActionOrder(names)) {
        const AnimationEntry& animation = animations.at(name);
        m_lowerActions->Append(name, new AnimationInfo(1713, name, animation.fadeIn, animation.repeat));
    }
    SelectByText(m_lowerActions, remembered);
}

void ToolPDPanel::ApplyLowerAction(wxCommandEvent&)
{
    prv_ApplyAction(m_lowerActions, false);
}

void ToolPDPanel::OnButtonApplyLower(wxCommandEvent& event)
{
    ApplyLowerAction(event);
}

wxBEGIN_EVENT_TABLE(ToolPDPanel, ToolPanel)
    EVT_SPINCTRL(1016, ToolPDPanel::OnSpinUpperRotation)
    EVT_SPINCTRL(1017, ToolPDPanel::OnSpinLowerRotation)
    EVT_SPINCTRL(1018, ToolPDPanel::OnSpinStepTiming)
    EVT_SPINCTRL(1019, ToolPDPanel::OnSpinStepoffCount)
    EVT_SPINCTRL(1020, ToolPDPanel::OnSpinEndingHoldLength)
wxEND_EVENT_TABLE()
