// The canvas editor's undo actions on the canvas model: each one, built before its edit, undoes the edit exactly
// and redoes it exactly, also through the editor's own stack; a preset keeps the floor image it replaces.

#include "field/FieldTestSupport.h"
#include "support/TestEnvironment.h"
#include "undo/CanvasState.h"
#include "undo/UAChangeColour.h"
#include "undo/UAChangeFieldType.h"
#include "undo/UAChangeGridDistance.h"
#include "undo/UAChangeMinorGrid.h"
#include "undo/UAResetColour.h"
#include "undo/UndoSingleton.h"

#include <functional>
#include <memory>
#include <wx/filename.h>
#include <wx/image.h>

using canvastest::CanvasState;

namespace {

class CanvasActionsTest : public fieldtest::CanvasTest {
protected:
    // A custom canvas unlike the set-up one in size, hash offset, grid and colours.
    void MakeCustom()
    {
        gui->SetFieldType(FIELD_CUSTOM, true);
        gui->SetHashOffset(1.25f);
        gui->SetFieldSize(84.5f, 50.0f);
        gui->SetGridDistanceBetweenMajorLines(5.0f, GRID_AXIS_WIDTH);
        gui->SerGridDivisionsBetweenMajorLines(2, GRID_AXIS_DEPTH);
        gui->SetColour(COLOUR_GROUND, wxColour(10, 20, 30));
        gui->SetColour(COLOUR_PAGE_LINES, wxColour(4, 5, 6));
    }

    // Records the action, makes the edit, then checks that undo gives back the canvas before it and redo the
    // canvas after it, twice round.
    void ExpectExactUndo(std::unique_ptr<UndoAction> action, const std::function<void()>& edit)
    {
        const std::string before = CanvasState(*gui);
        edit();
        const std::string after = CanvasState(*gui);
        ASSERT_NE(after, before) << "the edit changed nothing";
        stack.AddUndo(std::move(action));
        for (int round = 0; round < 2; ++round) {
            stack.Undo();
            EXPECT_EQ(CanvasState(*gui), before);
            stack.Redo();
            EXPECT_EQ(CanvasState(*gui), after);
        }
    }

    wxString FloorImage()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        const wxString path = wxString(crvtest::TempHome()) + "/floor.png";
        if (!wxFileName::FileExists(path)) {
            wxImage image(8, 8);
            image.SetRGB(wxRect(0, 0, 8, 8), 200, 30, 30);
            image.SaveFile(path, wxBITMAP_TYPE_PNG);
        }
        return path;
    }

    UndoSingleton stack;
};

TEST_F(CanvasActionsTest, EveryCanvasEditUndoesAndRedoesExactly)
{
    struct Case {
        const char* name;
        std::function<UndoAction*(Gui*)> make;
        std::function<void(Gui*)> edit;
    };
    const Case cases[] = {
        { "colour", [](Gui* g) { return new UAChangeColour(COLOUR_LINES, g); },
            [](Gui* g) { g->SetColour(COLOUR_LINES, wxColour(250, 0, 0)); } },
        { "reset colours", [](Gui* g) { return new UAResetColour(g); },
            [](Gui* g) {
                g->ResetColours();
                g->ResetPrintColours();
            } },
        { "custom size", [](Gui* g) { return new UAChangeFieldType(g); },
            [](Gui* g) {
                g->SetFieldType(FIELD_CUSTOM, true);
                g->SetFieldSize(-1.0f, 120.25f);
            } },
        { "preset from custom", [](Gui* g) { return new UAChangeFieldType(g); },
            [](Gui* g) { g->SetFieldType(FIELD_NFL, true); } },
        { "major width", [](Gui* g) { return new UAChangeGridDistance(g, GRID_AXIS_WIDTH); },
            [](Gui* g) { g->SetGridDistanceBetweenMajorLines(12.5f, GRID_AXIS_WIDTH); } },
        { "major depth by count", [](Gui* g) { return new UAChangeGridDistance(g, GRID_AXIS_DEPTH); },
            [](Gui* g) { g->SetGridDistanceBetweenMajorLinesByDivisions(3, GRID_AXIS_DEPTH); } },
        { "minor width", [](Gui* g) { return new UAChangeMinorGrid(g, GRID_AXIS_WIDTH); },
            [](Gui* g) { g->SerGridDivisionsBetweenMajorLines(7, GRID_AXIS_WIDTH); } },
        { "minor depth", [](Gui* g) { return new UAChangeMinorGrid(g, GRID_AXIS_DEPTH); },
            [](Gui* g) { g->SerGridDivisionsBetweenMajorLines(9, GRID_AXIS_DEPTH); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeCustom();
        stack.Clear();
        ExpectExactUndo(std::unique_ptr<UndoAction>(c.make(gui)), [&] { c.edit(gui); });
    }
}

TEST_F(CanvasActionsTest, UndoingAPresetRestoresTheCustomCanvasWithItsFloorImageAndFile)
{
    MakeCustom();
    ASSERT_TRUE(gui->LoadFloorTexture(FloorImage()));
    gui->SetUseFloorImage(true);
    gui->SetCanvasName("/somewhere/floor.cnv");
    // As the preset choice does it: the action first, then the image goes with the preset.
    ExpectExactUndo(std::make_unique<UAChangeFieldType>(gui), [this] {
        gui->ClearFloorTexture();
        gui->SetUseFloorImage(false);
        gui->SetFieldType(FIELD_COLLEGE, true);
    });
    stack.Undo();
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    EXPECT_EQ(gui->GetFloorImagePath(), FloorImage());
    EXPECT_TRUE(gui->GetUseFloorImage());
}

TEST_F(CanvasActionsTest, AnEditedCanvasRoundTripsThroughItsFile)
{
    MakeCustom();
    ASSERT_TRUE(gui->LoadFloorTexture(FloorImage()));
    gui->SetUseFloorImage(true);
    gui->SetGridAlignWidthOffset(-12.5f, true);
    gui->GetGridNumbering().GetDepthSide().SetIncrement(3);
    const wxString path = wxString(crvtest::TempHome()) + "/edited.cnv";
    ASSERT_TRUE(gui->SaveCanvas(path.ToStdString()));
    const std::string saved = CanvasState(*gui);

    Gui::DestroyInstance();
    gui = Gui::GetInstance();
    gui->InitCanvas();
    ASSERT_TRUE(gui->LoadField(path, nullptr));
    EXPECT_EQ(CanvasState(*gui), saved);
}

TEST_F(CanvasActionsTest, UndoBackToAPresetLetsThePresetSetItsOwnSizeAndGrid)
{
    gui->SetFieldType(FIELD_HIGH_SCHOOL, true);
    UAChangeFieldType action(gui);
    gui->SetFieldType(FIELD_CUSTOM, true);
    gui->SetFieldSize(100.5f, -1.0f);
    gui->SetGridDistanceBetweenMajorLines(3.0f, GRID_AXIS_WIDTH);
    action.HandleUndo();
    EXPECT_EQ(gui->GetFieldType(), FIELD_HIGH_SCHOOL);
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthInFeet(), 360.0f);
    EXPECT_FLOAT_EQ(gui->GetHashOffset(), 2.666f);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(0), 7.5f);
}

TEST_F(CanvasActionsTest, ColourRoundsToWholeComponentsAndANullCanvasDoesNothing)
{
    gui->SetColourVector(COLOUR_HASHES, VECTOR4(0.5f, 0.25f, 0.999f, 1.0f));
    const wxColour reported = gui->GetColour(COLOUR_HASHES);
    UAChangeColour action(COLOUR_HASHES, gui);
    gui->SetColour(COLOUR_HASHES, *wxBLUE);
    action.HandleUndo();
    EXPECT_EQ(gui->GetColour(COLOUR_HASHES), reported);
    action.HandleUndo();
    EXPECT_EQ(gui->GetColour(COLOUR_HASHES), *wxBLUE);

    const std::string before = CanvasState(*gui);
    for (UndoAction* idle : std::initializer_list<UndoAction*> { new UAChangeColour(), new UAChangeFieldType(nullptr),
             new UAChangeGridDistance(nullptr, 16), new UAChangeMinorGrid(nullptr, 17) }) {
        idle->HandleUndo();
        delete idle;
    }
    EXPECT_EQ(CanvasState(*gui), before);
}

} // namespace
