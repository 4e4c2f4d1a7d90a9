// The canvas definition: presets and custom sizes, alignment, snapping and colours.

#include "foundation/Codes.h"
#include "field/FieldTestSupport.h"
#include "foundation/DebugBuffer.h"

using fieldtest::CanvasTest;

namespace {

struct PresetCase {
    int type;
    float halfWidth;
    float halfDepth;
    float hash;
};

class PresetTest : public CanvasTest, public ::testing::WithParamInterface<PresetCase> { };

TEST_P(PresetTest, PresetSetsSizeHashAndFrontSidelineOrigin)
{
    const PresetCase& c = GetParam();
    gui->SetFieldType(FIELD_CUSTOM, false);
    gui->SetFieldSize(100.0f, 50.0f);
    gui->SetFieldType(c.type, true);
    EXPECT_EQ(gui->GetFieldType(), c.type);
    EXPECT_FLOAT_EQ(gui->GetHalfWidth(), c.halfWidth);
    EXPECT_FLOAT_EQ(gui->GetHalfDepth(), c.halfDepth);
    EXPECT_FLOAT_EQ(gui->GetHashOffset(), c.hash);
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthInFeet(), c.halfWidth * 20.0f);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(0), 0.0f);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(1), -c.halfDepth);
}

INSTANTIATE_TEST_SUITE_P(AllPresets, PresetTest,
    ::testing::Values(PresetCase { 417, 18, 8, 2.0f }, PresetCase { 418, 18, 8, 2.666f },
        PresetCase { 420, 18, 7.875f, 1.875f }, PresetCase { 421, 18, 7.875f, 2.625f },
        PresetCase { 422, 19.5f, 9.75f, 2.55f }, PresetCase { 423, 18, 8, 0.925f }));

TEST_F(CanvasTest, SetUpValues)
{
    EXPECT_EQ(gui->GetFieldType(), FIELD_COLLEGE);
    EXPECT_EQ(gui->GetCanvasName(), "NONE");
    EXPECT_EQ(gui->GetSnapSize(), crv::code::SNAP_STEP);
    EXPECT_EQ(gui->GetGridType(), 600);
    EXPECT_EQ(gui->GetPageOutlineWidth(), 12);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(0), 7.5f);
    EXPECT_EQ(gui->GetMinorDivisions(1), 4);
    EXPECT_FLOAT_EQ(gui->GetMinorGridSpacing(0), 1.875f);
}

TEST_F(CanvasTest, CustomKeepsPresetAndPresetAfterCustomResetsGrid)
{
    gui->SetFieldType(FIELD_390, true);
    gui->SetFieldType(FIELD_CUSTOM, false);
    EXPECT_FLOAT_EQ(gui->GetHalfWidth(), 19.5f);
    EXPECT_FLOAT_EQ(gui->GetHashOffset(), 2.55f);
    gui->SetGridDistanceBetweenMajorLines(10.0f, GRID_AXIS_WIDTH);
    gui->SerGridDivisionsBetweenMajorLines(2, GRID_AXIS_DEPTH);
    gui->SetCanvasName("/tmp/x.cnv");
    gui->SetFieldType(FIELD_COLLEGE, true);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(0), 7.5f);
    EXPECT_EQ(gui->GetMinorDivisions(1), 4);
    EXPECT_EQ(gui->GetCanvasName(), "NONE");
    EXPECT_FALSE(gui->GetUseFloorImage());
}

TEST_F(CanvasTest, InvalidFieldTypeKeepsSize)
{
    gui->SetFieldType(999, true);
    EXPECT_EQ(gui->GetFieldType(), 999);
    EXPECT_FLOAT_EQ(gui->GetHalfWidth(), 18.0f);
}

TEST_F(CanvasTest, FieldSizeKeepsDimensionGivenAsMinusOne)
{
    gui->SetFieldSize(-1.0f, 200.0f);
    EXPECT_FLOAT_EQ(gui->GetHalfWidth(), 18.0f);
    EXPECT_FLOAT_EQ(gui->GetHalfDepth(), 10.0f);
}

TEST_F(CanvasTest, AlignmentOrigins)
{
    gui->SetGridAlignWidthType(ALIGN_WIDTH_LEFT, true);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(0), -18.0f);
    gui->SetGridAlignWidthType(ALIGN_WIDTH_RIGHT, true);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(0), 18.0f);
    gui->SetGridAlignWidthOffset(25.0f, true);
    EXPECT_EQ(gui->GetGridAlignWidthType(), ALIGN_WIDTH_CUSTOM);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(0), 2.5f);
    gui->SetGridAlignDepthType(ALIGN_DEPTH_BACK_HASH, true);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(1), 2.0f);
    // The custom canvas has no hashes: the depth grid falls back to the front sideline.
    gui->SetFieldType(FIELD_CUSTOM, false);
    gui->SetGridAlignDepthType(ALIGN_DEPTH_BACK_HASH, true);
    EXPECT_EQ(gui->GetGridAlignDepthType(), ALIGN_DEPTH_FRONT_SIDELINE);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(1), -8.0f);
}

TEST_F(CanvasTest, GridSettersRejectUnknownAxis)
{
    gui->SetGridDistanceBetweenMajorLines(5.0f, 99);
    gui->SerGridDivisionsBetweenMajorLines(9, 99);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(0), 7.5f);
    EXPECT_EQ(gui->GetMinorDivisions(0), 4);
    gui->SetGridDistanceBetweenMajorLinesByDivisions(0, GRID_AXIS_WIDTH);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(0), 360.0f);
    gui->SetGridDistanceBetweenMajorLinesByDivisions(4, GRID_AXIS_DEPTH);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(1), 40.0f);
}

TEST_F(CanvasTest, GridTypeToggle)
{
    EXPECT_EQ(gui->SetGridType(0), 0);
    EXPECT_EQ(gui->SetGridType(0), 600);
    EXPECT_EQ(gui->SetGridType(601), 601);
    EXPECT_EQ(gui->SetGridType(0), 601);
    EXPECT_EQ(gui->SetGridType(7), 601);
}

struct SnapCase {
    int snapSize;
    float x;
    float expected;
};

class SnapTest : public CanvasTest, public ::testing::WithParamInterface<SnapCase> { };

TEST_P(SnapTest, SnapsToNearestStepFractionHalfGoesToOrigin)
{
    const SnapCase& c = GetParam();
    gui->SetSnapMode(c.snapSize);
    const VECTOR3 out = gui->SnapToGrid(VECTOR3(c.x, -8.0f + c.x, 0.7f));
    EXPECT_NEAR(out.x, c.expected, 1e-5f);
    EXPECT_NEAR(out.y, -8.0f + c.expected, 1e-5f); // the depth grid starts at the front sideline
    EXPECT_EQ(out.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EachSnapSize, SnapTest,
    ::testing::Values(SnapCase { 413, 0.28f, 0.1875f }, SnapCase { 413, 0.29f, 0.375f },
        SnapCase { 413, -0.29f, -0.375f }, SnapCase { 413, 0.28125f, 0.1875f }, SnapCase { 414, 0.14f, 0.09375f },
        SnapCase { 414, 0.15f, 0.1875f }, SnapCase { 415, 0.07f, 0.046875f }, SnapCase { 415, 0.075f, 0.09375f }));

TEST_F(CanvasTest, NoSnappingKeepsPointAndZ)
{
    gui->SetSnapMode(crv::code::SNAP_NONE);
    EXPECT_EQ(gui->SnapToGrid(VECTOR3(0.28f, 0.3f, 2.0f)), VECTOR3(0.28f, 0.3f, 2.0f));
    gui->SetSnapMode(500); // ignored
    EXPECT_EQ(gui->GetSnapSize(), crv::code::SNAP_NONE);
}

TEST_F(CanvasTest, SnapAgainstLeftEndOriginAndZeroDivisions)
{
    gui->SetGridAlignWidthType(ALIGN_WIDTH_LEFT, true);
    EXPECT_NEAR(gui->SnapToGrid(VECTOR3(0.28f, 0, 0)).x, 0.1875f, 1e-4f);
    gui->SerGridDivisionsBetweenMajorLines(0, GRID_AXIS_DEPTH);
    EXPECT_FLOAT_EQ(gui->SnapToGrid(VECTOR3(0, 3.3f, 0)).y, -8.0f);
}

TEST_F(CanvasTest, ColoursById)
{
    gui->SetColour(COLOUR_LINES, wxColour(255, 128, 0));
    EXPECT_EQ(gui->GetColour(COLOUR_LINES), wxColour(255, 128, 0, 255));
    gui->SetColourVector(COLOUR_HASHES, VECTOR4(0.5f, 0.5f, 0.5f, 0.2f));
    EXPECT_EQ(gui->GetColour(COLOUR_HASHES), wxColour(127, 127, 127, 255));

    const wxColour ground = gui->GetColour(COLOUR_GROUND);
    gui->SetColour(COLOUR_ALL_LINES, wxColour(10, 20, 30));
    for (int id : { 401, 402, 403, 404 })
        EXPECT_EQ(gui->GetColour(id), wxColour(10, 20, 30)) << id;
    EXPECT_EQ(gui->GetColour(COLOUR_GROUND), ground);

    gui->SetColour(COLOUR_PAGE_YARD_NUMBERS, wxColour(1, 2, 3, 4));
    EXPECT_EQ(gui->GetColour(COLOUR_PAGE_YARD_NUMBERS), wxColour(1, 2, 3, 4));
    EXPECT_EQ(gui->GetColour(COLOUR_PAGE_MAJOR_GRID), wxColour(140, 140, 140));
    EXPECT_FALSE(gui->GetColour(410).IsOk());
    EXPECT_EQ(gui->GetColour(400), wxColour(0, 0, 0, 255));

    gui->ResetFieldColours();
    gui->ResetPrintColours();
    EXPECT_EQ(gui->GetColour(COLOUR_LINES), wxColour(255, 255, 255));
    EXPECT_EQ(gui->GetColour(COLOUR_PAGE_YARD_NUMBERS), wxColour(140, 140, 140));
}

TEST_F(CanvasTest, ReinitialiseRestoresSetUpValues)
{
    gui->SetFieldType(FIELD_CUSTOM, false);
    gui->SetFieldSize(100.0f, 60.0f);
    gui->SetGridAlignWidthOffset(12.0f, true);
    gui->SetSnapMode(crv::code::SNAP_NONE);
    gui->Reinitialise();
    EXPECT_EQ(gui->GetFieldType(), FIELD_COLLEGE);
    EXPECT_FLOAT_EQ(gui->GetHalfWidth(), 18.0f);
    EXPECT_EQ(gui->GetSnapSize(), crv::code::SNAP_STEP);
    EXPECT_EQ(gui->GetGridAlignWidthType(), ALIGN_WIDTH_CENTRE);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(0), 0.0f);
}

} // namespace
