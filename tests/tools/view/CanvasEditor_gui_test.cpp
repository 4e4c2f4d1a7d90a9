// The canvas editor in the program's own main window: it shows the canvas alone while open and leaves the 2D view;
// its edits show on the field at once, undo and redo exactly through the frame's commands, refuse values the
// canvas cannot take, and a canvas file's unsaved edits are guarded when the editor closes.

#include "tools/view/ViewToolFixture.h"

#include "field/CanvasGridNumberingSide.h"
#include "frame/ToggleToolbar.h"
#include "model/ViewsPort.h"
#include "tools/view/ToolCEPanel.h"
#include "undo/CanvasState.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"

#include <wx/filename.h>
#include <wx/image.h>

using canvastest::CanvasState;
using Answer = crv::FileDialogs::Answer;

namespace {

constexpr int kEditor = 805;

class CanvasEditorTest : public viewtooltest::ViewToolFixture {
protected:
    void SetUp() override
    {
        ViewToolFixture::SetUp();
        ports.Wire(crv::ports::Views().RemovePanelGroup, [this] { ++pageGroupsRemoved; });
        ASSERT_TRUE(Open(kEditor));
        ASSERT_NE(Editor(), nullptr);
    }
    ToolCEPanel* Editor() const { return PanelOf<ToolCEPanel>(); }
    mySpinCtrl* Spin(int id) const { return Editor()->GetSpin(id); }
    Gui& Canvas() const { return *Gui::GetInstance(); }
    void Undo() { Command(crv::code::CMD_UNDO); }
    void Redo() { Command(crv::code::CMD_REDO); }
    static wxString TempFile(const char* name) { return wxString(crvtest::TempHome()) + "/" + name; }
    wxString FloorImage()
    {
        const wxString path = TempFile("checks.png");
        wxImage image(16, 16);
        image.SetRGB(wxRect(0, 0, 16, 16), 230, 20, 20);
        image.SaveFile(path, wxBITMAP_TYPE_PNG);
        return path;
    }
    // A custom canvas saved through the editor: its file is the canvas name and nothing is unsaved.
    wxString SaveCustomCanvas(const char* name)
    {
        Enter(Spin(ToolCEPanel::ID_WIDTH_FEET), 200);
        dialogs.paths.push_back(TempFile(name));
        Press(Editor()->GetSaveCanvasButton());
        return Canvas().GetCanvasName();
    }

    int pageGroupsRemoved = 0;
};

TEST_F(CanvasEditorTest, ShowsTheCanvasAloneWhileOpenAndLeavesThe2DView)
{
    EXPECT_EQ(DisplayMode(), crv::code::VIEW_2D_FIELD_ONLY);
    EXPECT_EQ(view->GetCamera().GetViewMode(), crv::code::VIEW_2D_FIELD_ONLY);
    EXPECT_TRUE(frame->GetToggleToolbar()->IsToggleOn(crv::code::VIEW_2D));
    EXPECT_GT(pageGroupsRemoved, 0);
    ASSERT_TRUE(Open(crv::code::DEFAULT_TOOL));
    EXPECT_EQ(DisplayMode(), crv::code::VIEW_2D);
    EXPECT_EQ(view->GetCamera().GetViewMode(), crv::code::VIEW_2D);

    // Opened from 3D it still shows the canvas view, and closing returns to 2D, not 3D.
    frame->SetViewMode(crv::code::VIEW_3D, true);
    ASSERT_TRUE(Open(kEditor));
    EXPECT_EQ(DisplayMode(), crv::code::VIEW_2D_FIELD_ONLY);
    // A view switch closes the editor first.
    frame->SetViewMode(crv::code::VIEW_3D, true);
    EXPECT_NE(CurrentToolId(), kEditor);
    frame->SetViewMode(crv::code::VIEW_3D, true);
    ASSERT_TRUE(Open(kEditor));
    ASSERT_TRUE(Open(crv::code::DEFAULT_TOOL));
    EXPECT_EQ(DisplayMode(), crv::code::VIEW_2D);
}

TEST_F(CanvasEditorTest, SizeAndColourShowOnTheFieldAndUndoExactly)
{
    const std::string before = CanvasState(Canvas());
    const VECTOR3 outside(14.0f, 0.5f, 0.0f); // 140 ft from the centre: on a 360 ft field, beside a 200 ft one
    const auto grassThere = PixelAt(outside);
    Screenshot("canvas_editor_preset");

    Enter(Spin(ToolCEPanel::ID_WIDTH_FEET), 200);
    Enter(Spin(ToolCEPanel::ID_WIDTH_INCHES), 6);
    EXPECT_FLOAT_EQ(Canvas().GetCanvasWidthInFeet(), 200.5f);
    EXPECT_FLOAT_EQ(Canvas().GetCanvasDepthInFeet(), 160.0f);
    EXPECT_EQ(Canvas().GetFieldType(), FIELD_CUSTOM);
    EXPECT_EQ(Editor()->GetPresetChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Editor()->GetAlignDepthChoice()->GetCount(), 4u);
    EXPECT_EQ(Editor()->GetAlignDepthChoice()->GetStringSelection(), "Front");
    EXPECT_FALSE(Near(PixelAt(outside), grassThere, 10)) << "the narrower canvas does not show";

    const VECTOR3 inside(5.0f, 4.0f, 0.0f);
    const auto grass = PixelAt(inside);
    Pick(Editor()->GetColourPicker(COLOUR_GROUND), wxColour(200, 30, 200));
    // Between the grid lines the floor turns magenta: more blue, less green.
    const auto magenta = PixelAt(inside);
    EXPECT_GT(magenta[2], grass[2] + 40);
    EXPECT_LT(magenta[1], grass[1]);
    Screenshot("canvas_editor_custom");

    const std::string after = CanvasState(Canvas());
    for (int i = 0; i < 3; ++i)
        Undo();
    EXPECT_EQ(CanvasState(Canvas()), before);
    EXPECT_EQ(Editor()->GetPresetChoice()->GetSelection(), 0);
    EXPECT_EQ(Spin(ToolCEPanel::ID_WIDTH_FEET)->GetValue(), 360);
    for (int i = 0; i < 3; ++i)
        Redo();
    EXPECT_EQ(CanvasState(Canvas()), after);
    // Undo and redo stay on the editor's stack, never the drill's.
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 0);
}

TEST_F(CanvasEditorTest, EveryRecordedControlUndoesExactly)
{
    Enter(Spin(ToolCEPanel::ID_DEPTH_FEET), 120); // custom, so the grid controls edit a custom canvas
    struct Step {
        const char* name;
        std::function<void()> work;
    };
    const Step steps[] = {
        { "width major", [&] { Enter(Spin(ToolCEPanel::ID_WIDTH_MAJOR_FEET), 10); } },
        { "depth major inches", [&] { Enter(Spin(ToolCEPanel::ID_DEPTH_MAJOR_INCHES), 3); } },
        { "width count",
            [&] {
                Select(Editor()->GetRadio("By # of Divisions", ToolCEPanel::AXIS_WIDTH));
                Enter(Spin(ToolCEPanel::ID_WIDTH_DIVISIONS), 8);
            } },
        { "depth minor", [&] { Enter(Spin(ToolCEPanel::ID_DEPTH_MINOR), 3); } },
        { "hash colour", [&] { Pick(Editor()->GetColourPicker(COLOUR_HASHES), *wxRED); } },
        { "reset colours", [&] { Press(Editor()->GetResetColoursButton()); } },
        { "preset", [&] { Choose(Editor()->GetPresetChoice(), 4); } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::string before = CanvasState(Canvas());
        const int recorded = Editor()->GetUndoStack().GetUndoCount();
        step.work();
        const std::string after = CanvasState(Canvas());
        ASSERT_NE(after, before);
        EXPECT_EQ(Editor()->GetUndoStack().GetUndoCount(), recorded + 1);
        Undo();
        EXPECT_EQ(CanvasState(Canvas()), before);
        Redo();
        EXPECT_EQ(CanvasState(Canvas()), after);
    }
    EXPECT_EQ(Canvas().GetFieldType(), FIELD_NFL);
    EXPECT_FLOAT_EQ(Canvas().GetHashOffset(), 0.925f);
    // The measurement spin does nothing while the count is chosen.
    const int recorded = Editor()->GetUndoStack().GetUndoCount();
    Enter(Spin(ToolCEPanel::ID_WIDTH_MAJOR_FEET), 20);
    EXPECT_EQ(Editor()->GetUndoStack().GetUndoCount(), recorded);
}

TEST_F(CanvasEditorTest, APresetThenUndoBringsTheFloorImageBack)
{
    Enter(Spin(ToolCEPanel::ID_WIDTH_FEET), 240);
    dialogs.paths.push_back(FloorImage());
    Press(Editor()->GetLoadImageButton());
    ASSERT_TRUE(Canvas().GetUseFloorImage());
    EXPECT_EQ(Editor()->GetFloorImageLabel()->GetLabel(), "checks.png");
    const std::string custom = CanvasState(Canvas());

    Choose(Editor()->GetPresetChoice(), 1);
    EXPECT_EQ(Canvas().GetFieldType(), FIELD_HIGH_SCHOOL);
    EXPECT_TRUE(Canvas().GetFloorImagePath().empty());
    Undo();
    EXPECT_EQ(CanvasState(Canvas()), custom);
    EXPECT_EQ(Editor()->GetFloorImageLabel()->GetLabel(), "checks.png");

    // A file that is no image is refused and leaves the floor as it was.
    const wxString notImage = TempFile("not-an-image.png");
    wxFile(notImage, wxFile::write).Write("not an image");
    dialogs.paths.push_back(notImage);
    Press(Editor()->GetLoadImageButton());
    EXPECT_EQ(CanvasState(Canvas()), custom);
    ASSERT_EQ(dialogs.messages.size(), 1u);

    Press(Editor()->GetClearImageButton());
    EXPECT_FALSE(Canvas().GetUseFloorImage());
    EXPECT_EQ(Editor()->GetFloorImageLabel()->GetLabel(), "");
}

TEST_F(CanvasEditorTest, ValuesTheCanvasCannotTakeAreRefusedWithAMessage)
{
    const std::string before = CanvasState(Canvas());
    Enter(Spin(ToolCEPanel::ID_WIDTH_FEET), 0);
    Enter(Spin(ToolCEPanel::ID_WIDTH_FEET), 1000);
    Enter(Spin(ToolCEPanel::ID_WIDTH_MAJOR_FEET), 1);
    const std::string wide = CanvasState(Canvas());
    // 1000 ft at 1 ft a major line and 100 minor lines each would draw 300000 lines.
    Enter(Spin(ToolCEPanel::ID_WIDTH_MINOR), 100);
    EXPECT_EQ(CanvasState(Canvas()), wide);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].Find("more than 0 ft"), wxNOT_FOUND);
    EXPECT_NE(warnings[1].Find("too many lines"), wxNOT_FOUND);
    // The spins show the model again, and the refusals recorded nothing.
    EXPECT_EQ(Spin(ToolCEPanel::ID_WIDTH_MINOR)->GetValue(), 4);
    EXPECT_EQ(Editor()->GetUndoStack().GetUndoCount(), 2);
    Undo();
    Undo();
    EXPECT_EQ(CanvasState(Canvas()), before);
}

TEST_F(CanvasEditorTest, SpinsShowFeetAndInchesWithinTheirRanges)
{
    // Measured from the edge: 10 ft on a 360 ft canvas is 170 ft left of the centre.
    Enter(Spin(ToolCEPanel::ID_ALIGN_WIDTH_FEET), 10);
    EXPECT_FLOAT_EQ(Canvas().GetGridAlignWidthOffset(), -170.0f);
    EXPECT_EQ(Canvas().GetGridAlignWidthType(), ALIGN_WIDTH_CUSTOM);
    EXPECT_EQ(Editor()->GetAlignWidthChoice()->GetStringSelection(), "Custom");
    Canvas().SetGridAlignWidthOffset(-182.5f, true); // 2.5 ft beyond the left edge
    Editor()->UpdateToolDisplay();
    EXPECT_EQ(Spin(ToolCEPanel::ID_ALIGN_WIDTH_FEET)->GetValue(), -3);
    EXPECT_EQ(Spin(ToolCEPanel::ID_ALIGN_WIDTH_INCHES)->GetValue(), 6);

    Canvas().SetFieldType(FIELD_CUSTOM, true);
    Canvas().SetFieldSize(100.99f, 80.5f);
    Canvas().SetGridDistanceBetweenMajorLines(0.0f, GRID_AXIS_DEPTH);
    Editor()->UpdateToolDisplay();
    EXPECT_EQ(Spin(ToolCEPanel::ID_WIDTH_FEET)->GetValue(), 101);
    EXPECT_EQ(Spin(ToolCEPanel::ID_WIDTH_INCHES)->GetValue(), 0);
    EXPECT_EQ(Spin(ToolCEPanel::ID_DEPTH_FEET)->GetValue(), 80);
    EXPECT_EQ(Spin(ToolCEPanel::ID_DEPTH_INCHES)->GetValue(), 6);
    EXPECT_EQ(Spin(ToolCEPanel::ID_DEPTH_DIVISIONS)->GetValue(), 1);
}

TEST_F(CanvasEditorTest, NumberingOfACustomCanvasFollowsTheChosenSide)
{
    EXPECT_FALSE(Editor()->GetNumberingTypeChoice()->IsEnabled());
    Enter(Spin(ToolCEPanel::ID_WIDTH_FEET), 300);
    EXPECT_TRUE(Editor()->GetNumberingTypeChoice()->IsEnabled());
    // "Front" edits the depth record (numbers), "Side" the width record (letters: no number options).
    EXPECT_TRUE(Editor()->IsNumberGroupShown());
    Enter(Spin(ToolCEPanel::ID_INCREMENT), 5);
    Select(Editor()->GetRadio("Decesnding", 0));
    EXPECT_EQ(Canvas().GetGridNumbering().GetDepthSide().GetIncrement(), 5);
    EXPECT_FALSE(Canvas().GetGridNumbering().GetDepthSide().IsAscending());
    Select(Editor()->GetRadio("Side", 0));
    EXPECT_EQ(Editor()->GetNumberingSideIndex(), 0);
    EXPECT_FALSE(Editor()->IsNumberGroupShown());
    Choose(Editor()->GetNumberingTypeChoice(), 1);
    EXPECT_EQ(Canvas().GetGridNumbering().GetWidthSide().GetType(), 1);
    EXPECT_TRUE(Editor()->IsNumberGroupShown());
    EXPECT_EQ(Spin(ToolCEPanel::ID_INCREMENT)->GetValue(), 1);
    // The lower sections in sight for the screenshots.
    Editor()->CollapseFirstSection(false);
    Editor()->CollapseSecondSection(false);
    Screenshot("canvas_editor_grid");
    Editor()->CollapseThirdSection(false);
    Screenshot("canvas_editor_numbering");
}

TEST_F(CanvasEditorTest, CanvasFileRoundTripsThroughSaveAndLoad)
{
    Enter(Spin(ToolCEPanel::ID_DEPTH_FEET), 90);
    Pick(Editor()->GetColourPicker(COLOUR_MINOR_GRID), wxColour(10, 200, 90));
    dialogs.paths.push_back(TempFile("round"));
    Press(Editor()->GetSaveCanvasButton());
    const wxString path = TempFile("round.cnv");
    ASSERT_TRUE(wxFileName::FileExists(path));
    EXPECT_EQ(Canvas().GetCanvasName(), path);
    EXPECT_FALSE(Editor()->HasUnsavedChanges());
    const std::string saved = CanvasState(Canvas());

    Choose(Editor()->GetPresetChoice(), 0); // a file canvas with nothing unsaved: no question
    EXPECT_TRUE(dialogs.asked.size() == 1u);
    dialogs.paths.push_back(path);
    Press(Editor()->GetLoadCanvasButton());
    EXPECT_EQ(CanvasState(Canvas()), saved);
    EXPECT_EQ(Editor()->GetUndoStack().GetUndoCount(), 0);
    EXPECT_EQ(Editor()->GetAlignDepthChoice()->GetCount(), 4u);
}

TEST_F(CanvasEditorTest, UnsavedEditsOfACanvasFileAreGuardedOnClose)
{
    const wxString path = SaveCustomCanvas("guarded.cnv");
    ASSERT_TRUE(wxFileName::FileExists(path));
    Pick(Editor()->GetColourPicker(COLOUR_LINES), *wxBLUE);
    ASSERT_TRUE(Editor()->HasUnsavedChanges());

    // Cancel keeps the editor.
    dialogs.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(Open(crv::code::DEFAULT_TOOL));
    EXPECT_EQ(CurrentToolId(), kEditor);
    // Yes whose save fails keeps it too, and says why.
    dialogs.answers.push_back(Answer::Yes);
    dialogs.paths.push_back(TempFile("no-such-folder/guarded.cnv"));
    EXPECT_FALSE(Open(crv::code::DEFAULT_TOOL));
    EXPECT_EQ(CurrentToolId(), kEditor);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // So does Yes with the save chooser cancelled.
    dialogs.answers.push_back(Answer::Yes);
    dialogs.paths.push_back(std::nullopt);
    EXPECT_FALSE(Open(crv::code::DEFAULT_TOOL));
    EXPECT_EQ(Canvas().GetCanvasName(), path);

    // No closes it; the edited canvas stays in the drill instead of pointing at the file.
    dialogs.answers.push_back(Answer::No);
    EXPECT_TRUE(Open(crv::code::DEFAULT_TOOL));
    EXPECT_NE(CurrentToolId(), kEditor);
    EXPECT_EQ(Canvas().GetCanvasName(), "NONE");
    EXPECT_EQ(Canvas().GetColour(COLOUR_LINES), *wxBLUE);
}

TEST_F(CanvasEditorTest, YesSavesBeforeACustomCanvasTurnsIntoAPreset)
{
    const wxString path = SaveCustomCanvas("kept.cnv");
    Enter(Spin(ToolCEPanel::ID_DEPTH_FEET), 100);
    dialogs.answers.push_back(Answer::Yes);
    dialogs.paths.push_back(path);
    Choose(Editor()->GetPresetChoice(), 2);
    EXPECT_EQ(Canvas().GetFieldType(), FIELD_PERFECT_COLLEGE);
    // The file holds the edit that was saved on the way.
    ASSERT_TRUE(Canvas().LoadField(path, nullptr));
    EXPECT_FLOAT_EQ(Canvas().GetCanvasDepthInFeet(), 100.0f);
    // Cancel stops the preset.
    Pick(Editor()->GetColourPicker(COLOUR_LINES), *wxGREEN);
    dialogs.answers.push_back(Answer::Cancel);
    const std::string before = CanvasState(Canvas());
    Choose(Editor()->GetPresetChoice(), 0);
    EXPECT_EQ(CanvasState(Canvas()), before);
    EXPECT_EQ(Editor()->GetPresetChoice()->GetSelection(), wxNOT_FOUND);
}

} // namespace
