// The performance detail tool in the program's main window: the count range it keeps, its panel's changes over
// that range (each one undo step that restores the replaced events exactly), holds and step timing as undo steps,
// the rotate handle's drag, a selection that names a performer no longer there, and the changes showing on the 3D
// performers during playback.

#include "tools/forms/FormToolFixture.h"

#include "app/ContentFolders.h"
#include "app/Corvanta.h"
#include "equipment/EquipmentTexture.h"
#include "equipment/Uniform.h"
#include "foundation/Codes.h"
#include "model/MessagesPort.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CEEquipmentTexture.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CEUniformChange.h"
#include "motion/CountControl.h"
#include "motion/CountEventState.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "timeline/TimelineModel.h"
#include "tools/performers/PerformerToolIds.h"
#include "tools/performers/ToolPDPanel.h"
#include "tools/performers/ToolPerformanceDetail.h"
#include "undo/UndoModelOps.h"
#include "view/FieldViewRegistration.h"
#include "view/ModelControl.h"
#include "view/ModelGroup.h"
#include "view/ModelSetInstance.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"

#include "frame/RunUntil.h"
#include "support/PortOverrides.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>

namespace {

// Sets of 8 counts each; the six performers walk 1 to 6 half-steps forward in set 1; performers 1 to 4 selected.
class PerformanceDetailTest : public formtooltest::FormToolFixture {
protected:
    void SetUp() override
    {
        FormToolFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.SetCountsForSet(1, 8);
        sets.AddNewSet(8, -1, true, true);
        sets.AddNewSet(8, -1, true, true);
        for (int i = 1; i <= 6; ++i) {
            auto p = P(i);
            ASSERT_NE(p, nullptr);
            p->SetPosition(p->GetPositionAtSubset(1, 0) + VECTOR3(0.0f, 0.5f * i, 0.0f), 2, 0);
        }
        Select({ 1, 2, 3, 4 });
        sets.SetCurrentSetAndCount(1, 0);
        UndoSingleton::GetInstance().Clear();
        UndoSingleton::GetInstance().SetSaved(true);
    }
    void TearDown() override
    {
        PerformerListSingleton::GetInstance().StopPlayback();
        Corvanta::SetBuildConfigValue("ENABLE_CASCADE_TOOL", "false");
        FormToolFixture::TearDown();
    }

    static std::shared_ptr<Performer> P(int n)
    {
        return PerformerListSingleton::GetInstance().FindPerformer(std::to_string(n));
    }
    static void Select(std::initializer_list<int> members)
    {
        auto& list = PerformerListSingleton::GetInstance();
        list.ClearSelection();
        for (int n : members)
            list.SelectPerformer(std::to_string(n));
    }
    static CountRange& Range() { return crv::TimelineModel::GetInstance().GetCountRange(); }
    static void Widen(CountPosition start, CountPosition end)
    {
        Range().SetStart(start);
        Range().SetEnd(end);
    }
    static ToolPerformanceDetail* PD()
    {
        return dynamic_cast<ToolPerformanceDetail*>(ToolSingleton::Instance()->GetCurrentTool());
    }
    static ToolPDPanel* PDPanel() { return PD() ? dynamic_cast<ToolPDPanel*>(PD()->GetPanel()) : nullptr; }
    void Open()
    {
        Command(crv::code::PERFORMANCE_DETAIL_TOOL);
        ASSERT_NE(PDPanel(), nullptr);
    }

    // The controls as the designer works them.
    static void PressButton(wxWindow* control)
    {
        ASSERT_NE(control, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, control->GetId());
        event.SetEventObject(control);
        control->HandleWindowEvent(event);
    }
    static void Pick(int radioId)
    {
        mySkinRadioButton* radio = PDPanel()->GetRadio(radioId);
        ASSERT_NE(radio, nullptr) << radioId;
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radioId);
        event.SetEventObject(radio->GetRadioButton());
        event.SetInt(1);
        radio->GetRadioButton()->HandleWindowEvent(event);
    }
    template <class S, class V> static void Spin(S* spin, V value)
    {
        ASSERT_NE(spin, nullptr);
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        spin->GetEventHandler()->ProcessEvent(event);
    }
    static void Choose(wxChoice* choice, const wxString& text)
    {
        const int at = choice->FindString(text, true);
        ASSERT_NE(at, wxNOT_FOUND) << text;
        choice->SetSelection(at);
        choice->SendSelectionChangedEvent(wxEVT_CHOICE);
    }
    static void Apply(wxListBox* list, const wxString& text)
    {
        const int at = list->FindString(text, true);
        ASSERT_NE(at, wxNOT_FOUND) << text;
        list->SetSelection(at);
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
        event.SetEventObject(list);
        event.SetInt(at);
        list->HandleWindowEvent(event);
    }

    // Performer n's event of the type at exactly that count, null when there is none.
    template <class E> static const E* EventAt(int n, int set, int count, int type)
    {
        const CountControl* events = crv::misc::CountEventsOf(*P(n), set);
        if (!events || !events->HasCountEvent(type, static_cast<short>(count)))
            return nullptr;
        return dynamic_cast<const E*>(events->GetCountEvent(static_cast<short>(count), type));
    }
    static const CountEventState& StateOf(int n)
    {
        return *dynamic_cast<const CountEventState*>(P(n)->GetCurrentEventState());
    }
};

TEST_F(PerformanceDetailTest, OpeningFreesTheRangeOnTheCurrentPositionAndClosingLocksItWhereItIs)
{
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(2, 5);
    Open();
    const CountPosition now(2, 5, 0);
    EXPECT_EQ(Range().GetStart(), now);
    EXPECT_EQ(Range().GetEnd(), now);
    EXPECT_FALSE(Range().GetSubsetsMerged());
    EXPECT_FALSE(Range().IsLocked());
    EXPECT_FALSE(PerformerListSingleton::GetInstance().AreSelectionWidgetsShown());

    // A widened range stays through a refresh; moving the current count collapses it onto the new position.
    Widen(now, CountPosition(3, 2));
    ToolSingleton::Instance()->UpdateToolDisplay();
    EXPECT_EQ(Range().GetEnd(), CountPosition(3, 2));
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(2, 6);
    EXPECT_EQ(Range().GetStart(), CountPosition(2, 6));
    EXPECT_EQ(Range().GetEnd(), CountPosition(2, 6));

    PerformerListSingleton::GetInstance().ClearSelection();
    ToolSingleton::Instance()->UpdateToolDisplay();
    EXPECT_FALSE(PDPanel()->GetEquipmentChoice()->IsEnabled());
    EXPECT_FALSE(PDPanel()->GetArrow(1000)->IsEnabled());
    EXPECT_FALSE(PDPanel()->GetArrow(1015)->IsEnabled());
    EXPECT_EQ(PDPanel()->GetSpin(1016)->GetValue(), 0);
    EXPECT_EQ(PDPanel()->GetSpin(1017)->GetValue(), 0);
    EXPECT_EQ(PDPanel()->GetEquipmentChoice()->GetCount(), 0u);

    ASSERT_TRUE(ToolSingleton::Instance()->SetTool(crv::code::GROUPS_TOOL));
    EXPECT_EQ(PD(), nullptr);
    EXPECT_TRUE(Range().GetSubsetsMerged());
    EXPECT_TRUE(Range().IsLocked());
    EXPECT_EQ(Range().GetStart(), CountPosition(2, 6));
    EXPECT_TRUE(PerformerListSingleton::GetInstance().AreSelectionWidgetsShown());
}

// Over the widened range the four performers get their angle at counts 2, 4, 6 and (past set 1's 8 counts) set
// 2's count 0; performer 1's earlier event at count 2 is replaced, and one undo brings it back exactly.
TEST_F(PerformanceDetailTest, AFacingChangeOverTheRangeIsOneUndoStepThatRestoresTheReplacedEvent)
{
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 2);
    Open();
    Select({ 1 });
    PressButton(PDPanel()->GetArrow(1005));
    ASSERT_NE((EventAt<CEAngleUpperBody>(1, 1, 2, CE_ANGLE_UPPER_BODY)), nullptr);
    EXPECT_FLOAT_EQ((EventAt<CEAngleUpperBody>(1, 1, 2, CE_ANGLE_UPPER_BODY)->GetAngle()), 315.0f);

    Select({ 1, 2, 3, 4 });
    Pick(20);
    const std::string before = DrillState();
    const int steps = UndoCount();
    Widen(CountPosition(1, 2), CountPosition(1, 8));
    PressButton(PDPanel()->GetArrow(1004));
    EXPECT_EQ(UndoCount(), steps + 1);
    const std::tuple<int, int, int> placed[] = { { 1, 1, 2 }, { 2, 1, 4 }, { 3, 1, 6 }, { 4, 2, 0 } };
    for (const auto& [n, set, count] : placed) {
        const auto* e = EventAt<CEAngleUpperBody>(n, set, count, CE_ANGLE_UPPER_BODY);
        ASSERT_NE(e, nullptr) << n;
        EXPECT_FLOAT_EQ(e->GetAngle(), 90.0f) << n;
        EXPECT_EQ(e->GetFacingType(), FacingType::side1) << n;
        EXPECT_FLOAT_EQ(e->GetDelay(), 0.0f) << n;
    }
    EXPECT_EQ(PDPanel()->GetSpin(1016)->GetValue(), 90);
    EXPECT_TRUE(PDPanel()->GetRadio(20)->GetValue());
    ExpectLastStepUndoneExactly(before);
}

// Performer 2 is a guard: the musicians' choices reach only musicians, each at the place of its own index.
TEST_F(PerformanceDetailTest, EquipmentAndDrumChoicesReachTheFirstPerformersModelOnly)
{
    P(2)->SetModelName("Sally");
    Open();
    wxChoice* equipment = PDPanel()->GetEquipmentChoice();
    ASSERT_GT(equipment->GetCount(), 0u);
    for (unsigned i = 0; i < equipment->GetCount(); ++i)
        EXPECT_LT(static_cast<EquipmentTexture*>(equipment->GetClientData(i))->id, 2000) << equipment->GetString(i);
    EXPECT_EQ(PDPanel()->GetTextureCaption()->GetLabel(), "Change Drum:");

    const std::string before = DrillState();
    Widen(CountPosition(1, 0), CountPosition(1, 3));
    Choose(equipment, "trumpet");
    ExpectLastStepUndoneExactly(before);
    UndoSingleton::GetInstance().Redo();
    for (const auto& [n, count] : { std::pair { 1, 0 }, { 3, 2 }, { 4, 3 } })
        EXPECT_NE((EventAt<CEEquipmentChange>(n, 1, count, CE_EQUIPMENT_CHANGE)), nullptr) << n;
    for (int count = 0; count < 8; ++count)
        EXPECT_EQ((EventAt<CEEquipmentChange>(2, 1, count, CE_EQUIPMENT_CHANGE)), nullptr)
            << "the guard, count " << count;
    ToolSingleton::Instance()->UpdateToolDisplay();
    EXPECT_EQ(equipment->GetStringSelection(), "trumpet") << "the first performer's value from count 0";

    wxChoice* drums = PDPanel()->GetTextureChoice();
    if (drums->GetCount() > 0) {
        const wxString drum = drums->GetString(0);
        Choose(drums, drum);
        const auto* texture = EventAt<CEEquipmentTexture>(1, 1, 0, CE_EQUIPMENT_TEXTURE);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetName(), drum);
        EXPECT_EQ(texture->GetEqType(), EQ_TEXTURE_DRUMSET);
    }

    Select({ 2, 1 });
    ToolSingleton::Instance()->UpdateToolDisplay();
    for (unsigned i = 0; i < equipment->GetCount(); ++i)
        EXPECT_GT(static_cast<EquipmentTexture*>(equipment->GetClientData(i))->id, 2000) << equipment->GetString(i);
    EXPECT_EQ(PDPanel()->GetTextureCaption()->GetLabel(), "Change Flag:");
}

// Holds and step timing change the paths of the current subset: each change is one undo step, and the drill
// counts as changed.
TEST_F(PerformanceDetailTest, HoldsAndStepTimingAreUndoableAndMarkTheDrillChanged)
{
    Corvanta::SetBuildConfigValue("ENABLE_CASCADE_TOOL", "true");
    P(1)->SetSubsetEndHold(1, 0, 3);
    UndoSingleton::GetInstance().SetSaved(true);
    Open();
    mySpinCtrl* stepoff = PDPanel()->GetSpin(1019);
    ASSERT_NE(stepoff, nullptr);
    EXPECT_EQ(PDPanel()->GetSpin(1020)->GetValue(), 3);

    std::string before = DrillState();
    Spin(stepoff, 6);
    EXPECT_EQ(P(1)->GetSubsetStartHold(1, 0), 6);
    EXPECT_EQ(P(1)->GetSubsetEndHold(1, 0), 1) << "8 - 6 - 1";
    EXPECT_EQ(P(2)->GetSubsetStartHold(1, 0), 6);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
    ExpectLastStepUndoneExactly(before);

    before = DrillState();
    const int steps = UndoCount();
    Pick(1024);
    EXPECT_EQ(UndoCount(), steps + 1);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FLOAT_EQ(P(n)->GetCountFactor(1, 0), 1.5f) << n;
    EXPECT_FLOAT_EQ(P(5)->GetCountFactor(1, 0), 1.0f) << "not selected";
    ExpectLastStepUndoneExactly(before);

    // "Other" waits for the float spin, which applies its value whatever radio is selected.
    Pick(1026);
    EXPECT_EQ(UndoCount(), steps);
    Spin(PDPanel()->GetStepTimingSpin(), 1.25f);
    EXPECT_FLOAT_EQ(P(1)->GetCountFactor(1, 0), 1.25f);
    EXPECT_TRUE(PDPanel()->GetRadio(1026)->GetValue());
}

TEST_F(PerformanceDetailTest, AUniformThatCannotBeFoundIsReportedAndChangesNothing)
{
    Open();
    crvtest::PortOverrides ports;
    wxString shown;
    ports.Wire(crv::ports::Messages().ShowMessage, [&](const wxString& text, const wxString&) { shown = text; });
    const std::string before = DrillState();
    Uniform missing;
    missing.SetName("No Such Uniform");
    wxCommandEvent event(wxEVT_CHOICE);
    event.SetClientData(&missing);
    event.SetString(missing.GetName());
    PDPanel()->OnChoiceUniform(event);
    EXPECT_EQ(shown, "The Uniform you have selected could not be found");
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(SameDrill(DrillState(), before));
}

TEST_F(PerformanceDetailTest, WithoutTheCascadeFlagThereAreNoHoldRows)
{
    Open();
    EXPECT_EQ(PDPanel()->GetSpin(1019), nullptr);
    EXPECT_EQ(PDPanel()->GetSpin(1020), nullptr);
}

// A style change gives every member its event without delay at its place; the radios show the style the set
// starts with.
TEST_F(PerformanceDetailTest, MarchingStyleAndActionsAreOneUndoStepEach)
{
    Open();
    Widen(CountPosition(1, 0), CountPosition(1, 3));
    std::string before = DrillState();
    Pick(1721);
    for (int n = 1; n <= 4; ++n) {
        const auto* e = EventAt<CEMarchingTechnique>(n, 1, n - 1, CE_MARCHING_TECHNIQUE);
        ASSERT_NE(e, nullptr) << n;
        EXPECT_EQ(e->GetStyle(), MarchingStyle::crab);
    }
    EXPECT_TRUE(PDPanel()->GetRadio(1721)->GetValue()) << "performer 1's set starts crabbing";
    ExpectLastStepUndoneExactly(before);

    Widen(CountPosition(1, 0), CountPosition(1, 0));
    wxListBox* upper = PDPanel()->GetUpperActions();
    ASSERT_EQ(upper->GetCount(), 3u);
    before = DrillState();
    Apply(upper, "Playing");
    EXPECT_EQ(StateOf(1).GetInstrumentPose()->GetPoseType(), PoseType::playing);
    ExpectLastStepUndoneExactly(before);
}

// Press on the handle, drag in three motions, release: one undo step holding the last motion's angle; the one
// before the drag comes back on undo.
TEST_F(PerformanceDetailTest, AHandleDragIsOneUndoStep)
{
    Open();
    Pick(1704);
    frame->RefreshViews();
    wxTheApp->Yield();
    const VECTOR2 centre = PD()->GetRotateHandle().GetCenter();
    const VECTOR2 handle = PD()->GetRotateHandle().GetHandlePoint();
    ASSERT_NE(handle, centre);
    const std::string before = DrillState();
    const int steps = UndoCount();

    Press(ToWindow(VECTOR3(handle.x, handle.y, 0.0f)));
    ASSERT_EQ(ToolSingleton::Instance()->GetPickedNames(), (std::vector<unsigned> { 820, 904 }))
        << "the tool's name, then the handle marble";
    const float reach = (handle - centre).x * (handle - centre).x + (handle - centre).y * (handle - centre).y;
    for (const VECTOR2 toward : { VECTOR2(-1.0f, -1.0f), VECTOR2(0.0f, 1.0f), VECTOR2(1.0f, 0.0f) })
        DragTo(ToWindow(VECTOR3(centre.x + toward.x * std::sqrt(reach), centre.y + toward.y * std::sqrt(reach), 0.0f)));
    EXPECT_TRUE(PD()->HasPendingDrag());
    EXPECT_EQ(UndoCount(), steps) << "nothing recorded before the release";
    Release(ToWindow(VECTOR3(centre.x + std::sqrt(reach), centre.y, 0.0f)));
    EXPECT_EQ(UndoCount(), steps + 1);
    const auto* e = EventAt<CEAngleUpperBody>(1, 1, 0, CE_ANGLE_UPPER_BODY);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->GetAngle(), 90.0f, 3.0f) << "straight right of the centre";
    EXPECT_EQ(e->GetFacingType(), FacingType::none) << "a drag writes Directional";
    EXPECT_TRUE(PDPanel()->GetRadio(0)->GetValue());
    ExpectLastStepUndoneExactly(before);

    // A press and release without motion records nothing.
    frame->RefreshViews();
    wxTheApp->Yield();
    const VECTOR2 turned = PD()->GetRotateHandle().GetHandlePoint();
    Press(ToWindow(VECTOR3(turned.x, turned.y, 0.0f)));
    ASSERT_EQ(ToolSingleton::Instance()->GetPickedNames().size(), 2u);
    Release(ToWindow(VECTOR3(turned.x, turned.y, 0.0f)));
    EXPECT_EQ(UndoCount(), steps);
}

// Two selected performers are deleted while the panel still shows them: every control of the panel works on the
// two that are left, which take the first and last places of the spread.
TEST_F(PerformanceDetailTest, ASelectionThatLostPerformersCrashesNothing)
{
    Corvanta::SetBuildConfigValue("ENABLE_CASCADE_TOOL", "true");
    Open();
    Widen(CountPosition(1, 0), CountPosition(1, 6));
    PerformerListSingleton::GetInstance().DeletePerformer("1");
    PerformerListSingleton::GetInstance().DeletePerformer("3");
    PerformerGroup* selection = PerformerListSingleton::GetInstance().GetSelectionGroup(false);
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->GetCount(), 2);

    for (int id = 1000; id < 1016; ++id)
        PressButton(PDPanel()->GetArrow(id));
    for (int id : { 1016, 1017, 1019, 1020 })
        Spin(PDPanel()->GetSpin(id), 3);
    Spin(PDPanel()->GetStepTimingSpin(), 2.0f);
    for (int id : { 1703, 0, 1021, 1026, 1721, 1720 })
        Pick(id);
    for (wxListBox* list : { PDPanel()->GetUpperActions(), PDPanel()->GetLowerActions() }) {
        if (list->GetCount() > 0)
            list->SetSelection(0);
        PressButton(list == PDPanel()->GetUpperActions() ? PDPanel()->GetApplyUpper() : PDPanel()->GetApplyLower());
    }
    const VECTOR2 handle = PD()->GetRotateHandle().GetHandlePoint();
    PD()->OnMouseMotion(VECTOR3(handle.x + 1.0f, handle.y, 0.0f));
    PD()->OnLeftUp(VECTOR3());
    EXPECT_NE((EventAt<CEMarchingTechnique>(2, 1, 0, CE_MARCHING_TECHNIQUE)), nullptr);
    EXPECT_NE((EventAt<CEMarchingTechnique>(4, 1, 6, CE_MARCHING_TECHNIQUE)), nullptr);
}

// The 3D view during playback: the instrument, uniform, facing, pose and hold chosen over a range show on the
// performers as the drill plays through them.
TEST_F(PerformanceDetailTest, ChangesShowOnThe3DPerformersDuringPlayback)
{
    Corvanta::SetBuildConfigValue("ENABLE_CASCADE_TOOL", "true");
    crv::RegisterFieldView(true);
    crv::MoveContentDirectories({ wxString::FromUTF8(crvtest::BinaryDir()) });
    frame->SetViewMode(crv::code::VIEW_3D, true);
    frame->GetPanelMain()->GetFieldView()->PlaceCamera(-0.5f, -8.0f, 2.5f, -0.5f, -2.0f, 0.3f);
    Open();
    ModelGroup* james = ModelControl::GetInstance().GetModelGroup("James");
    ASSERT_NE(james, nullptr);
    // The models stay loaded for the whole process; one loaded before the uniforms reached the user's folder
    // found none.
    james->LoadUniformProfiles();
    if (james->GetLoadedUniforms().empty())
        james->LoadDefaultUniform();
    ToolSingleton::Instance()->UpdateToolDisplay();
    ASSERT_GT(PDPanel()->GetUniformChoice()->GetCount(), 0u);
    Screenshot("pd_3d_before");

    Widen(CountPosition(1, 1), CountPosition(1, 4));
    Choose(PDPanel()->GetEquipmentChoice(), "trumpet");
    PressButton(PDPanel()->GetArrow(1004));
    PressButton(PDPanel()->GetArrow(1012));
    Apply(PDPanel()->GetUpperActions(), "Playing");
    wxChoice* uniforms = PDPanel()->GetUniformChoice();
    const wxString uniform = uniforms->GetString(uniforms->GetCount() - 1);
    Choose(uniforms, uniform);
    Widen(CountPosition(1, 0), CountPosition(1, 0));
    Select({ 4 });
    ToolSingleton::Instance()->UpdateToolDisplay();
    Spin(PDPanel()->GetSpin(1019), 4);
    ASSERT_EQ(P(4)->GetSubsetStartHold(1, 0), 4);
    Select({ 1, 2, 3, 4 });
    ToolSingleton::Instance()->UpdateToolDisplay();
    Screenshot("pd_3d_chosen");

    const VECTOR3 heldAt = P(4)->GetCurrentPosition();
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.SetTempo(240.0f, 1);
    Command(crv::code::CMD_PLAY_ALL);
    ASSERT_TRUE(PerformerListSingleton::GetInstance().IsPlaying());
    // Count 3 of set 1: performer 4 still holds while performer 3 marches on.
    ASSERT_TRUE(frametest::RunUntil(8000, [&] { return sets.GetCurrentSet() == 1 && sets.GetCurrentCount() >= 3; }));
    if (sets.GetCurrentCount() <= 4) {
        EXPECT_FLOAT_EQ(P(4)->GetCurrentPosition().y, heldAt.y) << "performer 4 holds four counts";
        EXPECT_GT(P(3)->GetCurrentPosition().y, heldAt.y) << "performer 3 marches on";
    }
    // Count 5: every change lies behind.
    ASSERT_TRUE(frametest::RunUntil(8000, [&] { return sets.GetCurrentSet() == 1 && sets.GetCurrentCount() >= 5; }));
    Screenshot("pd_3d_playing");
    for (int n = 1; n <= 4; ++n) {
        const CountEventState& state = StateOf(n);
        ASSERT_NE(state.GetEquipmentChange(), nullptr) << n;
        EXPECT_EQ(state.GetEquipmentChange()->GetEquipment(), 1901) << n;
        EXPECT_FLOAT_EQ(state.GetAngleUpperBody()->GetAngle(), 90.0f) << n;
        EXPECT_FLOAT_EQ(state.GetAngleLowerBody()->GetAngle(), 90.0f) << n;
        EXPECT_EQ(state.GetInstrumentPose()->GetPoseType(), PoseType::playing) << n;
        EXPECT_EQ(wxString::FromUTF8(state.GetUniformChange()->GetUniform()), uniform) << n;
    }
    // The models draw what the state says: the musicians carry the trumpet.
    int trumpets = 0;
    for (int i = 0; i < james->GetModelSetCount(); ++i)
        trumpets += james->GetModelSet(i)->GetEquipmentName() == "trumpet";
    EXPECT_GE(trumpets, 4);
    const int worn = james->GetUniformIdByName(uniform);
    int wearing = 0;
    for (int i = 0; i < james->GetModelSetCount(); ++i)
        wearing += james->GetModelSet(i)->wornUniformId == worn;
    EXPECT_NE(worn, -1);
    EXPECT_GE(wearing, 4);
    PerformerListSingleton::GetInstance().StopPlayback();
}

} // namespace
