// The "canvas" object of drill JSON files, both ways.

#include "field/FieldTestSupport.h"
#include "platform/json/wxJSONValue.h"

using fieldtest::CanvasTest;

namespace {

TEST_F(CanvasTest, JsonOfPresetHasNoNumbering)
{
    wxJSONValue root;
    gui->EmitJson(root);
    const wxJSONValue& canvas = root["canvas"];
    EXPECT_DOUBLE_EQ(canvas["size"][0].AsDouble(), 360.0);
    EXPECT_DOUBLE_EQ(canvas["size"][1].AsDouble(), 160.0);
    EXPECT_EQ(canvas["size"].Size(), 2);
    EXPECT_EQ(canvas["type"].AsString(), "collegeFootball");
    const wxJSONValue& depth = canvas["grid"]["depthDivision"];
    EXPECT_DOUBLE_EQ(depth["majorDistance"].AsDouble(), 7.5);
    EXPECT_EQ(depth["minorDivisions"].AsInt(), 4);
    EXPECT_NEAR(depth["alignment"].AsDouble(), -80.0, 1e-4); // the front sideline, in feet
    EXPECT_FALSE(depth.HasMember("numbering"));
}

TEST_F(CanvasTest, CustomCanvasJsonRoundTrip)
{
    gui->SetFieldType(FIELD_CUSTOM, false);
    gui->SetFieldSize(84.0f, 50.0f);
    gui->SetGridDistanceBetweenMajorLines(5.0f, GRID_AXIS_WIDTH);
    gui->SerGridDivisionsBetweenMajorLines(2, GRID_AXIS_DEPTH);
    gui->SetGridAlignWidthOffset(-12.0f, true);
    CanvasGridNumberingSide& depthSide = gui->GetNumbering().GetDepthSide();
    depthSide.SetStartingValue(3);
    depthSide.SetIncrement(2);
    depthSide.SetAscending(false);
    wxJSONValue root;
    gui->EmitJson(root);
    EXPECT_EQ(root["canvas"]["grid"]["widthDivision"]["numbering"]["type"].AsString(), "letters");
    EXPECT_FALSE(root["canvas"]["grid"]["widthDivision"]["numbering"].HasMember("startingValue"));

    const CanvasGridNumbering numbering = gui->GetNumbering();
    Gui::DestroyInstance();
    gui = Gui::GetInstance();
    gui->InitCanvas();
    gui->ConvertJson(root["canvas"]);
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthInFeet(), 84.0f);
    EXPECT_FLOAT_EQ(gui->GetCanvasDepthInFeet(), 50.0f);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(0), 5.0f);
    EXPECT_EQ(gui->GetMinorDivisions(1), 2);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(0), -1.2f);
    EXPECT_TRUE(gui->GetNumbering() == numbering);
}

TEST_F(CanvasTest, JsonTypeNames)
{
    gui->SetFieldType(FIELD_390, true);
    wxJSONValue root;
    gui->EmitJson(root);
    EXPECT_EQ(root["canvas"]["type"].AsString(), "custom");
    gui->SetFieldType(FIELD_COLLEGE, true);
    gui->ConvertJson(root["canvas"]);
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthInFeet(), 390.0f);
    EXPECT_FLOAT_EQ(gui->GetCanvasDepthInFeet(), 195.0f);

    // The type is stored as it is: no preset size or hash is applied, and the names are case-sensitive.
    root["canvas"]["type"] = "NFLFootball";
    gui->ConvertJson(root["canvas"]);
    EXPECT_EQ(gui->GetFieldType(), FIELD_NFL);
    EXPECT_FLOAT_EQ(gui->GetHashOffset(), 2.0f);
    root["canvas"]["type"] = "nflFootball";
    gui->ConvertJson(root["canvas"]);
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
}

TEST_F(CanvasTest, JsonLettersKeepNumberSettings)
{
    gui->SetFieldType(FIELD_CUSTOM, false);
    CanvasGridNumberingSide& width = gui->GetNumbering().GetWidthSide();
    width.SetStartingValue(7);
    width.SetIncrement(3);
    width.SetAscending(false);
    wxJSONValue root;
    gui->EmitJson(root);
    root["canvas"]["grid"]["widthDivision"]["numbering"]["startingValue"] = 99;
    gui->ConvertJson(root["canvas"]);
    EXPECT_EQ(width.GetType(), CanvasGridNumberingSide::LETTERS);
    EXPECT_EQ(width.GetStartingValue(), 7);
    EXPECT_EQ(width.GetIncrement(), 3);
    EXPECT_FALSE(width.IsAscending());
}

// Values that would leave a grid without lines (or endless ones) keep what the canvas had.
TEST_F(CanvasTest, JsonWithUnusableGridKeepsCurrentValues)
{
    wxJSONValue root;
    gui->EmitJson(root);
    wxJSONValue& canvas = root["canvas"];
    canvas["grid"]["widthDivision"]["minorDivisions"] = 0;
    canvas["grid"]["depthDivision"]["majorDistance"] = 0.0;
    canvas["size"][0] = -5;
    canvas.Remove("type");
    gui->ConvertJson(canvas);
    EXPECT_EQ(gui->GetMinorDivisions(0), 4);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(1), 7.5f);
    EXPECT_FLOAT_EQ(gui->GetHalfWidth(), 18.0f);
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);

    wxJSONValue integers;
    integers["size"][0] = 100;
    integers["size"][1] = 60;
    integers["grid"]["widthDivision"]["majorDistance"] = 10;
    gui->ConvertJson(integers);
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthInFeet(), 100.0f);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(0), 10.0f);
}

} // namespace
