// Performers dragged onto forms in the program's own main window: each of the six kinds is made with its tool,
// performers selected by a rubber band are dragged in performer mode onto one of its dots, the form lights up
// with the dots it will give them, and the release puts them there in one undo step. The form tools' orderings
// and edits then carry them along.

#include "FormToolFixture.h"
#include "forms/FormLine.h"
#include "model/Performer.h"
#include "tools/forms/ToolFClPanel.h"

#include <algorithm>
#include <functional>

using formtooltest::FormToolFixture;

namespace {

constexpr int kFormMode = 1102;

class FormDropTest : public FormToolFixture {
public:
    // Presses on a dragged shape's ends and finishes a clicked one: the form its tool made.
    std::shared_ptr<Form> Dragged(int tool, VECTOR3 from, VECTOR3 to)
    {
        Command(tool);
        PressDragRelease(ToWindow(from), ToWindow(to));
        return FormCount() > 0 ? FormAt(FormCount() - 1) : nullptr;
    }
    std::shared_ptr<Form> Clicked(int tool, std::initializer_list<VECTOR3> points)
    {
        Command(tool);
        for (const VECTOR3& p : points)
            ClickAt(p);
        Click(ToolFormPanel::ID_CREATE_NEW_FORM);
        return FormCount() > 0 ? FormAt(FormCount() - 1) : nullptr;
    }

protected:
    static std::shared_ptr<Performer> P(const std::string& name)
    {
        return PerformerListSingleton::GetInstance().FindPerformer(name);
    }
    // Every performer on a dot of the form stands on it and knows the form.
    static void ExpectOnTheirDots(Form& form)
    {
        for (int i = 0; i < form.GetDotCount(); ++i) {
            const std::string name = form.GetDot(i)->GetPerformerName();
            if (name.empty())
                continue;
            SCOPED_TRACE("performer " + name);
            const VECTOR3 at = P(name)->GetCurrentPosition();
            EXPECT_NEAR(at.x, form.GetDotPosition(i).x, 1e-4);
            EXPECT_NEAR(at.y, form.GetDotPosition(i).y, 1e-4);
            EXPECT_EQ(P(name)->GetFormName(1, 0), form.GetName());
        }
    }
};

struct Kind {
    const char* name;
    int toolId;
    std::function<std::shared_ptr<Form>(FormDropTest&)> make;
};

// Each kind spread over the field above the performers (who stand at y = -3).
const Kind kKinds[] = {
    { "line", 811,
        [](FormDropTest& t) {
            return t.Dragged(811, { -3.0f, 2.0f, 0.0f }, { 3.0f, 2.0f, 0.0f });
        } },
    { "arc", 814,
        [](FormDropTest& t) {
            return t.Dragged(814, { -3.0f, 1.0f, 0.0f }, { 3.0f, 1.0f, 0.0f });
        } },
    { "circle", 812,
        [](FormDropTest& t) {
            return t.Dragged(812, { 0.0f, 2.0f, 0.0f }, { 2.5f, 2.0f, 0.0f });
        } },
    { "block", 813,
        [](FormDropTest& t) {
            return t.Dragged(813, { -2.0f, 0.5f, 0.0f }, { 2.0f, 3.0f, 0.0f });
        } },
    { "multi-curve", 810,
        [](FormDropTest& t) {
            return t.Clicked(810, { { -3.0f, 1.0f, 0.0f }, { 0.0f, 3.0f, 0.0f }, { 3.0f, 1.0f, 0.0f } });
        } },
    { "clone", 815,
        [](FormDropTest& t) {
            return t.Clicked(815, { { -2.1f, 1.4f, 0.0f }, { -1.2f, 1.6f, 0.0f }, { -1.1f, 2.7f, 0.0f } });
        } },
};

class DropOnEachKind : public FormDropTest, public ::testing::WithParamInterface<Kind> { };

} // namespace

TEST_P(DropOnEachKind, DraggedPerformersLightTheFormUpAndTheReleasePutsThemOnItsDots)
{
    const Kind& kind = GetParam();
    std::shared_ptr<Form> form = kind.make(*this);
    ASSERT_TRUE(form);
    ASSERT_GE(form->GetDotCount(), 3);
    ASSERT_EQ(form->GetNumberOfPerformers(), 0);

    SelectInRect(VECTOR3(-3.4f, -2.6f, 0.0f), VECTOR3(-0.6f, -3.4f, 0.0f));
    ASSERT_EQ(PerformerListSingleton::GetInstance().GetSelectionCount(), 3);
    const int undos = UndoCount();
    const std::string before = DrillState();

    // On the way the form stays dark; over its dot it lights up with three dots picked around it.
    const int target = form->GetDotCount() / 2;
    const wxPoint from = ToWindow(P("1")->GetCurrentPosition());
    const wxPoint onDot = ToWindow(form->GetDotPosition(target));
    Press(from);
    DragTo(wxPoint(from.x + 3, from.y - 3));
    EXPECT_FALSE(form->HasDotRange());
    DragTo(onDot);
    ASSERT_TRUE(form->HasDotRange());
    EXPECT_EQ(form->GetPickedLast() - form->GetPickedFirst() + 1, 3) << form->GetPickedFirst();
    const bool pickedAroundTarget = form->GetPickedFirst() <= target && target <= form->GetPickedLast();
    EXPECT_TRUE(pickedAroundTarget || kind.toolId == 812) << "the circle's range may run over its first dot";
    Screenshot(std::string("drop_") + kind.name);
    Release(onDot);

    EXPECT_EQ(form->GetNumberOfPerformers(), 3);
    EXPECT_FALSE(form->HasDotRange());
    ExpectOnTheirDots(*form);
    for (const char* name : { "1", "2", "3" })
        EXPECT_GE(form->GetDotIndexOfPerformer(name), 0) << name;
    // More than one performer: the form is selected with its tool opened on it.
    EXPECT_TRUE(form->IsSelected());
    EXPECT_TRUE(ToolSingleton::Instance()->IsCurrentTool(kind.toolId));
    ASSERT_NE(Tool(), nullptr);
    EXPECT_EQ(Tool()->GetForm(), form);
    EXPECT_EQ(UndoCount(), undos + 1) << "the drag and the drop are one step";
    ExpectLastStepUndoneExactly(before);
}

INSTANTIATE_TEST_SUITE_P(FormDrop, DropOnEachKind, ::testing::ValuesIn(kKinds), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST_F(FormDropTest, OnePerformerTakesTheDotUnderItAndDraggedOnPastTheFormItIsLetGo)
{
    std::shared_ptr<Form> line = kKinds[0].make(*this);
    ASSERT_TRUE(line);
    const int dots = line->GetDotCount();
    Command(kPerformerToolMode);
    line->SetInactiveState();

    // Dropped one pace beside a dot, it still takes that dot; the form is not opened for one performer.
    const VECTOR3 beside(line->GetDotPosition(2).x, line->GetDotPosition(2).y + 0.6f * 0.1875f, 0.0f);
    DragPerformerTo("4", beside);
    EXPECT_EQ(line->GetDotIndexOfPerformer("4"), 2);
    ExpectOnTheirDots(*line);
    EXPECT_EQ(line->GetDotCount(), dots);
    EXPECT_EQ(ToolSingleton::Instance()->GetToolMode(), kPerformerToolMode);

    // Over the line and on, two paces past it: the line goes dark again and the performer leaves it.
    const wxPoint from = ToWindow(P("4")->GetCurrentPosition());
    const wxPoint past = ToWindow(VECTOR3(beside.x, beside.y + 2.0f * 0.1875f, 0.0f));
    Press(from);
    DragTo(ToWindow(line->GetDotPosition(3)));
    EXPECT_TRUE(line->HasDotRange());
    DragTo(past);
    EXPECT_FALSE(line->HasDotRange());
    Release(past);
    EXPECT_EQ(line->GetNumberOfPerformers(), 0);
    EXPECT_TRUE(P("4")->GetFormName(1, 0).empty());
    EXPECT_GT(P("4")->GetCurrentPosition().y, line->GetDotPosition(0).y + 0.1875f);
}

TEST_F(FormDropTest, ClickingAHoveredFormInFormModeLeavesTheSelectedPerformersWhereTheyAre)
{
    std::shared_ptr<Form> line = kKinds[0].make(*this);
    ASSERT_TRUE(line);
    SelectInRect(VECTOR3(-3.4f, -2.6f, 0.0f), VECTOR3(-0.6f, -3.4f, 0.0f));
    ASSERT_EQ(PerformerListSingleton::GetInstance().GetSelectionCount(), 3);
    Command(kFormMode);
    const std::string before = DrillState();
    const wxPoint on = ToWindow(line->GetDotPosition(1));
    Hover(on);
    Press(on);
    Release(on);
    EXPECT_EQ(line->GetNumberOfPerformers(), 0);
    EXPECT_TRUE(SameDrill(DrillState(), before));
}

TEST_F(FormDropTest, OrderingsAndEditsOfTheFormCarryItsPerformers)
{
    std::shared_ptr<Form> line = kKinds[0].make(*this);
    ASSERT_TRUE(line);
    DropPerformersOnDot(*line, 2, 4);
    ASSERT_EQ(line->GetNumberOfPerformers(), 4);
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(811));
    const auto order = [&] { return line->GetPerformerNames(); };

    const auto dropped = order();
    Click(ToolFormPanel::ID_REVERSE_ALL);
    ExpectOnTheirDots(*line);
    EXPECT_NE(order(), dropped);
    Click(ToolFormPanel::ID_REVERSE_ALL);
    EXPECT_EQ(order(), dropped);

    Click(ToolFormPanel::ID_REVERSE_LAST);
    ExpectOnTheirDots(*line);
    std::vector<std::string> reversed = dropped;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(order(), reversed) << "the four stand on the dots they were given, in reverse";

    Slide(2);
    ExpectOnTheirDots(*line);
    Type(ToolFormPanel::ID_NUMBER_OF_DOTS, "12");
    ExpectOnTheirDots(*line);
    Click(3003);
    ExpectOnTheirDots(*line);
    Click(ToolFormPanel::ID_EXPAND_TO_FIT);
    EXPECT_EQ(line->GetDotCount(), 4);
    ExpectOnTheirDots(*line);
}

TEST_F(FormDropTest, ExpandToFitKeepsTheDotsOfAFormWithoutPerformers)
{
    for (int k : { 0, 1, 2 }) {
        SCOPED_TRACE(kKinds[k].name);
        std::shared_ptr<Form> form = kKinds[k].make(*this);
        ASSERT_TRUE(form);
        const int dots = form->GetDotCount();
        ASSERT_GT(dots, 2);
        const VECTOR3 second = form->GetDotPosition(1);
        const std::string before = DrillState();
        const int undos = UndoCount();
        Click(ToolFormPanel::ID_EXPAND_TO_FIT);
        EXPECT_EQ(form->GetDotCount(), dots);
        EXPECT_NEAR(form->GetDotPosition(1).x, second.x, 1e-5);
        EXPECT_EQ(UndoCount(), undos);
        EXPECT_TRUE(SameDrill(DrillState(), before));
    }
}
