// The main window's tool bars and information pane: buttons and their tools, toggles mirroring their values,
// and the read-outs.

#include "app/Corvanta.h"
#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "files/DrillDocument.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWiring.h"
#include "frame/InfoPanel.h"
#include "frame/KeyHintSingleton.h"
#include "frame/MainToolbar.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "frame/ToggleToolbar.h"
#include "frame/myAuiDockArt.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "support/SameImage.h"
#include "support/TestEnvironment.h"
#include "tools/framework/Tool.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "tools/framework/ToolPanelEditor.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UndoAction.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewRegistration.h"
#include "widgets/ToolPanel.h"
#include "widgets/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/tglbtn.h>

#include <cstring>

namespace {

class StubTool : public Tool {
public:
    StubTool()
        : Tool(false)
    {
    }
    ToolPanel* MakePanel(wxWindow* frame) override
    {
        auto* panel = new ToolPanel(frame, false);
        return panel;
    }
};

class StubEditor : public Tool {
public:
    StubEditor()
        : Tool(false)
    {
    }
    ToolPanel* MakePanel(wxWindow* frame) override
    {
        auto* panel = new ToolPanelEditor(frame);
        return panel;
    }
};

struct CountingAction : UndoAction {
    explicit CountingAction(int& calls)
        : calls(calls)
    {
    }
    void HandleUndo() override { ++calls; }
    int& calls;
};

const int kStubIds[] = { 811, 814 };
constexpr int kEditorId = 850;

using crvtest::SameImage;

class BarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frametest::WireMainWindow();
        for (int id : kStubIds)
            ToolSingleton::RegisterTool(id, [](bool) { return std::make_unique<StubTool>(); });
        ToolSingleton::RegisterTool(kEditorId, [](bool) { return std::make_unique<StubEditor>(); });
        Corvanta::PrepareProgramFolder(crvtest::BinaryDir());
        frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
        ASSERT_NE(frame, nullptr);
        frametest::WaitUntilOnScreen(frame);
        ASSERT_NE(frame->GetMainToolbar(), nullptr);
        ASSERT_NE(frame->GetToggleToolbar(), nullptr);
    }
    void TearDown() override
    {
        if (frame && GetDrillFrame() == frame) {
            frame->Close(true);
            wxTheApp->Yield();
        }
        for (int id : kStubIds)
            ToolSingleton::RegisterTool(id, nullptr);
        ToolSingleton::RegisterTool(kEditorId, nullptr);
        UndoSingleton::GetInstance().Clear();
    }
    void Toggle(int id)
    {
        auto* toggle = dynamic_cast<wxToggleButton*>(frame->GetToggleToolbar()->FindWindow(id));
        ASSERT_NE(toggle, nullptr);
        toggle->SetValue(!toggle->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetEventObject(toggle);
        event.SetInt(toggle->GetValue());
        toggle->GetEventHandler()->ProcessEvent(event);
    }

    DrillFrame* frame = nullptr;
};

TEST_F(BarsTest, MainBarHasItsButtonsInPanesAndTheToolButtonsFollowTheToolSwitch)
{
    MainToolbar* bar = frame->GetMainToolbar();
    EXPECT_TRUE(frame->GetAuiManager().GetPane("tb").IsShown());
    EXPECT_TRUE(frame->GetAuiManager().GetPane("tbt").IsShown());
    EXPECT_EQ(frame->GetAuiManager().GetPane("Information").window, frame->GetInfoPanel());
    EXPECT_EQ(bar->GetButtons().size(), 27u);
    EXPECT_EQ(bar->GetButtons().count(832), 0u);

    const ToolbarButton& line = bar->GetButtons().at(811);
    const ToolbarButton& arc = bar->GetButtons().at(814);
    ASSERT_TRUE(line.images[1].IsOk()) << "the tool bar pictures are generated into the build tree";
    EXPECT_TRUE(line.button->IsEnabled());
    // A tool's button is usable exactly when the program has the tool.
    EXPECT_EQ(bar->GetButtons().at(851).button->IsEnabled(), ToolSingleton::IsToolRegistered(851));

    ASSERT_TRUE(ToolSingleton::GetInstance()->SetTool(crv::code::FORM_LINE_TOOL));
    EXPECT_TRUE(SameImage(line.button->GetBitmapLabel(), line.images[1]));
    ASSERT_TRUE(ToolSingleton::GetInstance()->SetTool(crv::code::FORM_ARC_TOOL));
    EXPECT_TRUE(SameImage(line.button->GetBitmapLabel(), line.images[0]));
    EXPECT_TRUE(SameImage(arc.button->GetBitmapLabel(), arc.images[1]));
    bar->HighlightTool(814, true);
    EXPECT_TRUE(SameImage(arc.button->GetBitmapLabel(), arc.images[1]));
}

TEST_F(BarsTest, ClickingAToolButtonOpensItsTool)
{
    wxBitmapButton* line = frame->GetMainToolbar()->GetButtons().at(811).button;
    wxCommandEvent click(wxEVT_BUTTON, 811);
    click.SetEventObject(line);
    line->GetEventHandler()->ProcessEvent(click);
    wxTheApp->Yield();
    EXPECT_EQ(ToolSingleton::GetInstance()->GetToolId(), 811);
}

// A step, its undo and its redo through the toolbar's buttons: each time both buttons show what the stack holds.
TEST_F(BarsTest, UndoAndRedoButtonsFollowTheUndoStack)
{
    wxWindow* undo = frame->GetMainToolbar()->FindWindow(crv::code::CMD_UNDO);
    wxWindow* redo = frame->GetMainToolbar()->FindWindow(crv::code::CMD_REDO);
    const auto press = [this](int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(frame->GetMainToolbar()->FindWindow(id));
        frame->GetMainToolbar()->GetEventHandler()->ProcessEvent(event);
    };
    frame->UpdateUndoRedoButtons();
    EXPECT_FALSE(undo->IsEnabled()) << "an empty stack";
    EXPECT_FALSE(redo->IsEnabled());

    int calls = 0;
    UndoSingleton::GetInstance().AddUndo(std::make_unique<CountingAction>(calls));
    frame->UpdateUndoRedoButtons();
    EXPECT_TRUE(undo->IsEnabled()) << "a step";
    EXPECT_FALSE(redo->IsEnabled());

    press(crv::code::CMD_UNDO);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(undo->IsEnabled()) << "undone";
    EXPECT_TRUE(redo->IsEnabled());

    press(crv::code::CMD_REDO);
    EXPECT_TRUE(undo->IsEnabled()) << "redone";
    EXPECT_FALSE(redo->IsEnabled());
    UndoSingleton::GetInstance().Clear();
}

TEST_F(BarsTest, DisplayTogglesMirrorTheCurrentViewAndWriteItBack)
{
    ToggleToolbar* bar = frame->GetToggleToolbar();
    DisplaySettings& view = GlobalSettings::GetCurrentDisplaySettings();
    EXPECT_EQ(bar->IsToggleOn(crv::code::CMD_TOGGLE_GRID), view.GetShowGrid());
    EXPECT_EQ(bar->IsToggleOn(crv::code::CMD_TOGGLE_LABELS), view.GetShowLabels());

    const bool grid = view.GetShowGrid();
    Toggle(crv::code::CMD_TOGGLE_GRID);
    EXPECT_EQ(GlobalSettings::GetCurrentDisplaySettings().GetShowGrid(), !grid);
    EXPECT_EQ(bar->IsToggleOn(crv::code::CMD_TOGGLE_GRID), !grid);

    const std::pair<int, bool> styles[] = { { 40, true }, { 41, false }, { 42, false } };
    for (const auto& [style, pressed] : styles) {
        view.SetPerformerStyle(style);
        bar->UpdateToggles();
        EXPECT_EQ(bar->IsToggleOn(crv::code::CMD_TOGGLE_PERFORMER_STYLE), pressed) << style;
    }
}

TEST_F(BarsTest, GroupSettersPressExactlyOneOfTheirGroup)
{
    ToggleToolbar* bar = frame->GetToggleToolbar();
    bar->SetSelectionShapeToggle(1152);
    bar->SetSelectionShapeToggle(1150);
    EXPECT_TRUE(bar->IsToggleOn(crv::code::SELECTION_RECT));
    EXPECT_FALSE(bar->IsToggleOn(crv::code::SELECTION_DOT));
    bar->SetSelectionShapeToggle(1150);
    EXPECT_TRUE(bar->IsToggleOn(crv::code::SELECTION_RECT));
    bar->SetViewToggle(701);
    EXPECT_TRUE(bar->IsToggleOn(crv::code::VIEW_3D));
    EXPECT_FALSE(bar->IsToggleOn(crv::code::VIEW_2D));
    EXPECT_TRUE(bar->IsToggleOn(crv::code::SELECTION_RECT)); // other groups are left alone
}

TEST_F(BarsTest, InformationPaneShowsItsInitialLabelsThenWhatTheSetListWrote)
{
    {
        // A pane as it is made, before its first idle time writes the read-outs: the frame's own has had one by now
        // when a window manager took some event-loop turns to show the window.
        auto* fresh = new InfoPanel(frame);
        EXPECT_TRUE(fresh->GetReadout(InfoPanel::LARGEST_STEP)->GetLabel().StartsWith("Largest Pace: "));
        EXPECT_EQ(fresh->GetReadout(InfoPanel::SET_COUNT)->GetPosition(), wxPoint(9, 92));
        fresh->Destroy();
    }
    InfoPanel* info = frame->GetInfoPanel();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetReadout(InfoPanel::SET_COUNT)->GetPosition(), wxPoint(9, 92));

    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    sets.SetMousePositionInfo("On 50", "Front hash");
    sets.SetSelectionInfo("# Selected: 0");
    sets.SetLargestStepInfo("8 to 5");
    info->UpdateReadouts();
    EXPECT_EQ(info->GetReadout(InfoPanel::HORIZONTAL)->GetLabel(), "On 50");
    EXPECT_EQ(info->GetReadout(InfoPanel::VERTICAL)->GetLabel(), "Front hash");
    EXPECT_EQ(info->GetReadout(InfoPanel::SELECTION)->GetLabel(), "# Selected: 0");
    EXPECT_EQ(info->GetReadout(InfoPanel::LARGEST_STEP)->GetLabel(), "Largest Step: 8 to 5");
    if (!sets.GetSetCountInfo().empty())
        EXPECT_EQ(info->GetReadout(InfoPanel::SET_COUNT)->GetLabel(), sets.GetSetCountInfo());
}

// The read-outs are glanced at while working: every one is at a size that reads, and its colon draws as a colon
// (a mark of its own width), not as a dot run into the letter before it.
TEST_F(BarsTest, InformationReadoutsAreReadableAndDrawTheirColons)
{
    InfoPanel* info = frame->GetInfoPanel();
    ASSERT_NE(info, nullptr);
    for (int r = 0; r < InfoPanel::READOUT_COUNT; ++r) {
        SCOPED_TRACE(r);
        auto* text = info->GetReadout(static_cast<InfoPanel::Readout>(r));
        wxClientDC dc(text);
        dc.SetFont(text->GetFont());
        wxCoord w = 0, h = 0, colonWidth = 0, colonHeight = 0;
        dc.GetTextExtent("Set", &w, &h);
        EXPECT_GE(h, 12) << "text height in pixels";
        dc.GetTextExtent("Set:", &colonWidth, &colonHeight);
        EXPECT_GE(colonWidth - w, 3) << "the colon takes room of its own";
    }
}

// "# Selected:" and the largest step follow the selection and the moment, also when the drill is replaced: by a
// new drill, or by one read back with ten performers selected.
TEST_F(BarsTest, SelectionReadoutsFollowTheSelectionTheMomentAndTheDrill)
{
    InfoPanel* info = frame->GetInfoPanel();
    ASSERT_NE(info, nullptr);
    const auto shown = [info](InfoPanel::Readout which) {
        wxIdleEvent idle;
        info->ProcessWindowEvent(idle);
        return info->GetReadout(which)->GetLabel();
    };
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton& list = PerformerListSingleton::GetInstance();
    sets.AddNewSet(8, -1, false, true);
    sets.AddNewSet(8, -1, false, true);
    // Performers 1 to 6 walk 1.5 units in set 1 (8 to 5), the others half of that (16 to 5); all halt in set 2.
    for (int i = 0; i < 10; ++i) {
        auto p = list.AddPerformer(1.0f * i, 0.0f);
        p->SetPosition(VECTOR3(1.0f * i, i < 6 ? 1.5f : 0.75f, 0.0f), 2, 0);
        p->SetPosition(VECTOR3(1.0f * i, i < 6 ? 1.5f : 0.75f, 0.0f), 3, 0);
    }
    sets.SetCurrentSetAndCount(1, 0);
    EXPECT_EQ(shown(InfoPanel::SELECTION), "# Selected: 0");
    EXPECT_EQ(shown(InfoPanel::LARGEST_STEP), "Largest Step: 8.00 to 5") << "of all when none is selected";
    for (int n = 7; n <= 10; ++n)
        list.SelectPerformer(std::to_string(n));
    EXPECT_EQ(shown(InfoPanel::SELECTION), "# Selected: 4");
    EXPECT_EQ(shown(InfoPanel::LARGEST_STEP), "Largest Step: 16.00 to 5");
    sets.SetCurrentSetAndCount(2, 0);
    EXPECT_EQ(shown(InfoPanel::LARGEST_STEP), "Largest Step: Halt") << "the step of the current set";

    list.SelectAll();
    EXPECT_EQ(shown(InfoPanel::ANGLE), "x: 100%  y: 100%") << "the handles placed around the selection";
    sets.SetCurrentSetAndCount(1, 0);
    const wxString path = wxString::FromUTF8(crvtest::TempHome()) + "/ten-selected.drl";
    {
        std::string bytes = DrillDocument::WriteToString(frame->GetShow());
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.Write(bytes.data(), bytes.size()));
    }
    frame->NewDrill();
    EXPECT_EQ(shown(InfoPanel::SELECTION), "# Selected: 0") << "a new drill has nobody selected";
    EXPECT_EQ(shown(InfoPanel::LARGEST_STEP), "Largest Step: ");
    EXPECT_EQ(shown(InfoPanel::ANGLE), "Angle: 0") << "no handles, no scale of them";
    // A form's turn is read out with no performer selected: it stays.
    sets.SetAngleInfo("Rotate: 12.00");
    EXPECT_EQ(shown(InfoPanel::ANGLE), "Rotate: 12.00");
    ASSERT_TRUE(frame->Load(path, true));
    ASSERT_EQ(list.GetSelectionCount(), 10);
    EXPECT_EQ(shown(InfoPanel::SELECTION), "# Selected: 10") << "the selection read back";
    EXPECT_EQ(shown(InfoPanel::LARGEST_STEP), "Largest Step: 8.00 to 5");
    UndoSingleton::GetInstance().SetSaved(true);
}

TEST_F(BarsTest, AnEditorsPrivateUndoStackDrivesTheUndoButtonsWhileItIsCurrent)
{
    int drillCalls = 0;
    int editorCalls = 0;
    UndoSingleton::GetInstance().AddUndo(std::make_unique<CountingAction>(drillCalls));
    ASSERT_TRUE(ToolSingleton::GetInstance()->SetTool(kEditorId));
    wxWindow* undo = frame->GetMainToolbar()->FindWindow(crv::code::CMD_UNDO);
    frame->UpdateUndoRedoButtons();
    EXPECT_FALSE(undo->IsEnabled());

    Tool* editor = ToolSingleton::GetInstance()->GetCurrentTool();
    auto* panel = dynamic_cast<ToolPanelEditor*>(editor->GetPanel());
    ASSERT_NE(panel, nullptr);
    panel->GetUndoStack().AddUndo(std::make_unique<CountingAction>(editorCalls));
    frame->UpdateUndoRedoButtons();
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_TRUE(editor->Undo());
    EXPECT_EQ(editorCalls, 1);
    EXPECT_EQ(drillCalls, 0);
    EXPECT_TRUE(UndoSingleton::GetInstance().CanUndo());

    ASSERT_TRUE(ToolSingleton::GetInstance()->SetTool(crv::code::FORM_LINE_TOOL));
    ASSERT_TRUE(ToolSingleton::GetInstance()->SetTool(kEditorId));
    auto* reopened = dynamic_cast<ToolPanelEditor*>(ToolSingleton::GetInstance()->GetCurrentTool()->GetPanel());
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->CanUndo());
    EXPECT_FALSE(reopened->CanRedo());
}

TEST_F(BarsTest, HoveringAPerformerNamesTheKeyHintSubjectAndClosingForgetsIt)
{
    auto& list = PerformerListSingleton::GetInstance();
    list.AddPerformer(0.0f, 0.0f);
    const std::string name = list.GetPerformerList()[0]->GetName();
    const unsigned names[] = { 200, 0 };
    list.HoverHits(2, names);
    EXPECT_EQ(KeyHintSingleton::GetInstance()->GetSubject(), wxString::FromUTF8(name));
    EXPECT_TRUE(frame->GetToggleToolbar()->GetStatusText(0)->GetLabel().empty()) << "the status texts stay empty";

    frame->Close(true);
    wxTheApp->Yield();
    frame = nullptr;
    EXPECT_TRUE(KeyHintSingleton::GetInstance()->GetSubject().empty()) << "a fresh instance after the close";
}

TEST(CaptionText, FitsUnchangedOrIsCutBeforeAnEllipsis)
{
    wxBitmap scratch(200, 20);
    wxMemoryDC dc(scratch);
    dc.SetFont(*wxNORMAL_FONT);
    const wxString title = "Set Properties";
    const int full = dc.GetTextExtent(title).GetWidth();
    const int dots = dc.GetTextExtent("...").GetWidth();
    EXPECT_EQ(crv::misc::ChopCaptionText(dc, title, full), title);
    const wxString cut = crv::misc::ChopCaptionText(dc, title, full - 1);
    EXPECT_TRUE(cut.EndsWith("...")) << cut;
    EXPECT_TRUE(title.StartsWith(cut.Left(cut.length() - 3)));
    EXPECT_LE(dc.GetTextExtent(cut).GetWidth(), full - 1);
    EXPECT_EQ(crv::misc::ChopCaptionText(dc, title, dots - 1), "...");
}

TEST(CaptionText, EachCaptionButtonTakesItsWidthFromTheTitle)
{
    wxAuiPaneInfo pane;
    pane.CloseButton(true).MaximizeButton(true).PinButton(false);
    EXPECT_EQ(myAuiDockArt::TitleWidth(wxRect(0, 0, 155, 18), pane, 14), 155 - 5 - 28);
    pane.CloseButton(false).MaximizeButton(false);
    EXPECT_EQ(myAuiDockArt::TitleWidth(wxRect(0, 0, 155, 18), pane, 14), 150);
}

TEST(KeyHints, OnlyKnownContextsChangeTheSubjectAndAFreshInstanceHasOnlyPerformer)
{
    KeyHintSingleton::DestroyInstance();
    KeyHintSingleton::DestroyInstance(); // none: nothing happens
    KeyHintSingleton* hints = KeyHintSingleton::GetInstance();
    hints->SetContext("Performer", "A1");
    EXPECT_EQ(hints->GetSubject(), "A1");
    EXPECT_EQ(hints->GetCurrentContextName(), "Performer");
    hints->SetContext("Executant", "B2"); // a translated name finds no context
    EXPECT_EQ(hints->GetSubject(), "A1");
    KeyHintSingleton::DestroyInstance();
    EXPECT_TRUE(KeyHintSingleton::GetInstance()->GetCurrentContextName().empty());

    KeyHintSingleton::Context context;
    context.hints = { { 4, "add to selection" }, { 0, "select" }, { 7, "odd" } };
    EXPECT_EQ(KeyHintSingleton::FormatHints(context), "0: No Key: select\n1: Shift Key: add to selection\n2: : odd\n");
}

} // namespace

// The mode toggles show the mode that clicks in the field view act in, whoever changed it: opening a form tool
// switches to form mode, and closing its pane with the X leaves that mode in force and on the toggles.
TEST_F(BarsTest, TheModeTogglesShowTheModeInForce)
{
    ToggleToolbar* bar = frame->GetToggleToolbar();
    ToolSingleton* tools = ToolSingleton::GetInstance();
    const auto shown = [&](int mode) {
        for (int m : { crv::code::MODE_PERFORMER, crv::code::MODE_FORM, crv::code::MODE_PATH })
            if (bar->IsToggleOn(m) != (m == mode))
                return false;
        return true;
    };
    EXPECT_TRUE(shown(tools->GetToolMode()));
    ASSERT_TRUE(tools->SetTool(811));
    EXPECT_EQ(tools->GetToolMode(), crv::code::MODE_FORM);
    EXPECT_TRUE(shown(crv::code::MODE_FORM)) << "the line tool's form mode";

    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("ToolPane");
    ASSERT_TRUE(pane.IsOk());
    wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
    close.SetManager(&frame->GetAuiManager());
    close.SetPane(&pane);
    close.SetCanVeto(true);
    frame->GetEventHandler()->ProcessEvent(close);
    EXPECT_NE(tools->GetToolId(), 811) << "the pane's X closed the tool";
    EXPECT_TRUE(shown(tools->GetToolMode())) << "after the close, mode " << tools->GetToolMode();
    tools->SetToolMode(crv::code::MODE_PATH);
    EXPECT_TRUE(shown(crv::code::MODE_PATH));
}

// A click on a view toggle shows that view, and the toggles then press its toggle alone, whichever view was on.
TEST_F(BarsTest, AViewToggleShowsItsViewAndPressesItAlone)
{
    ToggleToolbar* bar = frame->GetToggleToolbar();
    const int views[] = { crv::code::VIEW_2D, crv::code::VIEW_3D, crv::code::VIEW_PRINT };
    for (const int view : { crv::code::VIEW_PRINT, crv::code::VIEW_2D, crv::code::VIEW_3D, crv::code::VIEW_PRINT,
             crv::code::VIEW_PRINT, crv::code::VIEW_3D, crv::code::VIEW_2D }) {
        Toggle(view);
        EXPECT_EQ(frame->GetPanelMain()->GetDisplayMode(), view);
        for (const int other : views)
            EXPECT_EQ(bar->IsToggleOn(other), other == view) << "toggle " << other << " after " << view;
    }
}
