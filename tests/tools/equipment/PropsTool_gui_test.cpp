// The props editor in the program's own main window: New and its undo, coalesced size edits, Combine keeping every
// prop where it stood, parts dragged and turned on the field in combined-edit mode, the field view's camera taken
// and given back, and prop files loaded, saved and refused through the pane's own buttons.

#include "../forms/FormToolFixture.h"
#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "files/FileDialogs.h"
#include "files/FilesFixture.h"
#include "files/PropFile.h"
#include "foundation/Codes.h"
#include "foundation/MiscFiles.h"
#include "foundation/SafeSave.h"
#include "foundation/VectorFunctions.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"
#include "motion/CEAngleUpperBody.h"
#include "tools/equipment/PropCombineRules.h"
#include "tools/equipment/ToolPrPanel.h"
#include "tools/equipment/ToolProps.h"
#include "view/Camera.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/listbox.h>

#include <deque>
#include <optional>

using formtooltest::FormToolFixture;

namespace {

constexpr float kTolerance = 1e-3f;

class PropsToolTest : public FormToolFixture {
protected:
    void SetUp() override
    {
        FormToolFixture::SetUp();
        crv::FileDialogs::Register(&dialogs);
        // A face picture that is not found is not looked for with a dialog.
        crv::misc::SetMissingFileAsker([](wxString&) { return false; });
    }
    void TearDown() override
    {
        crv::misc::SetMissingFileAsker(nullptr);
        ToolSingleton::Instance()->SetTool(crv::code::DEFAULT_TOOL);
        crv::FileDialogs::Register(nullptr);
        FormToolFixture::TearDown();
    }

    ToolProps* Props() const { return dynamic_cast<ToolProps*>(ToolSingleton::Instance()->GetCurrentTool()); }
    ToolPrPanel* Pane() const { return Props() ? Props()->GetPrPanel() : nullptr; }
    void OpenTool()
    {
        Command(crv::code::PROPS_TOOL);
        ASSERT_NE(Pane(), nullptr);
    }
    // A button of the pane pressed as the user presses it: the event goes up from the button.
    void Press(wxWindow* button)
    {
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->HandleWindowEvent(event);
    }
    void TypeSize(int id, const wxString& text)
    {
        mySpinCtrlFloat* spin = Pane()->GetSpin(id);
        spin->GetTextCtrl()->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, id);
        spin->OnTextEnter(enter);
    }
    void ArrowUp(int id)
    {
        wxCommandEvent up(wxEVT_BUTTON);
        Pane()->GetSpin(id)->OnButtonUp(up);
    }
    // A prop performer standing at a point and facing an angle, selected alone or added to the selection.
    std::shared_ptr<Performer> AddProp(float x, float y, float facing, std::unique_ptr<PropBase> prop, bool alone)
    {
        auto& list = PerformerListSingleton::GetInstance();
        auto performer = list.AddPerformer(x, y);
        performer->SetProp(std::move(prop));
        performer->AddCountEvent(1, 0, CEAngleUpperBody(facing));
        DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
        list.SelectPerformer(performer->GetName(), alone);
        return performer;
    }
    static std::unique_ptr<Prop> Box(float x, float y, float z)
    {
        auto prop = std::make_unique<Prop>();
        prop->SetSize(VECTOR3(x, y, z));
        return prop;
    }
    static PropBase* PropOf(const std::shared_ptr<Performer>& performer)
    {
        return dynamic_cast<PropBase*>(performer->GetProp());
    }
    // The drill as the fixture sees it, with every performer's prop as a prop file holds it (drill files do not
    // keep props).
    std::string State()
    {
        std::string state = DrillState();
        for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
            state += "\n" + p->GetName() + " " + p->GetTag() + " " + crv::PropFile::WriteToString(PropOf(p));
        return state;
    }
    // Undo, redo and undo of the last step: the drill and its props as before it, as after it, and as before.
    void ExpectUndoneExactly(const std::string& before)
    {
        const std::string after = State();
        ASSERT_FALSE(SameDrill(after, before));
        auto& undo = UndoSingleton::GetInstance();
        undo.Undo();
        EXPECT_TRUE(SameDrill(State(), before));
        undo.Redo();
        EXPECT_TRUE(SameDrill(State(), after));
        undo.Undo();
        EXPECT_TRUE(SameDrill(State(), before));
    }
    Camera& FieldCamera() { return view->GetCamera(); }
    void Shot(const std::string& name)
    {
        frame->RefreshViews();
        Screenshot(name);
    }

    // Answers the pane's questions from a script and notes what was asked.
    crvtest::ScriptedDialogs dialogs;
};

TEST_F(PropsToolTest, NewPutsASelectedPropAtTheCentreTakesTheCameraAndUndoRedoTakeItBackAndForth)
{
    PerformerListSingleton::GetInstance().SetShowProps(false);
    OpenTool();
    // Opening the editor shows props; with no prop selected the pane shows nothing and keeps the camera.
    EXPECT_TRUE(PerformerListSingleton::GetInstance().GetDrawProps());
    EXPECT_FLOAT_EQ(Pane()->GetSpin(ToolPrPanel::ID_SPIN_WIDTH)->GetValue(), 0.0f);
    EXPECT_EQ(Pane()->GetColourPicker()->GetColour(), wxColour(145, 127, 127));
    EXPECT_FALSE(Pane()->IsCameraTaken());
    EXPECT_TRUE(Pane()->GetNewButton()->IsEnabled());
    EXPECT_FALSE(Pane()->GetCombineButton()->IsEnabled());
    const int viewBefore = FieldCamera().GetViewMode();

    const std::string before = State();
    auto& list = PerformerListSingleton::GetInstance();
    Press(Pane()->GetNewButton());
    ASSERT_EQ(list.GetPerformerCount(), 7);
    const auto made = list.GetPerformerList().back();
    EXPECT_TRUE(made->IsProp());
    EXPECT_NEAR(made->GetCurrentPosition().x, 0.0f, kTolerance);
    EXPECT_NEAR(made->GetCurrentPosition().y, 0.0f, kTolerance);
    EXPECT_EQ(list.GetSelectionCount(), 1);
    EXPECT_TRUE(made->IsSelected());
    EXPECT_EQ(Pane()->GetCurrentPropName(), made->GetName());
    // The default prop: 7.5 wide, 10 high, 0.5 deep.
    EXPECT_NEAR(Pane()->GetSpin(ToolPrPanel::ID_SPIN_WIDTH)->GetValue(), 7.5f, kTolerance);
    EXPECT_NEAR(Pane()->GetSpin(ToolPrPanel::ID_SPIN_HEIGHT)->GetValue(), 10.0f, kTolerance);
    EXPECT_NEAR(Pane()->GetSpin(ToolPrPanel::ID_SPIN_DEPTH)->GetValue(), 0.5f, kTolerance);
    // The camera is the editor's: 3D, locked, following the new prop with its focus lifted.
    EXPECT_TRUE(Pane()->IsCameraTaken());
    EXPECT_EQ(FieldCamera().GetViewMode(), crv::code::VIEW_3D);
    EXPECT_TRUE(FieldCamera().IsViewModeLocked());
    EXPECT_FALSE(FieldCamera().IsPanMode());
    EXPECT_TRUE(list.IsFollowCam());
    EXPECT_EQ(list.GetFollowCamTarget(), made->GetName());
    EXPECT_NEAR(FieldCamera().GetFocus().z, 0.4f, kTolerance);
    EXPECT_FALSE(made->IsDrawn()); // the tool draws it
    // A drill saved meanwhile does not keep it hidden.
    const std::string whileEditing = DrillDocument::WriteToString(frame->GetShow());
    made->SetDrawn(true);
    EXPECT_EQ(DrillDocument::WriteToString(frame->GetShow()), whileEditing);
    made->SetDrawn(false);
    // The undo of New asks whether the editor is on this prop.
    EXPECT_TRUE(crv::ports::Tools().IsEditingProp(made->GetName()));
    EXPECT_FALSE(crv::ports::Tools().IsEditingProp(list.GetPerformerList().front()->GetName()));

    // Undone: the prop is gone and the camera is given back, unlocked and in 3D; redone: the same prop
    // performer is back.
    const std::string name = made->GetName();
    UndoSingleton::GetInstance().Undo();
    Props()->UpdateToolDisplay();
    EXPECT_EQ(list.GetPerformerCount(), 6);
    EXPECT_FALSE(list.FindPerformer(name));
    (void)before;
    EXPECT_FALSE(Pane()->IsCameraTaken());
    EXPECT_FALSE(FieldCamera().IsViewModeLocked());
    EXPECT_TRUE(FieldCamera().IsPanMode());
    EXPECT_FALSE(list.IsFollowCam());
    EXPECT_EQ(FieldCamera().GetViewMode(), crv::code::VIEW_3D);
    (void)viewBefore;

    UndoSingleton::GetInstance().Redo();
    Props()->UpdateToolDisplay();
    ASSERT_TRUE(list.FindPerformer(name));
    EXPECT_TRUE(list.FindPerformer(name)->IsProp());
    EXPECT_EQ(list.GetPerformerCount(), 7);
    // Closing the editor leaves props shown and the follow camera off.
    ToolSingleton::Instance()->SetTool(crv::code::DEFAULT_TOOL);
    EXPECT_TRUE(list.GetDrawProps());
    EXPECT_FALSE(list.IsFollowCam());
    EXPECT_TRUE(list.GetPerformerList().back()->IsDrawn());
}

TEST_F(PropsToolTest, ARunOfOneDimensionIsOneUndoStepAndOtherEditsBreakTheRun)
{
    auto first = AddProp(-2.0f, 0.0f, 0.0f, Box(0.1f, 0.1f, 0.1f), true);
    auto second = AddProp(2.0f, 0.0f, 0.0f, Box(0.2f, 0.2f, 0.2f), false);
    OpenTool();
    auto& undo = UndoSingleton::GetInstance();
    const std::string before = State();

    TypeSize(ToolPrPanel::ID_SPIN_WIDTH, "7.5");
    for (int i = 0; i < 10; ++i)
        ArrowUp(ToolPrPanel::ID_SPIN_WIDTH);
    EXPECT_EQ(undo.GetUndoCount(), 1);
    for (const auto& p : { first, second })
        EXPECT_NEAR(static_cast<Prop*>(PropOf(p))->GetSize().x, 17.5f / 20.0f, kTolerance);
    ExpectUndoneExactly(before);

    undo.Clear();
    TypeSize(ToolPrPanel::ID_SPIN_WIDTH, "4");
    TypeSize(ToolPrPanel::ID_SPIN_HEIGHT, "6");
    TypeSize(ToolPrPanel::ID_SPIN_DEPTH, "3");
    EXPECT_EQ(undo.GetUndoCount(), 3);
    const VECTOR3 size = static_cast<Prop*>(PropOf(second))->GetSize();
    EXPECT_NEAR(size.x, 0.2f, kTolerance);
    EXPECT_NEAR(size.z, 0.3f, kTolerance);
    EXPECT_NEAR(size.y, 0.15f, kTolerance);

    // Width, colour, width: the colour step comes between, so three steps.
    undo.Clear();
    TypeSize(ToolPrPanel::ID_SPIN_WIDTH, "5");
    wxColourPickerEvent colour(Pane()->GetColourPicker(), Pane()->GetColourPicker()->GetId(), wxColour(0, 255, 0));
    Pane()->GetColourPicker()->HandleWindowEvent(colour);
    TypeSize(ToolPrPanel::ID_SPIN_WIDTH, "6");
    EXPECT_EQ(undo.GetUndoCount(), 3);
    EXPECT_NEAR(static_cast<Prop*>(PropOf(first))->GetColour().y, 1.0f, kTolerance);
    EXPECT_NEAR(static_cast<Prop*>(PropOf(first))->GetColour().x, 0.0f, kTolerance);
}

TEST_F(PropsToolTest, CombineKeepsEveryPropWhereItStoodAndFacedAndIsOneUndoStep)
{
    auto carrier = AddProp(1.0f, 2.0f, 90.0f, Box(0.3f, 0.1f, 0.2f), true);
    auto beside = AddProp(11.0f, 2.0f, 30.0f, Box(0.4f, 0.1f, 0.2f), false);
    auto combinedOther = std::make_unique<PropMulti>();
    combinedOther->AddProp(Box(0.1f, 0.1f, 0.1f), 0.0f, VECTOR3(0, 0, 0));
    combinedOther->AddProp(Box(0.2f, 0.1f, 0.1f), 15.0f, VECTOR3(1.0f, 0.0f, 0.0f));
    auto grouped = AddProp(-4.0f, 0.0f, 180.0f, std::move(combinedOther), false);
    OpenTool();
    ASSERT_EQ(Pane()->GetCurrentPropName(), carrier->GetName());
    EXPECT_TRUE(Pane()->GetCombineButton()->IsEnabled());
    auto& list = PerformerListSingleton::GetInstance();
    const int count = list.GetPerformerCount();

    // Declining the warning changes nothing.
    dialogs.answers.push_back(crv::FileDialogs::Answer::No);
    const std::string before = State();
    Press(Pane()->GetCombineButton());
    EXPECT_TRUE(SameDrill(State(), before));

    dialogs.answers.push_back(crv::FileDialogs::Answer::Yes);
    Press(Pane()->GetCombineButton());
    ASSERT_EQ(list.GetPerformerCount(), count - 2);
    ASSERT_TRUE(PropOf(carrier)->IsMulti());
    const auto& parts = static_cast<const PropMulti&>(*PropOf(carrier));
    ASSERT_EQ(parts.GetCount(), 4u);
    // Every part stands where its prop stood and faces as it faced.
    struct Expected {
        VECTOR3 field;
        float facing;
        float width;
    };
    const Expected expected[] = {
        { { 1.0f, 2.0f, 0.0f }, 90.0f, 0.3f },
        { { 11.0f, 2.0f, 0.0f }, 30.0f, 0.4f },
        { { -4.0f, 0.0f, 0.0f }, 180.0f, 0.1f },
        { { -5.0f, 0.0f, 0.0f }, 195.0f, 0.2f },
    };
    for (unsigned i = 0; i < 4; ++i) {
        const Prop& part = *parts.GetProp(i);
        const VECTOR2 along = VectorRotate(VECTOR2(part.GetPosition().x, part.GetPosition().y), 90.0);
        EXPECT_NEAR(1.0f + along.x, expected[i].field.x, kTolerance) << i;
        EXPECT_NEAR(2.0f + along.y, expected[i].field.y, kTolerance) << i;
        EXPECT_NEAR(90.0f + part.GetAngle(), expected[i].facing, kTolerance) << i;
        EXPECT_NEAR(part.GetSize().x, expected[i].width, kTolerance) << i;
    }
    EXPECT_FALSE(list.FindPerformer(beside->GetName()));
    EXPECT_FALSE(list.FindPerformer(grouped->GetName()));
    Props()->UpdateToolDisplay();
    EXPECT_TRUE(Pane()->GetMultiModeButton()->IsEnabled());

    ExpectUndoneExactly(before);
    EXPECT_TRUE(list.FindPerformer(beside->GetName()));
    EXPECT_FALSE(PropOf(carrier)->IsMulti());
}

TEST_F(PropsToolTest, InCombinedEditAPartIsDraggedAndTurnedOnTheFieldAndDeleteTakesOnePart)
{
    auto parts = std::make_unique<PropMulti>();
    parts->AddProp(Box(0.3f, 0.3f, 0.1f), 0.0f, VECTOR3(0, 0, 0));
    parts->AddProp(Box(0.3f, 0.3f, 0.1f), 0.0f, VECTOR3(1.5f, 0.0f, 0.0f));
    auto carrier = AddProp(0.0f, 0.0f, 0.0f, std::move(parts), true);
    OpenTool();
    Press(Pane()->GetMultiModeButton());
    ASSERT_TRUE(Pane()->IsCombinedEditMode());
    EXPECT_TRUE(Props()->TakesFieldClicks());
    EXPECT_TRUE(Props()->IsBusy());
    EXPECT_FALSE(PerformerListSingleton::GetInstance().AreSelectionWidgetsShown());
    view->display();
    Shot("props_combined_edit");

    // An undo or redo rebuilds the parts: each is looked up afresh rather than held across one.
    const auto multi = [this, &carrier]() -> PropMulti& { return static_cast<PropMulti&>(*PropOf(carrier)); };
    const auto second = [&multi]() -> Prop& { return *multi().GetProp(1); };
    auto& undo = UndoSingleton::GetInstance();
    const int steps = undo.GetUndoCount();
    const std::string before = State();
    // Pick the second part at its top face and drag it to the field point (2.5, 1).
    view->display();
    const wxPoint on = ToWindow(VECTOR3(1.5f, 0.0f, 0.2f));
    const VECTOR3 target(2.5f, 1.0f, 0.0f);
    FormToolFixture::Press(on);
    EXPECT_EQ(Pane()->GetChildIndex(), 1);
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    const wxPoint to = ToWindow(target);
    DragTo(to);
    Release(to);
    const VECTOR3 landed = view->ScreenToField(to.x, to.y);
    EXPECT_NEAR(second().GetPosition().x, landed.x, 0.05f);
    EXPECT_NEAR(second().GetPosition().y, landed.y, 0.05f);
    EXPECT_NEAR(landed.x, target.x, 0.05f);
    Shot("props_part_dragged");
    ExpectUndoneExactly(before);
    undo.Redo();

    // The rotate handle sits on the part; dragging its handle marble turns the part about the handle's centre.
    Props()->UpdateRotateWidget();
    view->display();
    const WidgetRotate& handle = Props()->GetRotateHandle();
    EXPECT_NEAR(handle.GetCenter().x, second().GetPosition().x, kTolerance);
    const VECTOR2 marble = handle.GetHandlePoint();
    const VECTOR2 centre = handle.GetCenter();
    FormToolFixture::Press(ToWindow(VECTOR3(marble.x, marble.y, 0.0f)));
    ASSERT_TRUE(Props()->HasHandleHit());
    const wxPoint turned = ToWindow(VECTOR3(centre.x + 1.0f, centre.y, 0.0f));
    DragTo(turned);
    Release(turned);
    EXPECT_GT(std::fabs(second().GetAngle()), 10.0f);
    EXPECT_NEAR(second().GetAngle(), static_cast<float>(handle.GetAngle()), kTolerance);
    EXPECT_NEAR(second().GetPosition().x, centre.x, kTolerance);
    Shot("props_part_turned");

    // Delete takes the highlighted part (one step) and highlights the one before it.
    const int beforeDelete = undo.GetUndoCount();
    Press(wxWindow::FindWindowById(ToolPrPanel::ID_DELETE, Pane()));
    EXPECT_EQ(multi().GetCount(), 1u);
    EXPECT_EQ(Pane()->GetChildIndex(), 0);
    EXPECT_EQ(undo.GetUndoCount(), beforeDelete + 1);
    // With one part left, Delete takes the whole prop performer, leaves the mode, and one undo brings it back.
    const std::string whole = State();
    Press(wxWindow::FindWindowById(ToolPrPanel::ID_DELETE, Pane()));
    EXPECT_FALSE(PerformerListSingleton::GetInstance().FindPerformer(carrier->GetName()));
    EXPECT_FALSE(Pane()->IsCombinedEditMode());
    ExpectUndoneExactly(whole);
}

TEST_F(PropsToolTest, TheLoadButtonAsksOnlyForAPropFileAndFilesLoadSaveOrAreRefused)
{
    // The frame's own File > Open asks a question of its own.
    Command(wxID_OPEN);
    ASSERT_FALSE(dialogs.asked.empty());
    ASSERT_NE(dialogs.asked.back(), "Choose a prop to open");
    dialogs.asked.clear();

    auto carrier = AddProp(0.0f, 0.0f, 0.0f, Box(0.3f, 0.3f, 0.1f), true);
    OpenTool();
    // The pane's buttons whose ids are the toolkit's Open, New, Save and Delete end their events: nothing above
    // the pane sees them.
    std::vector<int> reached;
    const auto record = [&reached](wxCommandEvent& event) { reached.push_back(event.GetId()); };
    const int shared[] = { ToolPrPanel::ID_LOAD, ToolPrPanel::ID_SAVE, ToolPrPanel::ID_NEW };
    for (int id : shared)
        frame->Bind(wxEVT_BUTTON, record, id);
    Press(Pane()->GetLoadButton());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], "Choose a prop to open");
    Press(wxWindow::FindWindowById(ToolPrPanel::ID_SAVE, Pane()));
    Press(Pane()->GetNewButton());
    for (int id : shared)
        frame->Unbind(wxEVT_BUTTON, record, id);
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(dialogs.asked.size(), 2u);
    UndoSingleton::GetInstance().Undo();
    PerformerListSingleton::GetInstance().SelectPerformer(carrier->GetName(), true);
    Props()->UpdateToolDisplay();
    dialogs.asked.clear();

    // Save, change, load back: the file's prop takes the place of the current one, on the same performer.
    const wxString path = wxFileName::CreateTempFileName("propstool") + ".prp";
    dialogs.savePaths.push_back(path);
    Press(wxWindow::FindWindowById(ToolPrPanel::ID_SAVE, Pane()));
    TypeSize(ToolPrPanel::ID_SPIN_WIDTH, "12");
    dialogs.openPaths.push_back(path);
    Press(Pane()->GetReplaceButton());
    ASSERT_TRUE(PropOf(carrier) && !PropOf(carrier)->IsMulti());
    EXPECT_NEAR(static_cast<Prop*>(PropOf(carrier))->GetSize().x, 0.3f, kTolerance);
    EXPECT_TRUE(dialogs.shown.empty());

    // A file that is no prop file: a message, and the prop and the drill as they were.
    const wxString garbage = path + ".bad";
    ASSERT_TRUE(crv::misc::WriteBytesSafely(garbage, "22 serialization::archive 18 garbage"));
    const std::string before = State();
    dialogs.openPaths.push_back(garbage);
    Press(Pane()->GetLoadButton());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].StartsWith("Corvanta Error: An Error occurred while trying to load this file"));
    EXPECT_TRUE(SameDrill(State(), before));

    // With no prop selected, Load makes a new prop performer for the file's prop.
    PerformerListSingleton::GetInstance().ClearSelection();
    Props()->UpdateToolDisplay();
    const int count = PerformerListSingleton::GetInstance().GetPerformerCount();
    dialogs.openPaths.push_back(path);
    Press(Pane()->GetLoadButton());
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerCount(), count + 1);
    const auto made = PerformerListSingleton::GetInstance().GetPerformerList().back();
    ASSERT_TRUE(PropOf(made));
    EXPECT_NEAR(static_cast<Prop*>(PropOf(made))->GetSize().x, 0.3f, kTolerance);
    wxRemoveFile(path);
    wxRemoveFile(garbage);
}

TEST_F(PropsToolTest, ThePaneAndPropsOnTheFieldIn3D)
{
    // With the figures' models, so that the field view draws the unselected prop as the program does.
    crv::RegisterFieldView(true);
    AddProp(-3.0f, 2.0f, 0.0f, Box(0.375f, 0.025f, 0.5f), true);
    auto model = std::make_unique<Prop>();
    model->SetModelName("Marimba");
    model->SetType(PROP_MODEL, true);
    crv::misc::ApplyPitModelSize(*model, "Marimba");
    AddProp(0.0f, 2.0f, 45.0f, std::move(model), false);
    auto red = Box(0.3f, 0.3f, 0.15f);
    red->SetColour(VECTOR3(0.9f, 0.1f, 0.1f));
    AddProp(3.0f, 2.0f, 0.0f, std::move(red), false);
    auto unselected = Box(0.2f, 0.2f, 0.3f);
    unselected->SetColour(VECTOR3(0.1f, 0.3f, 0.9f));
    AddProp(0.0f, 5.0f, 0.0f, std::move(unselected), false);
    PerformerListSingleton::GetInstance().DeselectPerformer(
        PerformerListSingleton::GetInstance().GetPerformerList().back()->GetName());
    OpenTool();
    // Three selected props: the first is current, the model choice follows the selection's mix.
    EXPECT_EQ(Pane()->GetPropGroup().GetCount(), 3);
    EXPECT_EQ(static_cast<int>(Pane()->GetPropsList()->GetCount()), 4);
    view->display();
    Shot("props_pane_and_field");
    Press(Pane()->GetNextButton());
    EXPECT_EQ(Pane()->GetCurrentIndex(), 1);
    // Only the model is a 3D model: the face rows stay on, the model choice shows the model of the first box.
    EXPECT_TRUE(Pane()->GetFaceLoad(0)->IsEnabled());
    EXPECT_FALSE(Pane()->GetModelChoice()->IsEnabled());
    // A taller window shows the whole "Edit All Selected" section.
    frame->SetSize(wxSize(1400, 1150));
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield();
    Pane()->ScrollContent(160);
    view->display();
    Shot("props_model_current");
}

} // namespace

namespace {

TEST_F(PropsToolTest, AFaceImageThatDoesNotLoadLeavesTheFaceOffAndAFailedSaveIsReported)
{
    auto cutout = std::make_unique<Prop>();
    cutout->SetType(PROP_CUTOUT, false);
    auto carrier = AddProp(0.0f, 0.0f, 0.0f, std::move(cutout), true);
    OpenTool();
    Prop& prop = static_cast<Prop&>(*PropOf(carrier));

    dialogs.openPaths.push_back(wxString("/nonexistent/picture.png"));
    Press(Pane()->GetFaceLoad(FACE_FRONT));
    EXPECT_FALSE(prop.GetFace(FACE_FRONT).enabled);
    EXPECT_FALSE(Pane()->GetFaceCheck(FACE_FRONT)->GetValue());
    ASSERT_EQ(dialogs.shown.size(), 1u);

    // A picture that loads: the cutout's front and back both show it.
    wxImage picture(8, 8);
    picture.SetRGB(wxRect(0, 0, 8, 8), 200, 40, 40);
    const wxString path = wxFileName::CreateTempFileName("propface") + ".png";
    ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
    dialogs.openPaths.push_back(path);
    Press(Pane()->GetFaceLoad(FACE_FRONT));
    EXPECT_TRUE(prop.GetFace(FACE_FRONT).enabled);
    EXPECT_TRUE(prop.GetFace(FACE_BACK).enabled);
    EXPECT_TRUE(Pane()->GetFaceCheck(FACE_FRONT)->GetValue());
    EXPECT_EQ(Pane()->GetFaceFile(FACE_FRONT)->GetLabel(), wxFileName(path).GetFullName());
    wxRemoveFile(path);

    // The disk fails under the save: the user is told, and the old file stays whole.
    const wxString target = wxFileName::CreateTempFileName("propsave") + ".prp";
    crv::misc::SafeSave::Faults faults;
    faults.failWriteAfter = 5;
    crv::misc::SafeSave::SetFaultsForTesting(faults);
    dialogs.savePaths.push_back(target);
    Press(wxWindow::FindWindowById(ToolPrPanel::ID_SAVE, Pane()));
    crv::misc::SafeSave::SetFaultsForTesting({});
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(dialogs.shown[1].StartsWith("Corvanta Error: The prop could not be saved")) << dialogs.shown[1];
    wxRemoveFile(target);
}

} // namespace

namespace {

TEST_F(PropsToolTest, InCombinedEditTheArrowsStepThroughThePartsAndDuplicateCopiesThePartAlone)
{
    auto parts = std::make_unique<PropMulti>();
    for (int i = 0; i < 3; ++i)
        parts->AddProp(Box(0.1f * static_cast<float>(i + 1), 0.1f, 0.1f), 0.0f, VECTOR3(static_cast<float>(i), 0, 0));
    AddProp(0.0f, 0.0f, 0.0f, std::move(parts), true);
    OpenTool();
    // Outside combined-edit mode a combined prop offers only the standing switch.
    EXPECT_FALSE(Pane()->GetTypeChoice()->IsEnabled());
    EXPECT_TRUE(Pane()->GetStandingCheck()->GetCheckBox()->IsEnabled());
    Press(Pane()->GetMultiModeButton());
    ASSERT_TRUE(Pane()->IsCombinedEditMode());
    EXPECT_EQ(Pane()->GetMultiModeButton()->GetLabel(), "Exit Combined Edit");
    EXPECT_TRUE(Pane()->GetTypeChoice()->IsEnabled());

    const int steps[] = { 1, 2, 0 };
    for (int expected : steps) {
        Press(Pane()->GetNextButton());
        EXPECT_EQ(Pane()->GetChildIndex(), expected);
    }
    Press(Pane()->GetPreviousButton());
    EXPECT_EQ(Pane()->GetChildIndex(), 2);
    EXPECT_NEAR(Pane()->GetSpin(ToolPrPanel::ID_SPIN_WIDTH)->GetValue(), 6.0f, kTolerance);

    auto& list = PerformerListSingleton::GetInstance();
    const int count = list.GetPerformerCount();
    Press(wxWindow::FindWindowById(ToolPrPanel::ID_DUPLICATE, Pane()));
    ASSERT_EQ(list.GetPerformerCount(), count + 1);
    PropBase* copy = PropOf(list.GetPerformerList().back());
    ASSERT_TRUE(copy && !copy->IsMulti());
    EXPECT_NEAR(static_cast<Prop*>(copy)->GetSize().x, 0.3f, kTolerance);

    Press(Pane()->GetMultiModeButton());
    EXPECT_FALSE(Pane()->IsCombinedEditMode());
    EXPECT_FALSE(Props()->TakesFieldClicks());
    EXPECT_EQ(Pane()->GetMultiModeButton()->GetLabel(), "Edit Combined");
    EXPECT_TRUE(list.AreSelectionWidgetsShown());
}

} // namespace
