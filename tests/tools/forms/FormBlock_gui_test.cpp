// The block form tool in the program's own main window: its command opens it with a new block waiting for the
// press, a press, drag and release draws the rectangle, the panel edits the block's intervals, fill, segments and
// order, and every step is undone as one.

#include "FormToolFixture.h"
#include "forms/FormBlock.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "model/Performer.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "platform/skin/wxSkinSlider.h"
#include "tools/forms/ToolFBPanel.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>

#include <set>

using formtooltest::FormToolFixture;

namespace {

constexpr int kBlockTool = 813;
constexpr int kPerformerMode = 1101;
constexpr int kFormMode = 1102;

class FormBlockTest : public FormToolFixture {
protected:
    // A radio button or the "Window" box, clicked as the user clicks it.
    void Choose(int id)
    {
        if (auto* radio = Control<wxSkinRadiobutton>(id)) {
            radio->SetValue(true);
            SendCommand(radio, wxEVT_RADIOBUTTON, 1);
        } else if (auto* box = Control<wxSkinCheckBox>(id)) {
            box->SetValue(!box->GetValue());
            SendCommand(box, wxEVT_CHECKBOX, box->GetValue() ? 1 : 0);
        } else {
            ADD_FAILURE() << "no radio button or check box " << id;
        }
    }
    void ChooseSegment(int segment)
    {
        auto* list = Control<wxComboBox>(ToolFBPanel::ID_SEGMENT_LIST);
        ASSERT_NE(list, nullptr);
        list->SetSelection(segment);
        SendCommand(list, wxEVT_COMBOBOX, segment);
    }
    // The block's outline is the rectangle pressed at a and dragged to c, closed on a.
    static void ExpectRectangle(const FormBlock& block, const VECTOR3& a, const VECTOR3& c)
    {
        const std::vector<VECTOR3> nodes = Nodes(block);
        ASSERT_EQ(nodes.size(), 5u);
        const VECTOR3 expected[5] = { a, VECTOR3(a.x, c.y, 0.0f), c, VECTOR3(c.x, a.y, 0.0f), a };
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(nodes[i].x, expected[i].x, 1e-4) << "node " << i;
            EXPECT_NEAR(nodes[i].y, expected[i].y, 1e-4) << "node " << i;
        }
    }
    bool On(int id)
    {
        if (auto* radio = Control<wxSkinRadiobutton>(id))
            return radio->GetValue();
        return Control<wxSkinCheckBox>(id)->GetValue();
    }
    bool Enabled(int id) { return Panel()->GetControl(id)->IsEnabled(); }
    float IntervalShown(int id) { return Control<mySpinCtrlFloat>(id)->GetValue(); }
    ToolFBPanel* BlockPanel() { return dynamic_cast<ToolFBPanel*>(Panel()); }
    std::shared_ptr<FormBlock> Block()
    {
        return Tool() ? std::dynamic_pointer_cast<FormBlock>(Tool()->GetForm()) : nullptr;
    }

    // Opens the tool by its command and drags a block out between two field points.
    std::shared_ptr<FormBlock> Create(VECTOR3 from, VECTOR3 to)
    {
        Command(kBlockTool);
        const int before = FormCount();
        PressDragRelease(ToWindow(from), ToWindow(to));
        EXPECT_EQ(FormCount(), before + 1);
        return FormCount() > before ? std::dynamic_pointer_cast<FormBlock>(FormAt(FormCount() - 1)) : nullptr;
    }
    static std::vector<VECTOR3> Nodes(const FormBlock& block)
    {
        std::vector<VECTOR3> nodes;
        for (int i = 0; i < block.GetBezier()->GetNumberOfNodes(); ++i)
            nodes.push_back(*block.GetBezier()->GetNodePosition(i));
        return nodes;
    }
    static std::vector<VECTOR3> Dots(const Form& form)
    {
        std::vector<VECTOR3> dots;
        for (int i = 0; i < form.GetDotCount(); ++i)
            dots.push_back(form.GetDotPosition(i));
        return dots;
    }
    // Every performer of the form stands on its dot.
    static void ExpectPerformersOnDots(Form& form)
    {
        auto& performers = PerformerListSingleton::GetInstance();
        for (int i = 0; i < form.GetDotCount(); ++i) {
            const std::string name = form.GetDot(i)->GetPerformerName();
            if (name.empty())
                continue;
            const VECTOR3 at = performers.FindPerformer(name)->GetCurrentPosition();
            EXPECT_NEAR(at.x, form.GetDotPosition(i).x, 1e-4) << name;
            EXPECT_NEAR(at.y, form.GetDotPosition(i).y, 1e-4) << name;
        }
    }
};

void ExpectAt(const VECTOR3& p, float x, float y)
{
    EXPECT_NEAR(p.x, x, 1e-4);
    EXPECT_NEAR(p.y, y, 1e-4);
}

const int kSectionControls[] = { ToolFBPanel::ID_FIRST_INTERVAL, ToolFBPanel::ID_SECOND_INTERVAL,
    ToolFBPanel::ID_ALIGN_ROWS, ToolFBPanel::ID_WINDOW, ToolFBPanel::ID_START_LEFT, ToolFormPanel::ID_DELETE_FORM,
    ToolFBPanel::ID_FLIP_VERTICAL, ToolFBPanel::ID_SEGMENT_LIST, ToolFBPanel::ID_DELETE_SEGMENT,
    ToolFormPanel::ID_REVERSE_LAST, ToolFBPanel::ID_WEAVE, ToolFormPanel::ID_SLIDE_ORDER };

} // namespace

TEST_F(FormBlockTest, CommandWaitsForThePressAndADragDrawsOneRectangleAtTheSnappedPoints)
{
    // The menu item (and the tool bar button of the same id) is offered now that the tool exists.
    wxUpdateUIEvent offered(kBlockTool);
    frame->ProcessWindowEvent(offered);
    EXPECT_TRUE(offered.GetSetEnabled() && offered.GetEnabled());
    Command(kBlockTool);
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(kBlockTool));
    EXPECT_EQ(ToolSingleton::Instance()->GetToolMode(), kFormMode);
    ASSERT_NE(BlockPanel(), nullptr);
    EXPECT_TRUE(Tool()->IsCreating());
    EXPECT_TRUE(ToolSingleton::Instance()->ToolTakesFieldClicks());
    ASSERT_TRUE(Block());
    EXPECT_EQ(Block()->GetBezier()->GetNumberOfNodes(), 0);
    EXPECT_EQ(FormCount(), 0) << "the waiting block is not in the drill yet";
    for (int id : kSectionControls)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ToolFormPanel::ID_CREATE_NEW_FORM));

    const wxPoint from = ToWindow(VECTOR3(-1.23f, 0.61f, 0.0f));
    const wxPoint to = ToWindow(VECTOR3(2.41f, 2.58f, 0.0f));
    const VECTOR3 a = Snapped(from);
    const VECTOR3 c = Snapped(to);
    Press(from);
    DragTo(ToWindow(VECTOR3(0.5f, 1.4f, 0.0f)));
    ASSERT_EQ(FormCount(), 1);
    EXPECT_TRUE(Tool()->IsCreating()) << "dragging";
    EXPECT_EQ(UndoCount(), 0) << "an unfinished block records nothing yet";
    EXPECT_FALSE(Enabled(ToolFormPanel::ID_DELETE_FORM));
    DragTo(to);
    Release(to);

    ASSERT_EQ(FormCount(), 1);
    std::shared_ptr<FormBlock> block = std::dynamic_pointer_cast<FormBlock>(FormAt(0));
    ASSERT_TRUE(block);
    EXPECT_EQ(block, Block());
    ExpectRectangle(*block, a, c);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(block->GetBezier()->GetSegmentType(i), Bezier::kSegmentLine);
    EXPECT_EQ(block->GetName(), "Form 1 Set 1 Subset 0");
    EXPECT_TRUE(block->IsSelected());
    EXPECT_EQ(block->GetNumberOfPerformers(), 0);
    EXPECT_GT(block->GetNumberOfDots(), 4);
    ExpectAt(block->GetDotPosition(0), a.x, a.y);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
    EXPECT_FALSE(Tool()->IsCreating());

    for (int id : kSectionControls)
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_NE(
        BlockPanel()->FindWindowByLabel(wxString::Format("Number of Dots: %d", block->GetNumberOfDots())), nullptr);
    EXPECT_NE(BlockPanel()->FindWindowByLabel("Block Allignment:"), nullptr);
    auto* segments = Control<wxComboBox>(ToolFBPanel::ID_SEGMENT_LIST);
    ASSERT_EQ(segments->GetCount(), 4u);
    EXPECT_EQ(segments->GetString(0), "1");
    EXPECT_EQ(segments->GetString(3), "4");
    EXPECT_TRUE(On(ToolFBPanel::ID_ALIGN_COLUMNS) && On(ToolFBPanel::ID_START_LEFT) && On(ToolFBPanel::ID_START_BOTTOM)
        && On(ToolFBPanel::ID_WEAVE));
    EXPECT_FALSE(On(ToolFBPanel::ID_ALIGN_ROWS) || On(ToolFBPanel::ID_WINDOW) || On(ToolFBPanel::ID_ZIG_ZAG));
    EXPECT_FLOAT_EQ(IntervalShown(ToolFBPanel::ID_FIRST_INTERVAL), 3.0f);
    EXPECT_EQ(Panel()->GetSlideRange(), block->GetNumberOfDots());
    Screenshot("panel_block");

    // A second press is not the tool's: it picks (here nothing, which lets the block go).
    PressDragRelease(ToWindow(VECTOR3(-12.0f, 5.0f, 0.0f)), ToWindow(VECTOR3(-11.5f, 5.5f, 0.0f)));
    EXPECT_EQ(FormCount(), 1);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(Tool()->GetForm(), nullptr);
    EXPECT_FALSE(Enabled(ToolFormPanel::ID_DELETE_FORM));
    EXPECT_TRUE(Enabled(ToolFormPanel::ID_CREATE_NEW_FORM));
}

TEST_F(FormBlockTest, DraggingBelowAndLeftOfThePressMirrorsTheRectangle)
{
    const VECTOR3 a = Snapped(ToWindow(VECTOR3(2.0f, 2.0f, 0.0f)));
    const VECTOR3 c = Snapped(ToWindow(VECTOR3(-1.0f, 0.0f, 0.0f)));
    std::shared_ptr<FormBlock> block = Create(VECTOR3(2.0f, 2.0f, 0.0f), VECTOR3(-1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(block);
    ExpectRectangle(*block, a, c);
    // Columns from the lower left, whichever corner was pressed.
    ExpectAt(block->GetDotPosition(0), c.x, c.y);
}

// Starting again, by the button or the command, may only take away the tool's own unfinished block.
TEST_F(FormBlockTest, StartingAgainInTheMiddleOfADragRemovesOnlyTheUnfinishedBlock)
{
    auto line = std::make_shared<FormLine>();
    line->SetEndPoint(VECTOR2(-6.0f, 4.0f), 0);
    line->SetEndPoint(VECTOR2(-3.0f, 4.0f), 1);
    line->SetComplete(true);
    line->SetInterval(2.0f);
    ASSERT_TRUE(DrillSetListSingleton::GetInstance().GetDrillSetAt(1)->AddForm(line, 1, false));
    std::shared_ptr<FormBlock> kept = Create(VECTOR3(3.0f, -1.0f, 0.0f), VECTOR3(5.0f, 1.0f, 0.0f));
    ASSERT_TRUE(kept);
    const int undos = UndoCount();

    for (bool byButton : { true, false }) {
        SCOPED_TRACE(byButton ? "Create New Form" : "the command");
        if (!byButton)
            Command(kBlockTool);
        else
            Click(ToolFormPanel::ID_CREATE_NEW_FORM);
        // An edited block stays where it is: the tool was not creating.
        EXPECT_EQ(FormCount(), 2);
        Press(ToWindow(VECTOR3(0.0f, 0.0f, 0.0f)));
        DragTo(ToWindow(VECTOR3(1.5f, 1.5f, 0.0f)));
        ASSERT_EQ(FormCount(), 3);
        // Other forms of the subset selected beside the unfinished block.
        line->SetSelectedState();
        kept->SetSelectedState();
        if (byButton)
            Click(ToolFormPanel::ID_CREATE_NEW_FORM);
        else
            Command(kBlockTool);
        Release(ToWindow(VECTOR3(1.5f, 1.5f, 0.0f)));
        EXPECT_EQ(FormCount(), 2);
        EXPECT_TRUE(CurrentSubset().GetForms()->FindByName(line->GetName()));
        EXPECT_TRUE(CurrentSubset().GetForms()->FindByName(kept->GetName()));
        EXPECT_EQ(UndoCount(), undos) << "the discarded block leaves no undo step";
        EXPECT_TRUE(Tool()->IsCreating());
        ASSERT_TRUE(Block());
        EXPECT_EQ(Block()->GetBezier()->GetNumberOfNodes(), 0);
    }
    // Undo still takes back the blocks that were made, nothing else.
    UndoSingleton::GetInstance().Undo();
    EXPECT_FALSE(CurrentSubset().GetForms()->FindByName(kept->GetName()));
    EXPECT_TRUE(CurrentSubset().GetForms()->FindByName(line->GetName()));
}

TEST_F(FormBlockTest, LeavingFormModeWhileCreatingLeavesNoFormAndNoUndoStep)
{
    const std::string before = DrillState();
    // Waiting for the press.
    Command(kBlockTool);
    Command(kPerformerMode);
    EXPECT_FALSE(Tool() && Tool()->IsCreating());
    Press(ToWindow(VECTOR3(0.0f, 1.0f, 0.0f)));
    Release(ToWindow(VECTOR3(0.0f, 1.0f, 0.0f)));
    EXPECT_EQ(FormCount(), 0);

    // In the middle of the drag.
    Command(kBlockTool);
    Press(ToWindow(VECTOR3(0.0f, 1.0f, 0.0f)));
    DragTo(ToWindow(VECTOR3(1.5f, 2.0f, 0.0f)));
    ASSERT_EQ(FormCount(), 1);
    Command(kPerformerMode);
    Release(ToWindow(VECTOR3(1.5f, 2.0f, 0.0f)));
    EXPECT_EQ(FormCount(), 0);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(SameDrill(DrillState(), before));

    // Another form tool's command in the middle of the drag closes the block tool.
    Command(kBlockTool);
    Press(ToWindow(VECTOR3(0.0f, 1.0f, 0.0f)));
    DragTo(ToWindow(VECTOR3(1.5f, 2.0f, 0.0f)));
    Command(crv::code::FORM_LINE_TOOL);
    Release(ToWindow(VECTOR3(1.5f, 2.0f, 0.0f)));
    EXPECT_EQ(FormCount(), 0);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(FormBlockTest, EveryPanelEditIsOneUndoStepAndUndoRedoUndoLeavesTheDrillAsBefore)
{
    const std::string before = DrillState();
    std::shared_ptr<FormBlock> block = Create(VECTOR3(-2.0f, 0.0f, 0.0f), VECTOR3(1.0f, 2.0f, 0.0f));
    ASSERT_TRUE(block);
    int undos = UndoCount();
    ASSERT_EQ(undos, 1);

    struct Edit {
        const char* what;
        std::function<void()> act;
    };
    const Edit edits[] = {
        { "first interval", [&] { Type(ToolFBPanel::ID_FIRST_INTERVAL, "2"); } },
        { "second interval", [&] { Type(ToolFBPanel::ID_SECOND_INTERVAL, "4.5"); } },
        { "rows", [&] { Choose(ToolFBPanel::ID_ALIGN_ROWS); } },
        { "window", [&] { Choose(ToolFBPanel::ID_WINDOW); } },
        { "right", [&] { Choose(ToolFBPanel::ID_START_RIGHT); } },
        { "top", [&] { Choose(ToolFBPanel::ID_START_TOP); } },
        { "zig zag", [&] { Choose(ToolFBPanel::ID_ZIG_ZAG); } },
        { "flip", [&] { Click(ToolFBPanel::ID_FLIP_HORIZONTAL); } },
        { "segment", [&] { ChooseSegment(1); } },
        { "split", [&] { Click(ToolFBPanel::ID_SPLIT_SEGMENT); } },
        { "delete segment", [&] { Click(ToolFBPanel::ID_DELETE_SEGMENT); } },
        { "reverse", [&] { Click(ToolFormPanel::ID_REVERSE_ALL); } },
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        UndoSingleton::GetInstance().SetSaved(true);
        const std::string previous = DrillState();
        edit.act();
        EXPECT_EQ(UndoCount(), ++undos);
        EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved()) << "the drill is marked changed";
        if (std::string(edit.what) != "segment" && std::string(edit.what) != "reverse")
            EXPECT_FALSE(SameDrill(DrillState(), previous)) << "the edit changed the block";
        UndoSingleton::GetInstance().Undo();
        EXPECT_TRUE(SameDrill(DrillState(), previous));
        UndoSingleton::GetInstance().Redo();
    }
    UndoSingleton::GetInstance().SetSaved(false);
    ExpectStepsUndoneExactly(undos, before);
    EXPECT_EQ(FormCount(), 0);
}

TEST_F(FormBlockTest, PanelEditsChangeTheBlockAsShownAndMoveItsPerformers)
{
    // Three columns of three dots, with performers on them.
    std::shared_ptr<FormBlock> block = Create(VECTOR3(-3.0f, 0.0f, 0.0f), VECTOR3(3.0f, 3.0f, 0.0f));
    ASSERT_TRUE(block);
    const VECTOR3 o = *block->GetBezier()->GetNodePosition(0);
    const VECTOR3 far = *block->GetBezier()->GetNodePosition(2);
    Type(ToolFBPanel::ID_FIRST_INTERVAL, wxString::Format("%f", (far.x - o.x) / 2.0f / 0.1875f));
    Type(ToolFBPanel::ID_SECOND_INTERVAL, wxString::Format("%f", (far.y - o.y) / 2.0f / 0.1875f));
    ASSERT_EQ(block->GetNumberOfDots(), 9);
    EXPECT_EQ(block->GetNumberOfPerformers(), 0) << "a new form carries no performers";
    const float sx = block->GetInterval(0) * 0.1875f;
    const float sy = block->GetInterval(1) * 0.1875f;
    // The dot at column i, row j from the lower left.
    auto at = [&](float i, float j) { return VECTOR3(o.x + i * sx, o.y + j * sy, 0.0f); };
    auto expectDot = [&](int dot, float i, float j) {
        SCOPED_TRACE(dot);
        const VECTOR3 want = at(i, j);
        ExpectAt(block->GetDotPosition(dot), want.x, want.y);
    };
    // Dragging the selected performers onto the block.
    DropPerformersAt(at(0, 1), 4);
    ASSERT_EQ(block->GetNumberOfPerformers(), 4);
    ASSERT_EQ(Tool()->GetForm(), block);
    ExpectPerformersOnDots(*block);
    Screenshot("panel_block_with_performers");

    // Twice the column interval: the middle column goes.
    const float columns = block->GetInterval(0);
    Type(ToolFBPanel::ID_FIRST_INTERVAL, wxString::Format("%f", 2.0f * columns));
    EXPECT_NEAR(block->GetInterval(0), 2.0f * columns, 1e-3);
    EXPECT_EQ(block->GetNumberOfDots(), 6);
    EXPECT_EQ(Panel()->GetSlideRange(), 6);
    ExpectPerformersOnDots(*block);
    Type(ToolFBPanel::ID_FIRST_INTERVAL, wxString::Format("%f", columns));
    ASSERT_EQ(block->GetNumberOfDots(), 9);

    Choose(ToolFBPanel::ID_ALIGN_ROWS);
    EXPECT_EQ(block->GetOrientation(), 0);
    EXPECT_TRUE(On(ToolFBPanel::ID_ALIGN_ROWS));
    EXPECT_FALSE(On(ToolFBPanel::ID_ALIGN_COLUMNS));
    expectDot(1, 1, 0);
    expectDot(3, 2, 1);
    ExpectPerformersOnDots(*block);
    Choose(ToolFBPanel::ID_ALIGN_COLUMNS);

    Choose(ToolFBPanel::ID_START_RIGHT);
    Choose(ToolFBPanel::ID_START_TOP);
    expectDot(0, 2, 2);
    expectDot(3, 1, 0);
    EXPECT_TRUE(On(ToolFBPanel::ID_START_RIGHT) && On(ToolFBPanel::ID_START_TOP));
    EXPECT_FALSE(On(ToolFBPanel::ID_START_LEFT) || On(ToolFBPanel::ID_START_BOTTOM));
    ExpectPerformersOnDots(*block);
    Choose(ToolFBPanel::ID_START_LEFT);
    Choose(ToolFBPanel::ID_START_BOTTOM);

    Choose(ToolFBPanel::ID_WINDOW);
    EXPECT_TRUE(block->GetWindows());
    EXPECT_EQ(block->GetNumberOfDots(), 8);
    expectDot(3, 1, 1.5f);
    expectDot(4, 1, 0.5f);
    Choose(ToolFBPanel::ID_WINDOW);
    EXPECT_FALSE(block->GetWindows());

    Choose(ToolFBPanel::ID_ZIG_ZAG);
    EXPECT_FALSE(block->GetWeave());
    expectDot(3, 1, 0);
    expectDot(5, 1, 2);
    EXPECT_TRUE(On(ToolFBPanel::ID_ZIG_ZAG));
    Choose(ToolFBPanel::ID_WEAVE);
    EXPECT_TRUE(block->GetWeave());

    // The slide shifts the performers without an undo step but marks the drill changed.
    const int undos = UndoCount();
    UndoSingleton::GetInstance().SetSaved(true);
    const int first = block->GetDotIndexOfPerformer("1");
    auto* slider = Control<wxSkinSlider>(ToolFormPanel::ID_SLIDE_ORDER);
    slider->SetValue(2);
    SendCommand(slider, wxEVT_SLIDER, 2);
    const int n = block->GetDotCount();
    const int moved = (block->GetDotIndexOfPerformer("1") - first + n) % n;
    EXPECT_TRUE(moved == 2 || moved == n - 2) << moved;
    EXPECT_EQ(UndoCount(), undos);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
}

TEST_F(FormBlockTest, SegmentsSplitAndDeleteKeepingTheOutlineClosed)
{
    std::shared_ptr<FormBlock> block = Create(VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(2.0f, 2.0f, 0.0f));
    ASSERT_TRUE(block);
    Bezier& outline = *block->GetBezier();
    const VECTOR3 o = *outline.GetNodePosition(0);
    const VECTOR3 far = *outline.GetNodePosition(2);
    ChooseSegment(3);
    EXPECT_EQ(outline.GetCurrentSegment(), 3);
    EXPECT_EQ(BlockPanel()->GetCurrentSegment(), 3);

    // The last segment of a rectangle loses its start node, node 3; the closing node stays on node 0.
    Click(ToolFBPanel::ID_DELETE_SEGMENT);
    std::vector<VECTOR3> nodes = Nodes(*block);
    ASSERT_EQ(nodes.size(), 4u);
    ExpectAt(nodes[2], far.x, far.y);
    ExpectAt(nodes[3], o.x, o.y);
    EXPECT_EQ(Control<wxComboBox>(ToolFBPanel::ID_SEGMENT_LIST)->GetCount(), 3u);
    // A triangle keeps its sides.
    const int undos = UndoCount();
    Click(ToolFBPanel::ID_DELETE_SEGMENT);
    EXPECT_EQ(outline.GetNumberOfNodes(), 4);
    EXPECT_EQ(UndoCount(), undos);

    // Splitting the first segment puts a node at its middle.
    ChooseSegment(0);
    Click(ToolFBPanel::ID_SPLIT_SEGMENT);
    nodes = Nodes(*block);
    ASSERT_EQ(nodes.size(), 5u);
    ExpectAt(nodes[1], o.x, (o.y + far.y) / 2.0f);
    EXPECT_EQ(Control<wxComboBox>(ToolFBPanel::ID_SEGMENT_LIST)->GetCount(), 4u);
    Click(ToolFBPanel::ID_SPLIT_SEGMENT);
    EXPECT_EQ(outline.GetNumberOfNodes(), 6);
}

TEST_F(FormBlockTest, ValuesThatAreNotNumbersOrOutOfRangeLeaveASoundBlock)
{
    std::shared_ptr<FormBlock> block = Create(VECTOR3(-2.0f, 0.0f, 0.0f), VECTOR3(1.0f, 2.0f, 0.0f));
    ASSERT_TRUE(block);
    const std::string before = DrillState();
    const int undos = UndoCount();
    for (int id : { ToolFBPanel::ID_FIRST_INTERVAL, ToolFBPanel::ID_SECOND_INTERVAL })
        for (const char* text : { "nan", "-nan", "abc", "" })
            Type(id, text);
    EXPECT_TRUE(SameDrill(DrillState(), before));
    EXPECT_EQ(UndoCount(), undos);
    EXPECT_FLOAT_EQ(IntervalShown(ToolFBPanel::ID_FIRST_INTERVAL), 3.0f);

    // Out of range values are brought into range: zero, negative and huge intervals.
    for (const char* text : { "0", "-5", "1e30", "inf" }) {
        SCOPED_TRACE(text);
        Type(ToolFBPanel::ID_FIRST_INTERVAL, text);
        Type(ToolFBPanel::ID_SECOND_INTERVAL, text);
        EXPECT_GE(block->GetInterval(0), 1.0f);
        EXPECT_LE(block->GetInterval(0), 1000.0f);
        EXPECT_GE(block->GetInterval(1), 1.0f);
        EXPECT_LE(block->GetInterval(1), 1000.0f);
        EXPECT_GE(block->GetDotCount(), 1);
    }
}

TEST_F(FormBlockTest, ClickingABlockInFormModeOpensTheToolWithItsValues)
{
    auto block = std::make_shared<FormBlock>(3.0f);
    for (const VECTOR3& p :
        { VECTOR3(-4, 1, 0), VECTOR3(-4, 3, 0), VECTOR3(-1, 3, 0), VECTOR3(-1, 1, 0), VECTOR3(-4, 1, 0) })
        block->AddNode(p);
    block->GetBezier()->SetAllSegmentTypes(Bezier::kSegmentLine);
    block->SetIntervals(2.0f, 4.0f);
    block->SetAlignment(0);
    block->ShowEditing();
    ASSERT_TRUE(DrillSetListSingleton::GetInstance().GetDrillSetAt(1)->AddForm(block, 1, false));
    block->SetInactiveState();
    Command(kFormMode);
    frame->RefreshViews();

    const wxPoint onEdge = ToWindow(VECTOR3(-2.5f, 1.0f, 0.0f));
    Press(onEdge);
    Release(onEdge);
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(kBlockTool));
    EXPECT_EQ(Tool()->GetForm(), block);
    EXPECT_FALSE(Tool()->IsCreating());
    EXPECT_FLOAT_EQ(IntervalShown(ToolFBPanel::ID_FIRST_INTERVAL), 2.0f);
    EXPECT_FLOAT_EQ(IntervalShown(ToolFBPanel::ID_SECOND_INTERVAL), 4.0f);
    EXPECT_TRUE(On(ToolFBPanel::ID_ALIGN_ROWS));
    EXPECT_TRUE(Enabled(ToolFormPanel::ID_DELETE_FORM));
    // The press picked the block; it did not start another one.
    EXPECT_EQ(FormCount(), 1);
}

TEST_F(FormBlockTest, EveryControlHasAnIdOfItsOwn)
{
    Command(kBlockTool);
    ASSERT_NE(BlockPanel(), nullptr);
    std::set<int> ids;
    for (wxWindow* child : BlockPanel()->GetChildren()) {
        const int id = child->GetId();
        if (id >= 0)
            EXPECT_TRUE(ids.insert(id).second) << "id " << id << " is used twice";
    }
    EXPECT_NE(dynamic_cast<wxSkinRadiobutton*>(BlockPanel()->FindWindow(ToolFBPanel::ID_START_LEFT)), nullptr);
    EXPECT_NE(dynamic_cast<mySpinCtrlFloat*>(BlockPanel()->FindWindow(ToolFBPanel::ID_FIRST_INTERVAL)), nullptr);
    EXPECT_NE(ToolFBPanel::ID_FIRST_INTERVAL, ToolFBPanel::ID_START_LEFT);
}
