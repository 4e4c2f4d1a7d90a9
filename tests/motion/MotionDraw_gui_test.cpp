#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"

#include "support/GLTestWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kHalfExtent = 5.0;
constexpr int kDraw = 7168;
constexpr int kPick = 7170;
using Names = std::vector<GLuint>;

// A hold at (-4, -2), a straight path from there to (0, -2), then a quarter turn about (0, 0) up to (2, 0).
MotionControl Motion()
{
    MotionControl mc;
    auto hold = MotionObject::CreateMO(0);
    hold->SetStartPoint({ -4, -2, 0 });
    hold->SetEndPoint({ -4, -2, 0 });
    hold->SetSubhold(true);
    hold->SetCounts(2);
    auto line = MotionObject::CreateMO(0);
    line->SetStartPoint({ -4, -2, 0 });
    line->SetEndPoint({ 0, -2, 0 });
    line->SetCounts(4);
    auto turn = std::make_shared<MORotate>();
    turn->SetAngle(90);
    turn->SetCenters(VECTOR3(0, 0, 0), VECTOR3(0, 0, 0));
    turn->SetStartPoint({ 0, -2, 0 });
    turn->SetSubset(1);
    turn->SetCounts(4);
    mc.SetPathList({ hold, line, turn });
    mc.RecalculatePercents(10);
    return mc;
}

class MotionDrawGL : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_window = new crvtest::GLTestWindow(200, 200, "motion"); }
    static void TearDownTestSuite()
    {
        delete s_window;
        s_window = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_window->MakeCurrent());
        s_window->SetOrtho(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent);
        glDisable(GL_DEPTH_TEST);
    }

    // Every hit's names when drawing in selection mode around a field point, under one name of the caller.
    template <class Draw> std::vector<Names> Pick(double x, double y, Draw draw)
    {
        std::vector<Names> result;
        for (auto& hit : s_window->Pick(x, y, draw, 5.0, 99))
            result.push_back(hit.names);
        return result;
    }

    static crvtest::GLTestWindow* s_window;
};

crvtest::GLTestWindow* MotionDrawGL::s_window = nullptr;

} // namespace

TEST_F(MotionDrawGL, DrawNamesTheDrawnPathsInOrderSkippingHolds)
{
    MotionControl mc = Motion();
    auto draw = [&] { mc.Draw(kPick, false); };
    // The straight path is the first drawn path (the hold before it is not drawn), then its curve's segment 0 as
    // the curve's handle names {3, segment}.
    EXPECT_EQ(Pick(-2, -2, draw), (std::vector<Names> { { 99, 0, 3, 0 } }));
    // The rotation is the second drawn path, named 527 as a whole.
    const VECTOR3 onTurn = mc.GetPathList()[2]->PointAt(0.5f);
    EXPECT_EQ(Pick(onTurn.x, onTurn.y, draw), (std::vector<Names> { { 99, 1, 527 } }));
    EXPECT_TRUE(Pick(4, 4, draw).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MotionDrawGL, DrawSubsetNamesPathsByListIndex)
{
    MotionControl mc = Motion();
    const VECTOR3 onTurn = mc.GetPathList()[2]->PointAt(0.5f);
    EXPECT_EQ(
        Pick(onTurn.x, onTurn.y, [&] { mc.DrawSubset(1, kPick, false); }), (std::vector<Names> { { 99, 2, 527 } }));
    EXPECT_EQ(Pick(-2, -2, [&] { mc.DrawSubset(0, kPick, false); }), (std::vector<Names> { { 99, 1, 3, 0 } }));
    EXPECT_TRUE(Pick(-2, -2, [&] { mc.DrawSubset(1, kPick, false); }).empty());
    EXPECT_TRUE(Pick(-2, -2, [&] { mc.DrawSubset(5, kPick, false); }).empty());
}

TEST_F(MotionDrawGL, SelectedBezierPathShowsItsNodes)
{
    MotionControl mc = Motion();
    // A node is named {0, node}; with the list index in front the names reach the path and move its node.
    EXPECT_EQ(Pick(0, -2, [&] { mc.GetPathList()[1]->Draw(kPick, true); }).front(), (Names { 99, 0, 1 }));
    const int names[] = { 1, 0, 1 };
    mc.MovePickedPoint(3, names, { 0, -3, 0 }, true);
    EXPECT_FLOAT_EQ(mc.GetPathList()[1]->PointAt(1).y, -3.0f);
    const int stale[] = { 17, 0, 0 };
    mc.MovePickedPoint(3, stale, { 1, 1, 0 }, true);
}

TEST_F(MotionDrawGL, RotationDrawsInItsColour)
{
    MotionControl mc = Motion();
    mc.SetColour({ 0, 1, 0, 1 });
    s_window->Clear(0, 0, 0);
    mc.Draw(kDraw, false);
    const VECTOR3 p = mc.GetPathList()[2]->PointAt(0.0f);
    const auto rgb = s_window->PixelAt(p.x, p.y + 0.02);
    EXPECT_EQ(rgb[1], 255);
    EXPECT_EQ(rgb[0], 0);
}
