// The clone form tool in the program's own main window: its command opens it, clicks in the field view set the
// control points of a new clone, its panel edits the copies, and every change is undone as one step. Also the
// "Expand to Fit" of the arc and circle panels, undone as one step.

#include "FormToolFixture.h"
#include "forms/FormArc.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "model/Performer.h"
#include "tools/forms/ToolFAPanel.h"
#include "tools/forms/ToolFClPanel.h"
#include "tools/forms/ToolFormClone.h"
#include "widgets/myPropertiesButton.h"

#include <wx/choice.h>

using formtooltest::FormToolFixture;

namespace {

constexpr int kCloneTool = 815;
constexpr int kPerformerMode = 1101;
constexpr int kFinish = ToolFormPanel::ID_CREATE_NEW_FORM;

class CloneToolTest : public FormToolFixture {
protected:
    ToolFormClone* CloneTool() const { return dynamic_cast<ToolFormClone*>(Tool()); }
    ToolFClPanel* ClonePanel() const { return dynamic_cast<ToolFClPanel*>(Panel()); }
    std::shared_ptr<FormClone> CloneAt(int i) const { return std::dynamic_pointer_cast<FormClone>(FormAt(i)); }
    wxString FinishLabel() const { return Control<myPropertiesButton>(kFinish)->GetLabel(); }
    wxChoice* Choice() const { return Control<wxChoice>(ToolFClPanel::ID_CURRENT_DOT); }

    void Choose(int item)
    {
        Choice()->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, ToolFClPanel::ID_CURRENT_DOT);
        event.SetEventObject(Choice());
        event.SetInt(item);
        Choice()->HandleWindowEvent(event);
    }
    // The command opens the tool, which begins a new clone; an open clone tool is only shown again.
    void OpenNewCloneTool()
    {
        if (ToolSingleton::Instance()->IsCurrentTool(kCloneTool))
            Command(crv::code::FORM_LINE_TOOL);
        Command(kCloneTool);
    }
    // Opens the tool, clicks the points and finishes: the clone made.
    std::shared_ptr<FormClone> MakeClone(std::initializer_list<VECTOR3> points)
    {
        OpenNewCloneTool();
        const int before = FormCount();
        for (const VECTOR3& p : points)
            ClickAt(p);
        Click(kFinish);
        EXPECT_EQ(FormCount(), before + 1);
        return FormCount() > before ? CloneAt(FormCount() - 1) : nullptr;
    }
    static float Pace(int axis) { return Gui::GetInstance()->GetMinorGridSpacing(axis) / 10.0f; }
};

} // namespace

TEST_F(CloneToolTest, ClicksSetThePointsOfOneCloneAndFinishingGivesItsDots)
{
    // The menu item and its tool bar button are offered.
    wxUpdateUIEvent offered(kCloneTool);
    frame->ProcessWindowEvent(offered);
    EXPECT_TRUE(offered.GetSetEnabled() && offered.GetEnabled());
    Command(kCloneTool);
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(kCloneTool));
    ASSERT_NE(CloneTool(), nullptr);
    EXPECT_EQ(ToolSingleton::Instance()->GetToolMode(), 1102);
    EXPECT_TRUE(CloneTool()->IsCreating());
    EXPECT_TRUE(ToolSingleton::Instance()->IsToolBusy());
    EXPECT_TRUE(ToolSingleton::Instance()->ToolTakesFieldClicks());
    EXPECT_EQ(FinishLabel(), "Finish Setting Points");
    EXPECT_EQ(FormCount(), 0) << "the new clone joins the drill with its first point";

    const VECTOR3 points[3] = { { -2.1f, 1.4f, 0.0f }, { -1.2f, 1.6f, 0.0f }, { -1.1f, 2.7f, 0.0f } };
    for (int i = 0; i < 3; ++i) {
        ClickAt(points[i]);
        ASSERT_EQ(FormCount(), 1);
        EXPECT_EQ(UndoCount(), 1) << "only the first point records a step";
    }
    std::shared_ptr<FormClone> clone = CloneAt(0);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetName(), "Form 1 Set 1 Subset 0");
    ASSERT_EQ(clone->GetBezier()->GetNumberOfNodes(), 3);
    for (int i = 0; i < 3; ++i) {
        const VECTOR3 snapped = Snapped(ToWindow(points[i]));
        EXPECT_NEAR(clone->GetBezier()->GetNodePosition(i)->x, snapped.x, 1e-4);
        EXPECT_NEAR(clone->GetBezier()->GetNodePosition(i)->y, snapped.y, 1e-4);
    }
    EXPECT_EQ(Choice()->GetCount(), 3u);

    Click(kFinish);
    EXPECT_FALSE(CloneTool()->IsCreating());
    EXPECT_FALSE(ToolSingleton::Instance()->IsToolBusy());
    EXPECT_EQ(FinishLabel(), "Create New Form");
    EXPECT_EQ(clone->GetNumberOfDots(), 3);
    EXPECT_EQ(ClonePanel()->GetDotsText(), "Number of Dots: 3");
    EXPECT_EQ(IntShown(ToolFClPanel::ID_NUMBER_OF_CLONES), 1);
    EXPECT_EQ(IntShown(ToolFClPanel::ID_OFFSET_X), 8);
    EXPECT_EQ(IntShown(ToolFClPanel::ID_OFFSET_Y), 0);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());

    // Three clones: the points, then the same moved 8 and 16 paces along x.
    Type(ToolFClPanel::ID_NUMBER_OF_CLONES, "3");
    ASSERT_EQ(clone->GetNumberOfDots(), 9);
    EXPECT_EQ(ClonePanel()->GetDotsText(), "Number of Dots: 9");
    for (int copy = 0; copy < 3; ++copy)
        for (int p = 0; p < 3; ++p) {
            const VECTOR3 node = *clone->GetBezier()->GetNodePosition(p);
            EXPECT_NEAR(clone->GetDotPosition(copy * 3 + p).x, node.x + 8 * copy * Pace(0), 1e-4);
            EXPECT_NEAR(clone->GetDotPosition(copy * 3 + p).y, node.y, 1e-4);
        }
    EXPECT_EQ(Control<wxSkinSlider>(ToolFormPanel::ID_SLIDE_ORDER)->GetMax(), 9);

    // The selected performers dragged onto the clone stand on its dots.
    auto& performers = PerformerListSingleton::GetInstance();
    DropPerformersOnDot(*clone, 3, 3);
    ASSERT_EQ(clone->GetNumberOfPerformers(), 3);
    for (int i = 0; i < clone->GetDotCount(); ++i)
        if (const std::string name = clone->GetDot(i)->GetPerformerName(); !name.empty())
            EXPECT_NEAR(performers.FindPerformer(name)->GetCurrentPosition().x, clone->GetDotPosition(i).x, 1e-4);
    ASSERT_EQ(Tool()->GetForm(), clone);
    Screenshot("panel_clone");

    // A press once the points are set picks (here nothing, which lets the form go): it adds no point.
    const int undos = UndoCount();
    ClickAt(VECTOR3(-12.0f, 5.0f, 0.0f));
    EXPECT_EQ(FormCount(), 1);
    EXPECT_EQ(clone->GetBezier()->GetNumberOfNodes(), 3);
    EXPECT_EQ(UndoCount(), undos);
    EXPECT_EQ(Tool()->GetForm(), nullptr);
    EXPECT_FALSE(Panel()->GetControl(ToolFormPanel::ID_DELETE_FORM)->IsEnabled());
    EXPECT_TRUE(Panel()->GetControl(kFinish)->IsEnabled());
}

TEST_F(CloneToolTest, UndoingTheCreationTakesTheWholeFormAndRedoBringsItBackWhole)
{
    const std::string before = DrillState();
    std::shared_ptr<FormClone> clone = MakeClone({ { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } });
    ASSERT_TRUE(clone);
    EXPECT_EQ(UndoCount(), 1);
    ExpectStepsUndoneExactly(1, before);
    EXPECT_EQ(FormCount(), 0);
    EXPECT_TRUE(UndoSingleton::GetInstance().IsSaved());
}

TEST_F(CloneToolTest, EachValueChangeIsOneUndoStepRestoringTheDrillExactly)
{
    std::shared_ptr<FormClone> clone = MakeClone({ { -1, 0, 0 }, { 0, 0, 0 }, { 0, 1, 0 } });
    ASSERT_TRUE(clone);
    const std::string start = DrillState();
    const int created = UndoCount();
    struct Edit {
        int id;
        const char* text;
    };
    const Edit edits[] = {
        { ToolFClPanel::ID_NUMBER_OF_CLONES, "4" },
        { ToolFClPanel::ID_OFFSET_X, "-3" },
        { ToolFClPanel::ID_OFFSET_Y, "5" },
        { ToolFClPanel::ID_ROTATION, "30" },
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.id);
        UndoSingleton::GetInstance().SetSaved(true);
        const std::string before = DrillState();
        const int undos = UndoCount();
        Type(edit.id, edit.text);
        EXPECT_EQ(UndoCount(), undos + 1);
        EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
        ExpectStepsUndoneExactly(1, before);
        UndoSingleton::GetInstance().Redo();
    }
    EXPECT_EQ(clone->GetNumberOfClones(), 4);
    EXPECT_EQ(clone->GetOffset(0), -3);
    EXPECT_EQ(clone->GetOffset(1), 5);
    EXPECT_FLOAT_EQ(clone->GetRotation(), 30.0f);
    EXPECT_EQ(clone->GetNumberOfDots(), 12);

    // Reversing is recorded too; then all the edits at once.
    Click(ToolFormPanel::ID_REVERSE_ALL);
    EXPECT_EQ(UndoCount(), created + 5);
    ExpectStepsUndoneExactly(5, start);
}

TEST_F(CloneToolTest, AClonesTurnedCopyIsTheFirstTurnedAboutItsCentre)
{
    std::shared_ptr<FormClone> clone = MakeClone({ { 1, 0, 0 }, { 2, 0, 0 }, { 2, 1, 0 } });
    ASSERT_TRUE(clone);
    Type(ToolFClPanel::ID_NUMBER_OF_CLONES, "2");
    Type(ToolFClPanel::ID_OFFSET_X, "0");
    Type(ToolFClPanel::ID_ROTATION, "90");
    ASSERT_EQ(clone->GetNumberOfDots(), 6);
    const VECTOR2 c = clone->GetPivot();
    for (int p = 0; p < 3; ++p) {
        const VECTOR3 first = clone->GetDotPosition(p);
        EXPECT_NEAR(clone->GetDotPosition(3 + p).x, c.x - (first.y - c.y), 1e-4);
        EXPECT_NEAR(clone->GetDotPosition(3 + p).y, c.y + (first.x - c.x), 1e-4);
    }
}

TEST_F(CloneToolTest, AnUnfinishedCloneLeavesWithItsUndoStep)
{
    const std::string before = DrillState();
    // Leaving form mode, opening another tool, "Delete Form".
    for (const int way : { 0, 1, 2 }) {
        SCOPED_TRACE(way);
        OpenNewCloneTool();
        ClickAt(VECTOR3(0.0f, 1.0f, 0.0f));
        ClickAt(VECTOR3(1.0f, 1.0f, 0.0f));
        // A value changed while the points are set belongs to the creation: no step of its own.
        Type(ToolFClPanel::ID_NUMBER_OF_CLONES, "2");
        ASSERT_EQ(FormCount(), 1);
        EXPECT_EQ(UndoCount(), 1);
        if (way == 0)
            Command(kPerformerMode);
        else if (way == 1)
            Command(crv::code::FORM_LINE_TOOL);
        else
            Click(ToolFormPanel::ID_DELETE_FORM);
        EXPECT_FALSE(ToolSingleton::Instance()->IsToolBusy());
        EXPECT_EQ(FormCount(), 0);
        EXPECT_EQ(UndoCount(), 0) << "no step is left that would act on the form that went";
        EXPECT_TRUE(UndoSingleton::GetInstance().IsSaved());
        EXPECT_TRUE(SameDrill(DrillState(), before));
        Command(kPerformerMode);
    }

    // Finishing before any click drops the new form without touching the drill.
    OpenNewCloneTool();
    Click(kFinish);
    EXPECT_EQ(FinishLabel(), "Create New Form");
    EXPECT_EQ(Tool()->GetForm(), nullptr);
    EXPECT_EQ(FormCount(), 0);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(UndoSingleton::GetInstance().IsSaved());
    // The button then starts a new form.
    Click(kFinish);
    EXPECT_TRUE(CloneTool()->IsCreating());
    EXPECT_EQ(FinishLabel(), "Finish Setting Points");

    // An undo while the points are set takes the new clone back and lets the tool go of it; the button begins
    // another.
    ClickAt(VECTOR3(0.0f, 1.0f, 0.0f));
    const std::string onePoint = DrillState();
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(FormCount(), 0);
    EXPECT_EQ(Tool()->GetForm(), nullptr);
    EXPECT_FALSE(ToolSingleton::Instance()->IsToolBusy());
    EXPECT_TRUE(SameDrill(DrillState(), before));
    UndoSingleton::GetInstance().Redo();
    ASSERT_EQ(FormCount(), 1);
    EXPECT_EQ(CloneAt(0)->GetBezier()->GetNumberOfNodes(), 1);
    EXPECT_TRUE(SameDrill(DrillState(), onePoint));
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(FormCount(), 0);
    ClickAt(VECTOR3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(FormCount(), 0);
    Click(kFinish);
    ClickAt(VECTOR3(2.0f, 1.0f, 0.0f));
    ClickAt(VECTOR3(3.0f, 1.0f, 0.0f));
    Click(kFinish);
    ASSERT_EQ(FormCount(), 1);
    EXPECT_EQ(Tool()->GetForm(), FormAt(0));
    EXPECT_EQ(CloneAt(0)->GetNumberOfDots(), 2);
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(CloneToolTest, DeleteDotAndAddNewDotsEditTheSameForm)
{
    std::shared_ptr<FormClone> clone = MakeClone({ { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 } });
    ASSERT_TRUE(clone);
    const int created = UndoCount();

    // "Delete Dot" on the last item takes that point; the choice then shows one item fewer and selects "1".
    const std::string threePoints = DrillState();
    Choose(2);
    Click(ToolFClPanel::ID_DELETE_DOT);
    EXPECT_EQ(clone->GetBezier()->GetNumberOfNodes(), 2);
    EXPECT_EQ(clone->GetNumberOfDots(), 2);
    EXPECT_EQ(Choice()->GetCount(), 2u);
    EXPECT_EQ(Choice()->GetSelection(), 0);
    EXPECT_EQ(UndoCount(), created + 1);
    // Two points stay: a further delete changes nothing and records nothing.
    Click(ToolFClPanel::ID_DELETE_DOT);
    EXPECT_EQ(clone->GetBezier()->GetNumberOfNodes(), 2);
    EXPECT_EQ(UndoCount(), created + 1);
    ExpectStepsUndoneExactly(1, threePoints);
    UndoSingleton::GetInstance().Redo();

    // "Add New Dots": the next clicks append points to the same form, all of them one step, and no new form.
    const std::string twoPoints = DrillState();
    Click(ToolFClPanel::ID_ADD_NEW_DOTS);
    EXPECT_TRUE(CloneTool()->IsCreating());
    EXPECT_EQ(FinishLabel(), "Finish Setting Points");
    ClickAt(VECTOR3(3.0f, 1.0f, 0.0f));
    ClickAt(VECTOR3(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(FormCount(), 1);
    EXPECT_EQ(clone->GetBezier()->GetNumberOfNodes(), 4);
    EXPECT_EQ(UndoCount(), created + 2);
    Click(kFinish);
    EXPECT_EQ(clone->GetNumberOfDots(), 4);
    EXPECT_EQ(UndoCount(), created + 2);
    ExpectStepsUndoneExactly(1, twoPoints);
    UndoSingleton::GetInstance().Redo();

    // Leaving form mode while points are added to a finished clone keeps the clone.
    Click(ToolFClPanel::ID_ADD_NEW_DOTS);
    ClickAt(VECTOR3(5.0f, 1.0f, 0.0f));
    Command(kPerformerMode);
    EXPECT_EQ(FormCount(), 1);
    EXPECT_EQ(clone->GetBezier()->GetNumberOfNodes(), 5);
    EXPECT_EQ(UndoCount(), created + 3);
}

TEST_F(CloneToolTest, ClickingAnExistingCloneOpensTheToolWithItsValues)
{
    std::shared_ptr<FormClone> clone = MakeClone({ { -3, 2, 0 }, { -2, 2, 0 } });
    ASSERT_TRUE(clone);
    Type(ToolFClPanel::ID_NUMBER_OF_CLONES, "2");
    Type(ToolFClPanel::ID_OFFSET_Y, "-4");
    Command(kPerformerMode);
    clone->SetInactiveState();

    Command(crv::code::MODE_FORM);
    frame->RefreshViews();
    ClickAt(VECTOR3(-2.5f, 2.0f, 0.0f));
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(kCloneTool));
    EXPECT_EQ(Tool()->GetForm(), clone);
    EXPECT_FALSE(CloneTool()->IsCreating());
    EXPECT_TRUE(clone->IsSelected());
    EXPECT_EQ(IntShown(ToolFClPanel::ID_NUMBER_OF_CLONES), 2);
    EXPECT_EQ(IntShown(ToolFClPanel::ID_OFFSET_Y), -4);
    EXPECT_EQ(ClonePanel()->GetDotsText(), "Number of Dots: 4");
    EXPECT_TRUE(Panel()->GetControl(ToolFormPanel::ID_DELETE_FORM)->IsEnabled());
    EXPECT_EQ(FormCount(), 1) << "the new form the opened tool began is not left behind";
}

TEST_F(CloneToolTest, BadValuesNeverBreakTheForm)
{
    std::shared_ptr<FormClone> clone = MakeClone({ { 0, 0, 0 }, { 1, 0, 0 } });
    ASSERT_TRUE(clone);
    const std::string before = DrillState();
    const int undos = UndoCount();
    for (const char* text : { "nan", "-nan", "abc", "" }) {
        Type(ToolFClPanel::ID_ROTATION, text);
        Type(ToolFClPanel::ID_NUMBER_OF_CLONES, text);
        Type(ToolFClPanel::ID_OFFSET_X, text);
    }
    EXPECT_TRUE(SameDrill(DrillState(), before));
    EXPECT_EQ(UndoCount(), undos);
    EXPECT_FLOAT_EQ(FloatShown(ToolFClPanel::ID_ROTATION), 0.0f);

    // Out of range values are brought into range.
    Type(ToolFClPanel::ID_NUMBER_OF_CLONES, "0");
    EXPECT_EQ(clone->GetNumberOfClones(), 1);
    Type(ToolFClPanel::ID_NUMBER_OF_CLONES, "99999999");
    EXPECT_EQ(clone->GetNumberOfClones(), 100);
    EXPECT_EQ(clone->GetNumberOfDots(), 200);
    Type(ToolFClPanel::ID_OFFSET_X, "-5000");
    EXPECT_EQ(clone->GetOffset(0), -100);
    Type(ToolFClPanel::ID_ROTATION, "1e30");
    EXPECT_FLOAT_EQ(clone->GetRotation(), 360.0f);
    for (int i = 0; i < clone->GetDotCount(); ++i)
        ASSERT_TRUE(std::isfinite(clone->GetDotPosition(i).x));

    // Values set before the first point touch nothing in the drill.
    Command(kPerformerMode);
    const std::string idle = DrillState();
    const int steps = UndoCount();
    OpenNewCloneTool();
    Type(ToolFClPanel::ID_NUMBER_OF_CLONES, "3");
    Type(ToolFClPanel::ID_ROTATION, "45");
    Click(ToolFormPanel::ID_REVERSE_ALL);
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_TRUE(SameDrill(DrillState(), idle));
    ClickAt(VECTOR3(3.0f, 3.0f, 0.0f));
    ClickAt(VECTOR3(4.0f, 3.0f, 0.0f));
    Click(kFinish);
    ASSERT_EQ(FormCount(), 2);
    EXPECT_EQ(CloneAt(1)->GetNumberOfDots(), 6);
}

// The arc and circle panels' "Expand to Fit" is one step that undo, redo and undo take back and put back exactly.
TEST_F(CloneToolTest, ExpandToFitOfArcAndCircleIsOneUndoStep)
{
    for (int toolId : { 814, 812 }) {
        SCOPED_TRACE(toolId);
        Command(toolId);
        PressDragRelease(ToWindow(VECTOR3(-2.0f, 2.0f, 0.0f)), ToWindow(VECTOR3(1.0f, 2.0f, 0.0f)));
        std::shared_ptr<Form> form = FormAt(FormCount() - 1);
        ASSERT_EQ(form->GetType(), toolId == 814 ? FORM_ARC : FORM_CIRCLE);
        ASSERT_GT(form->GetNumberOfDots(), 3);
        form->PutPerformerOnDot("1", 0);
        form->PutPerformerOnDot("2", 2);
        form->MoveAllPerformers();
        UndoSingleton::GetInstance().SetSaved(true);
        const std::string before = DrillState();
        const int undos = UndoCount();
        Click(ToolFormPanel::ID_EXPAND_TO_FIT);
        EXPECT_EQ(form->GetNumberOfDots(), 2);
        EXPECT_EQ(UndoCount(), undos + 1);
        EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
        ExpectStepsUndoneExactly(1, before);
        EXPECT_TRUE(UndoSingleton::GetInstance().IsSaved());
        if (toolId == 814) {
            // The arc's conversion handler answers the button that carries its id.
            auto* convert = Control<myPropertiesButton>(ToolFAPanel::ID_CONVERT_FORM);
            ASSERT_NE(convert, nullptr);
            EXPECT_EQ(convert->GetLabel(), "Convert to Line");
        }
        Command(kPerformerMode);
    }
}
