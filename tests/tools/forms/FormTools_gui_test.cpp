// The line, arc and circle form tools in the program's own main window: the Forms commands open them, presses and
// drags in the field view create their forms, the panels edit them, and every step is undone as one.

#include "FormToolFixture.h"
#include "forms/FormArc.h"
#include "forms/FormCircle.h"
#include "forms/FormLine.h"
#include "foundation/Codes.h"
#include "model/Performer.h"
#include "platform/skin/wxSkinSlider.h"
#include "tools/forms/ToolFAPanel.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myLockCheck.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"

#include <wx/spinctrl.h>
#include <wx/textctrl.h>

using formtooltest::FormToolFixture;

namespace {

constexpr int kDotsLock = 539;
constexpr int kLengthLock = 540;
constexpr int kIntervalLock = 541;

struct Kind {
    const char* name;
    int toolId;
    int formType;
    // The control point a press sets and the one the drag that follows moves.
    int pressed;
    int dragged;
};

// A press and drag that makes a form is one step for the designer, whatever picks follow the press.
constexpr int kCreationUndos = 1;

const Kind kKinds[] = {
    { "line", 811, FORM_LINE, 0, 1 },
    { "circle", 812, FORM_CIRCLE, FormCircle::CENTER, FormCircle::RADIUS },
    { "arc", 814, FORM_ARC, FormArc::START, FormArc::END },
};

VECTOR2 PointOf(Form& form, int index)
{
    if (auto* line = dynamic_cast<FormLine*>(&form))
        return line->GetPoint(index);
    if (auto* circle = dynamic_cast<FormCircle*>(&form))
        return circle->GetPoint(index);
    return dynamic_cast<FormArc&>(form).GetPoint(index);
}

void ExpectAt(const VECTOR2& p, const VECTOR3& q)
{
    EXPECT_NEAR(p.x, q.x, 1e-4);
    EXPECT_NEAR(p.y, q.y, 1e-4);
}

class FormToolsTest : public FormToolFixture {
protected:
    // Opens the kind's tool by its command and drags a form out from one field point to another.
    std::shared_ptr<Form> Create(const Kind& kind, VECTOR3 from, VECTOR3 to)
    {
        Command(kind.toolId);
        const int before = FormCount();
        PressDragRelease(ToWindow(from), ToWindow(to));
        EXPECT_EQ(FormCount(), before + 1);
        return FormCount() > before ? FormAt(FormCount() - 1) : nullptr;
    }
    static std::string PerformerOnDot(Form& form, int i) { return form.GetDot(i)->GetPerformerName(); }
};

class EachKind : public FormToolsTest, public ::testing::WithParamInterface<Kind> { };

} // namespace

TEST_P(EachKind, CommandOpensTheToolAndAPressDragReleaseMakesOneFormAtTheSnappedPoint)
{
    const Kind& kind = GetParam();
    Command(kind.toolId);
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(kind.toolId));
    EXPECT_EQ(ToolSingleton::Instance()->GetToolMode(), 1102);
    ASSERT_NE(Tool(), nullptr);
    EXPECT_TRUE(Tool()->IsCreating());
    EXPECT_TRUE(ToolSingleton::Instance()->ToolTakesFieldClicks());

    const wxPoint from = ToWindow(VECTOR3(-1.23f, 0.61f, 0.0f));
    const wxPoint to = ToWindow(VECTOR3(2.41f, 0.58f, 0.0f));
    PressDragRelease(from, to);
    ASSERT_EQ(FormCount(), 1);
    std::shared_ptr<Form> form = FormAt(0);
    EXPECT_EQ(form->GetType(), kind.formType);
    ExpectAt(PointOf(*form, kind.pressed), Snapped(from));
    ExpectAt(PointOf(*form, kind.dragged), Snapped(to));
    EXPECT_EQ(form->GetName(), "Form 1 Set 1 Subset 0");
    EXPECT_TRUE(form->IsSelected());
    EXPECT_EQ(form->GetNumberOfPerformers(), 0);
    EXPECT_EQ(UndoCount(), kCreationUndos);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
    EXPECT_FALSE(Tool()->IsCreating());
    EXPECT_EQ(Tool()->GetForm(), form);
    EXPECT_EQ(IntShown(ToolFormPanel::ID_NUMBER_OF_DOTS), form->GetNumberOfDots());
    EXPECT_TRUE(Panel()->GetControl(ToolFormPanel::ID_DELETE_FORM)->IsEnabled());
    Screenshot(std::string("panel_") + kind.name);

    // A second press is not the tool's: it picks (here nothing, which lets the form go).
    PressDragRelease(ToWindow(VECTOR3(-12.0f, 5.0f, 0.0f)), ToWindow(VECTOR3(-11.5f, 5.5f, 0.0f)));
    EXPECT_EQ(FormCount(), 1);
    EXPECT_EQ(UndoCount(), kCreationUndos);
    EXPECT_EQ(Tool()->GetForm(), nullptr);
    EXPECT_FALSE(Panel()->GetControl(ToolFormPanel::ID_DELETE_FORM)->IsEnabled());
    EXPECT_TRUE(Panel()->GetControl(ToolFormPanel::ID_CREATE_NEW_FORM)->IsEnabled());
}

TEST_P(EachKind, APressWithoutADragLeavesAFormOfNoSizeAtThePoint)
{
    const Kind& kind = GetParam();
    const std::string before = DrillState();
    Command(kind.toolId);
    const wxPoint at = ToWindow(VECTOR3(0.7f, -1.3f, 0.0f));
    Press(at);
    Release(at);
    ASSERT_EQ(FormCount(), 1);
    std::shared_ptr<Form> form = FormAt(0);
    ExpectAt(PointOf(*form, kind.pressed), Snapped(at));
    ExpectAt(PointOf(*form, kind.dragged), Snapped(at));
    if (kind.toolId == 814)
        ExpectAt(PointOf(*form, FormArc::CENTER), Snapped(at));
    EXPECT_EQ(form->GetDotCount(), 1);
    EXPECT_TRUE(form->IsSelected());
    EXPECT_FALSE(Tool()->IsCreating());
    EXPECT_EQ(UndoCount(), kCreationUndos);
    for (int i = 0; i < kCreationUndos; ++i)
        UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(FormCount(), 0);
    EXPECT_TRUE(SameDrill(DrillState(), before));
}

TEST_P(EachKind, OneUndoTakesBackThePressAndDragAndOneRedoPutsTheWholeFormBack)
{
    const Kind& kind = GetParam();
    const std::string before = DrillState();
    const VECTOR3 from(-2.0f, 1.0f, 0.0f), to(1.5f, 2.0f, 0.0f);
    ASSERT_TRUE(Create(kind, from, to));
    const std::string made = DrillState();
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(FormCount(), 0);
    EXPECT_TRUE(SameDrill(DrillState(), before));
    UndoSingleton::GetInstance().Redo();
    ASSERT_EQ(FormCount(), 1);
    ExpectAt(PointOf(*FormAt(0), kind.dragged), Snapped(ToWindow(to)));
    EXPECT_TRUE(SameDrill(DrillState(), made));
}

TEST_P(EachKind, UndoRedoUndoLeavesTheDrillAsBefore)
{
    const Kind& kind = GetParam();
    const std::string before = DrillState();
    std::shared_ptr<Form> form = Create(kind, VECTOR3(-2.0f, 1.0f, 0.0f), VECTOR3(1.0f, 1.0f, 0.0f));
    ASSERT_TRUE(form);
    Type(ToolFormPanel::ID_NUMBER_OF_DOTS, "7");
    Click(kind.toolId == 814 ? 3004 : 3003);
    Type(ToolFormPanel::ID_INTERVAL, "2");
    const int steps = UndoCount();
    EXPECT_EQ(steps, kCreationUndos + 3);
    const std::string after = DrillState();
    ASSERT_FALSE(SameDrill(after, before));

    for (int i = 0; i < steps; ++i)
        UndoSingleton::GetInstance().Undo();
    EXPECT_TRUE(SameDrill(DrillState(), before));
    EXPECT_EQ(FormCount(), 0);
    for (int i = 0; i < steps; ++i)
        UndoSingleton::GetInstance().Redo();
    EXPECT_TRUE(SameDrill(DrillState(), after));
    for (int i = 0; i < steps; ++i)
        UndoSingleton::GetInstance().Undo();
    EXPECT_TRUE(SameDrill(DrillState(), before));
    EXPECT_TRUE(UndoSingleton::GetInstance().IsSaved());
}

TEST_P(EachKind, LeavingFormModeWhileCreatingLeavesNoFormAndNoUndoStep)
{
    const Kind& kind = GetParam();
    const std::string before = DrillState();
    // Waiting for the creating press.
    Command(kind.toolId);
    Command(crv::code::MODE_PERFORMER);
    EXPECT_FALSE(Tool() && Tool()->IsCreating());
    Press(ToWindow(VECTOR3(0.0f, 1.0f, 0.0f)));
    Release(ToWindow(VECTOR3(0.0f, 1.0f, 0.0f)));
    EXPECT_EQ(FormCount(), 0);

    // In the middle of the creating drag.
    Command(kind.toolId);
    Press(ToWindow(VECTOR3(0.0f, 1.0f, 0.0f)));
    DragTo(ToWindow(VECTOR3(1.5f, 1.0f, 0.0f)));
    Command(crv::code::MODE_PERFORMER);
    Release(ToWindow(VECTOR3(1.5f, 1.0f, 0.0f)));
    if (kind.toolId == 814) {
        // The arc is unfinished until its release: it goes, and nothing was recorded.
        EXPECT_EQ(FormCount(), 0);
        EXPECT_EQ(UndoCount(), 0);
        EXPECT_TRUE(SameDrill(DrillState(), before));
    } else {
        // A line or circle is whole from its press on: it stays, with its creation recorded.
        EXPECT_EQ(FormCount(), 1);
        EXPECT_EQ(UndoCount(), kCreationUndos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FormTools, EachKind, ::testing::ValuesIn(kKinds), [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormToolsTest, LinePanelEditsFollowTheLocks)
{
    std::shared_ptr<Form> made = Create(kKinds[0], VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(3.0f, 0.0f, 0.0f));
    auto line = std::dynamic_pointer_cast<FormLine>(made);
    ASSERT_TRUE(line);
    // 3 units at the default 3.0 paces: int(3 / 0.5625 + 1) dots.
    EXPECT_EQ(line->GetNumberOfDots(), 6);
    EXPECT_EQ(IntShown(535), 6);
    EXPECT_FLOAT_EQ(FloatShown(536), 3.0f);
    EXPECT_NEAR(FloatShown(537), 30.0f, 1e-3);
    EXPECT_TRUE(Checked(kIntervalLock));
    EXPECT_FALSE(Checked(kDotsLock));
    EXPECT_FALSE(Checked(kLengthLock));
    EXPECT_EQ(Panel()->GetSlideRange(), 6);
    int undos = UndoCount();

    Toggle(kLengthLock);
    EXPECT_TRUE(Checked(kDotsLock) && Checked(kIntervalLock) && Checked(kLengthLock));
    EXPECT_TRUE(line->IsLengthLocked() && line->IsNumberOfDotsLocked() && line->IsIntervalLocked());
    EXPECT_EQ(UndoCount(), ++undos);
    // Under the length lock the dots and interval boxes change nothing.
    Toggle(kDotsLock);
    Toggle(kIntervalLock);
    EXPECT_TRUE(Checked(kDotsLock) && Checked(kIntervalLock) && Checked(kLengthLock));
    EXPECT_EQ(UndoCount(), undos);
    // With all locks on, a count sizes the line: 5 dots at 3.0 paces, 22.5 feet.
    Type(535, "5");
    EXPECT_NEAR(line->GetLength() * 10.0f, 22.5f, 1e-3);
    EXPECT_NEAR(FloatShown(537), 22.5f, 1e-3);
    EXPECT_EQ(UndoCount(), ++undos);
    EXPECT_EQ(Panel()->GetSlideRange(), 5);
    EXPECT_EQ(Control<wxSkinSlider>(3002)->GetMax(), 5);

    Toggle(kLengthLock);
    EXPECT_FALSE(Checked(kDotsLock));
    EXPECT_TRUE(Checked(kIntervalLock));
    EXPECT_FALSE(Checked(kLengthLock));
    EXPECT_EQ(UndoCount(), ++undos);
    // Interval lock: a length gives the count; a count gives the interval on the same length.
    Type(537, "20");
    EXPECT_EQ(line->GetNumberOfDots(), 4);
    Type(535, "5");
    EXPECT_NEAR(line->GetLength() * 10.0f, 20.0f, 1e-3);
    EXPECT_NEAR(FloatShown(536), 2.0f / 4.0f / 0.1875f, 1e-3);
    undos += 2;
    EXPECT_EQ(UndoCount(), undos);
    // The interval the count produced gives back the same count.
    const float produced = line->GetInterval();
    Control<mySpinCtrlFloat>(536)->SetValue(produced);
    wxSpinEvent stepped(wxEVT_SPINCTRL, 536);
    Panel()->ProcessWindowEvent(stepped);
    EXPECT_EQ(line->GetNumberOfDots(), 5);
}

TEST_F(FormToolsTest, CirclePanelEditsRadiusSidesAndLocks)
{
    std::shared_ptr<Form> made = Create(kKinds[1], VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(1.5f, 0.0f, 0.0f));
    auto circle = std::dynamic_pointer_cast<FormCircle>(made);
    ASSERT_TRUE(circle);
    EXPECT_NEAR(FloatShown(537), circle->GetRadius() * 10.0f, 1e-3);
    EXPECT_NEAR(circle->GetRadius(), 1.5f, 0.1f);
    EXPECT_EQ(IntShown(538), 45);
    EXPECT_FLOAT_EQ(FloatShown(536), 3.0f);
    EXPECT_TRUE(Checked(kIntervalLock));
    int undos = UndoCount();

    // The rim point moves along its direction from the centre.
    const VECTOR2 centre = circle->GetPoint(FormCircle::CENTER);
    const VECTOR2 rim = circle->GetPoint(FormCircle::RADIUS);
    const float r = circle->GetRadius();
    Type(537, "20");
    EXPECT_NEAR(circle->GetRadius(), 2.0f, 1e-5);
    ExpectAt(circle->GetPoint(FormCircle::RADIUS),
        VECTOR3(centre.x + (rim.x - centre.x) * 2.0f / r, centre.y + (rim.y - centre.y) * 2.0f / r, 0.0f));
    Type(538, "2");
    EXPECT_EQ(IntShown(538), 3);
    EXPECT_EQ(circle->GetNumberOfCirclePoints(), 3);
    undos += 2;
    EXPECT_EQ(UndoCount(), undos);

    Toggle(kLengthLock);
    EXPECT_TRUE(Checked(kDotsLock) && Checked(kIntervalLock) && Checked(kLengthLock));
    Toggle(kDotsLock);
    EXPECT_TRUE(Checked(kDotsLock) && Checked(kIntervalLock) && Checked(kLengthLock));
    EXPECT_EQ(UndoCount(), ++undos);
    Toggle(kLengthLock);
    EXPECT_FALSE(Checked(kDotsLock));
    EXPECT_TRUE(Checked(kIntervalLock));
    EXPECT_EQ(UndoCount(), ++undos);
}

TEST_F(FormToolsTest, ArcPanelEditsAndConvertsToALine)
{
    std::shared_ptr<Form> made = Create(kKinds[2], VECTOR3(-1.0f, 0.0f, 0.0f), VECTOR3(1.0f, 0.0f, 0.0f));
    auto arc = std::dynamic_pointer_cast<FormArc>(made);
    ASSERT_TRUE(arc);
    EXPECT_EQ(IntShown(538), 44);
    EXPECT_FLOAT_EQ(FloatShown(536), 3.0f);
    EXPECT_TRUE(Checked(kIntervalLock));
    EXPECT_FALSE(Checked(kDotsLock));
    EXPECT_EQ(Panel()->GetControl(kLengthLock), nullptr);
    int undos = UndoCount();

    // At one pace: the whole paces that fit on the arc's length, plus one (17 on a half circle of radius 1).
    Type(536, "1");
    EXPECT_EQ(arc->GetNumberOfDots(), static_cast<int>(arc->GetArcLength() / 0.1875f + 1e-4f) + 1);
    EXPECT_GE(arc->GetNumberOfDots(), 16);
    EXPECT_EQ(IntShown(535), arc->GetNumberOfDots());
    Type(538, "1");
    EXPECT_EQ(IntShown(538), 2);
    EXPECT_EQ(arc->GetNumberOfArcPoints(), 3);
    undos += 2;
    Toggle(kIntervalLock);
    EXPECT_TRUE(Checked(kDotsLock));
    EXPECT_FALSE(Checked(kIntervalLock));
    Toggle(kIntervalLock);
    EXPECT_FALSE(Checked(kDotsLock));
    EXPECT_TRUE(Checked(kIntervalLock));
    undos += 2;
    EXPECT_EQ(UndoCount(), undos);

    // The conversion button reaches the frame's conversion command, which replaces the arc by a line.
    Click(ToolFAPanel::ID_CONVERT_FORM);
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield();
    ASSERT_EQ(FormCount(), 1);
    EXPECT_EQ(FormAt(0)->GetType(), FORM_LINE);
    EXPECT_EQ(FormAt(0)->GetName(), arc->GetName());
    EXPECT_GT(UndoCount(), undos);
}

TEST_F(FormToolsTest, PerformersOnALineSlideReverseAndExpandToFit)
{
    auto& performers = PerformerListSingleton::GetInstance();
    std::shared_ptr<Form> line = Create(kKinds[0], VECTOR3(-3.0f, 2.0f, 0.0f), VECTOR3(3.0f, 2.0f, 0.0f));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetNumberOfPerformers(), 0) << "a new form carries no performers";
    const int dots = line->GetNumberOfDots();
    ASSERT_GT(dots, 6);

    // Dragging four performers onto the line.
    DropPerformersAt(VECTOR3(-2.4f, 2.0f, 0.0f), 4);
    ASSERT_EQ(line->GetNumberOfPerformers(), 4);
    ASSERT_EQ(Tool()->GetForm(), line);
    Screenshot("panel_line_with_performers");
    for (int i = 0; i < line->GetDotCount(); ++i)
        if (!PerformerOnDot(*line, i).empty())
            EXPECT_NEAR(performers.FindPerformer(PerformerOnDot(*line, i))->GetCurrentPosition().x,
                line->GetDotPosition(i).x, 1e-4);

    // The slide shifts the performers along the dots without an undo step, but the drill has changed.
    UndoSingleton::GetInstance().SetSaved(true);
    int undos = UndoCount();
    const std::string first = line->GetPerformerNames().front();
    const int n = line->GetDotCount();
    const int start = line->GetDotIndexOfPerformer(first);
    Slide(3);
    const int three = (line->GetDotIndexOfPerformer(first) - start + n) % n;
    EXPECT_TRUE(three == 3 || three == n - 3) << three;
    Slide(1);
    const int one = (line->GetDotIndexOfPerformer(first) - start + n) % n;
    EXPECT_EQ(one, three == 3 ? 1 : n - 1) << "3 places, then 2 back";
    EXPECT_EQ(UndoCount(), undos);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
    // A change of the number of dots puts the slider back to 0, its maximum the new number.
    const std::string slid = DrillState();
    Type(ToolFormPanel::ID_NUMBER_OF_DOTS, "9");
    EXPECT_EQ(Control<wxSkinSlider>(ToolFormPanel::ID_SLIDE_ORDER)->GetValue(), 0);
    EXPECT_EQ(Control<wxSkinSlider>(ToolFormPanel::ID_SLIDE_ORDER)->GetMax(), 9);
    EXPECT_EQ(Panel()->GetLastSlidePosition(), 0);
    UndoSingleton::GetInstance().Undo();
    EXPECT_TRUE(SameDrill(DrillState(), slid));

    // "Expand to Fit" keeps only the dots with performers, evenly over the same length; one undo step.
    const std::string before = DrillState();
    const float length = std::dynamic_pointer_cast<FormLine>(line)->GetLength();
    Click(ToolFormPanel::ID_EXPAND_TO_FIT);
    EXPECT_EQ(line->GetNumberOfDots(), 4);
    EXPECT_NEAR(std::dynamic_pointer_cast<FormLine>(line)->GetLength(), length, 1e-5);
    EXPECT_EQ(UndoCount(), ++undos);
    UndoSingleton::GetInstance().Undo();
    EXPECT_TRUE(SameDrill(DrillState(), before));
}

TEST_F(FormToolsTest, ExpandToFitAndDeleteFormAreEachOneUndoStep)
{
    for (int k : { 1, 2 }) {
        SCOPED_TRACE(kKinds[k].name);
        std::shared_ptr<Form> form = Create(kKinds[k], VECTOR3(-1.0f, -1.0f + k, 0.0f), VECTOR3(1.0f, -1.0f + k, 0.0f));
        ASSERT_TRUE(form);
        form->PutPerformerOnDot("1", 1);
        form->PutPerformerOnDot("2", 3);
        form->MoveAllPerformers();
        const std::string before = DrillState();
        const int undos = UndoCount();
        Click(ToolFormPanel::ID_EXPAND_TO_FIT);
        EXPECT_EQ(form->GetNumberOfDots(), 2);
        EXPECT_EQ(UndoCount(), undos + 1);
        UndoSingleton::GetInstance().Undo();
        EXPECT_TRUE(SameDrill(DrillState(), before));

        const int forms = FormCount();
        Click(ToolFormPanel::ID_DELETE_FORM);
        EXPECT_EQ(FormCount(), forms - 1);
        EXPECT_EQ(Tool()->GetForm(), nullptr);
        EXPECT_EQ(UndoCount(), undos + 1);
        UndoSingleton::GetInstance().Undo();
        EXPECT_EQ(FormCount(), forms);
        UndoSingleton::GetInstance().Redo();
        EXPECT_EQ(FormCount(), forms - 1);
    }
}

TEST_F(FormToolsTest, ValuesThatAreNotNumbersLeaveTheFormAsItWas)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::shared_ptr<Form> form = Create(kind, VECTOR3(-2.0f, 0.0f, 0.0f), VECTOR3(1.0f, 0.0f, 0.0f));
        ASSERT_TRUE(form);
        const std::string before = DrillState();
        const int undos = UndoCount();
        for (int id : { 536, 537 }) {
            if (!Panel()->GetControl(id))
                continue;
            for (const char* text : { "nan", "-nan", "abc", "" })
                Type(id, text);
        }
        EXPECT_TRUE(SameDrill(DrillState(), before));
        EXPECT_EQ(UndoCount(), undos);
        // Out of range values are brought into range, not refused: zero dots and a huge interval.
        Type(535, "0");
        Type(536, "1e30");
        EXPECT_GE(form->GetDotCount(), 1);
        EXPECT_LE(dynamic_cast<FormDotPath&>(*form).GetInterval(), 1000.0f);
        Click(ToolFormPanel::ID_DELETE_FORM);
    }
}

TEST_F(FormToolsTest, ClickingAFormInFormModeOpensItsToolWithItsValues)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    auto line = std::make_shared<FormLine>();
    line->SetEndPoint(VECTOR2(-3.0f, 2.0f), 0);
    line->SetEndPoint(VECTOR2(0.0f, 2.0f), 1);
    line->SetComplete(true);
    line->SetInterval(2.0f);
    ASSERT_TRUE(sets.GetDrillSetAt(1)->AddForm(line, 1, false));
    line->SetInactiveState();
    auto circle = std::make_shared<FormCircle>();
    circle->SetControlPoint(VECTOR2(3.0f, 0.0f), FormCircle::CENTER);
    circle->SetControlPoint(VECTOR2(4.0f, 0.0f), FormCircle::RADIUS);
    circle->SetComplete(true);
    circle->SetInterval(3.0f);
    ASSERT_TRUE(sets.GetDrillSetAt(1)->AddForm(circle, 1, false));
    circle->SetInactiveState();
    Command(crv::code::MODE_FORM);
    frame->RefreshViews();

    const wxPoint onCircle = ToWindow(VECTOR3(3.0f, 1.0f, 0.0f));
    Press(onCircle);
    Release(onCircle);
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(812));
    EXPECT_EQ(Tool()->GetForm(), circle);
    EXPECT_FALSE(Tool()->IsCreating());
    EXPECT_NEAR(FloatShown(537), 10.0f, 1e-3);
    EXPECT_EQ(IntShown(535), circle->GetNumberOfDots());

    const wxPoint onLine = ToWindow(VECTOR3(-1.5f, 2.0f, 0.0f));
    Press(onLine);
    Release(onLine);
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(811));
    EXPECT_EQ(Tool()->GetForm(), line);
    EXPECT_NEAR(FloatShown(537), 30.0f, 1e-3);
    EXPECT_FLOAT_EQ(FloatShown(536), 2.0f);

    // The tool opened for a chosen form does not create on the next press.
    const int forms = FormCount();
    PressDragRelease(ToWindow(VECTOR3(-4.0f, -3.5f, 0.0f)), ToWindow(VECTOR3(-3.0f, -3.5f, 0.0f)));
    EXPECT_EQ(FormCount(), forms);

    // "Create New Form" leaves the form that was edited and makes the next press create.
    Press(onLine);
    Release(onLine);
    ASSERT_EQ(Tool()->GetForm(), line);
    Click(ToolFormPanel::ID_CREATE_NEW_FORM);
    EXPECT_TRUE(Tool()->IsCreating());
    PressDragRelease(ToWindow(VECTOR3(-4.0f, -2.0f, 0.0f)), ToWindow(VECTOR3(-1.0f, -2.0f, 0.0f)));
    EXPECT_EQ(FormCount(), forms + 1);
}
