// Readable positions on football and custom canvases, and the grid iterators behind them.

#include "field/FieldTestSupport.h"

#include <algorithm>
#include <cmath>

using fieldtest::CanvasTest;

namespace {

struct FootballCase {
    float x;
    float y;
    bool abbreviated;
    const char* width;
    const char* depth;
};

class FootballReadableTest : public CanvasTest, public ::testing::WithParamInterface<FootballCase> { };

TEST_P(FootballReadableTest, ReadsLikeTheFieldIsMarked)
{
    const FootballCase& c = GetParam();
    wxString depth = "D:";
    const wxString width = gui->GetHumanReadablePosition(VECTOR3(c.x, c.y, 0), depth, c.abbreviated);
    EXPECT_EQ(width, wxString(c.width));
    EXPECT_EQ(depth, wxString("D:") + c.depth); // appended to what the caller had
}

INSTANTIATE_TEST_SUITE_P(CollegeField, FootballReadableTest,
    ::testing::Values(FootballCase { 0, 0, false, "On 50 ", "10.75 In Front Back Hash" },
        FootballCase { 2.0f, 2.0f, false, "2.75 Outside 45 Stage Left", "On Back Hash" },
        FootballCase { -2.0f, 0, false, "2.75 Outside 45 Stage Right", "10.75 In Front Back Hash" },
        FootballCase { 1.4f, 0, false, "0.50 Inside 45 Stage Left", "10.75 In Front Back Hash" },
        FootballCase { 1.5f, -2.0f, false, "On 45 Stage Left", "On Front Hash" },
        FootballCase { 2.0f, -2.0f, true, "2.75 Out 45 St.L", "On FH" },
        FootballCase { 0, -1.0f, false, "On 50 ", "5.25 Behind Front Hash" },
        FootballCase { 0, -8.0f, false, "On 50 ", "On Front Sideline" },
        FootballCase { 0, -9.0f, false, "On 50 ", "5.25 In Front Front Sideline" },
        FootballCase { 0, 7.0f, true, "On 50 ", "5.25 F BS" },
        // Beyond the goal line the goal line is the reference, never a "-5" line.
        FootballCase { 16.5f, 0, false, "8.00 Outside 0 Stage Left", "10.75 In Front Back Hash" },
        FootballCase { -15.9f, 0, false, "4.75 Outside 0 Stage Right", "10.75 In Front Back Hash" }));

class CustomReadableTest : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        gui->SetFieldType(FIELD_CUSTOM, false);
    }
};

TEST_F(CustomReadableTest, CentredLettersOnWidthAxis)
{
    CanvasGridIterator& xi = gui->GetWidthGridIterator();
    EXPECT_FLOAT_EQ(xi.GetFirstLine(), -19.5f);
    EXPECT_EQ(xi.GetIndexOffset(), -26);
    wxString depth;
    EXPECT_EQ(gui->GetHumanReadablePosition(VECTOR3(1.0f, -8.0f, 0), depth, false), "1.25 Outside 'B' Stage Left");
    EXPECT_EQ(gui->GetHumanReadablePosition(VECTOR3(0.0f, -8.0f, 0), depth, false), "On 'A' Stage Right");
    EXPECT_EQ(gui->GetHumanReadablePosition(VECTOR3(-1.0f, -8.0f, 0), depth, true), "1.25 Out 'B' St.R");
}

TEST_F(CustomReadableTest, UncentredNumbersOnDepthAxisHaveNoSideWord)
{
    wxString depth;
    gui->GetHumanReadablePosition(VECTOR3(0, -8.0f, 0), depth, false);
    EXPECT_EQ(depth, "On '0' ");
    depth.clear();
    gui->GetHumanReadablePosition(VECTOR3(0, -7.0f, 0), depth, false);
    EXPECT_EQ(depth, "1.25 Behind '1' ");
}

TEST_F(CustomReadableTest, GridMarkerLabels)
{
    CanvasGridIterator& xi = gui->GetWidthGridIterator();
    const std::pair<int, const char*> letters[]
        = { { 0, "A" }, { 25, "Z" }, { 26, "AA" }, { 27, "AB" }, { 51, "AZ" }, { 52, "BA" }, { -27, "AB" } };
    for (const auto& [n, label] : letters) {
        wxString text;
        xi.GetGridMarker(n, text);
        EXPECT_EQ(text, label) << n;
    }
    CanvasGridNumberingSide& depth = gui->GetNumbering().GetDepthSide();
    depth.SetStartingValue(10);
    depth.SetIncrement(2);
    depth.SetAscending(false);
    depth.SetCentred(true);
    const std::pair<int, const char*> numbers[] = { { 0, "10" }, { 1, "8" }, { 2, "6" }, { -1, "8" } };
    for (const auto& [n, label] : numbers) {
        wxString text;
        gui->GetDepthGridIterator().GetGridMarker(n, text);
        EXPECT_EQ(text, label) << n;
    }
}

class PresetIteratorTest : public CanvasTest, public ::testing::WithParamInterface<int> { };

// Lines run ascending one major step apart from just below the far edge to the near edge, and the minor
// lines split every gap into the same number of parts.
TEST_P(PresetIteratorTest, LinesCoverTheCanvas)
{
    gui->SetFieldType(GetParam(), true);
    for (int axis = 0; axis < 2; ++axis) {
        CanvasGridIterator& it = axis == 0 ? gui->GetWidthGridIterator() : gui->GetDepthGridIterator();
        const float big = it.GetBigStep();
        const float highest = gui->GetHalfExtent(axis) + big;
        const auto& lines = it.GetBigLines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_LT(lines.front(), -highest + 1e-4f);
        EXPECT_GE(lines.front(), -highest - big - 1e-4f);
        EXPECT_LE(lines.back(), highest + 1e-4f);
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i] - lines[i - 1], big, 1e-3f);
        const auto& small = it.GetSmallLines();
        for (float v : small)
            EXPECT_LE(std::fabs(v), highest + 1e-4f);
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            const auto between = std::count_if(
                small.begin(), small.end(), [&](float v) { return v > lines[i] + 1e-4f && v < lines[i + 1] - 1e-4f; });
            EXPECT_EQ(between, 3) << "gap " << i;
        }
        std::size_t walked = 0;
        it.Reset();
        while (it.HasNext()) {
            it.GetNext();
            ++walked;
        }
        EXPECT_EQ(walked, lines.size() - 1); // the line below the canvas is never handed out
    }
}

INSTANTIATE_TEST_SUITE_P(AllPresets, PresetIteratorTest, ::testing::Values(417, 418, 420, 421, 422, 423));

TEST_F(CanvasTest, DegenerateGridNeverHangs)
{
    gui->SerGridDivisionsBetweenMajorLines(0, GRID_AXIS_WIDTH);
    CanvasGridIterator& xi = gui->GetWidthGridIterator();
    EXPECT_GT(xi.GetBigLines().size(), 2u);
    EXPECT_TRUE(xi.GetSmallLines().empty());
    wxString text;
    xi.GetHumanReadable(1.0f, text, false); // no division by the zero minor step
    EXPECT_TRUE(text.StartsWith("On"));

    gui->SetGridDistanceBetweenMajorLines(0.0f, GRID_AXIS_DEPTH);
    EXPECT_TRUE(gui->GetDepthGridIterator().GetBigLines().empty());
    gui->SetGridDistanceBetweenMajorLines(1e-7f, GRID_AXIS_DEPTH);
    EXPECT_TRUE(gui->GetDepthGridIterator().GetBigLines().empty());
    EXPECT_FALSE(gui->GetDepthGridIterator().HasNext());
    EXPECT_EQ(gui->GetDepthGridIterator().GetNextSmall(), 0.0f);
}

} // namespace
