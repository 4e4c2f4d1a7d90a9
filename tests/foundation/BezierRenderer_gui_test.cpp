#include "foundation/Bezier.h"
#include "foundation/BezierRenderer.h"
#include "foundation/Codes.h"

#include "support/GLTestWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Names = std::vector<GLuint>;

// World units -5..5 on both axes fill the canvas.
constexpr double kHalfExtent = 5.0;

class BezierRendererGL : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_window = new crvtest::GLTestWindow(200, 200, "renderer"); }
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

    // Draws in selection mode around a field point, under one caller-pushed name as the forms and paths do, and
    // returns every hit's name list.
    template <class Draw> std::vector<Names> Pick(double x, double y, Draw draw)
    {
        std::vector<Names> result;
        for (auto& hit : s_window->Pick(x, y, draw, 5.0, 0))
            result.push_back(hit.names);
        return result;
    }

    // Clears to black, draws, and reads the back-buffer pixel at a field point.
    template <class Draw> std::vector<unsigned char> PixelAfterDrawing(double x, double y, Draw draw)
    {
        s_window->Clear(0, 0, 0);
        draw();
        const auto rgb = s_window->PixelAt(x, y);
        return { static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
            static_cast<unsigned char>(rgb[2]) };
    }

    // Three nodes with a curve bending down from (-4, 0) to (0, 0), then a line up to (0, 4).
    static Bezier Path()
    {
        Bezier b(false);
        b.SetNodes({ { -4, 0, 0 }, { 0, 0, 0 }, { 0, 4, 0 } });
        b.SetAutoControlPoints(false);
        b.SetSegmentTypeAfter(Bezier::kSegmentCurve, 0);
        *b.GetSegment(0)->GetControlPoint(0) = { -3, -3, 0 };
        *b.GetSegment(0)->GetControlPoint(1) = { -1, -3, 0 };
        b.Recalculate();
        return b;
    }

    static crvtest::GLTestWindow* s_window;
    BezierRenderer m_renderer;
};

crvtest::GLTestWindow* BezierRendererGL::s_window = nullptr;

} // namespace

TEST_F(BezierRendererGL, NodesAreNamedByIndexBelowTheCallersName)
{
    const Bezier path = Path();
    EXPECT_EQ(Pick(0, 0, [&] { m_renderer.DrawNodes(path, crv::code::RENDER_PICK, true); }),
        (std::vector<Names> { { 0, 1 } }));
    EXPECT_EQ(Pick(0, 4, [&] { m_renderer.DrawNodes(path, crv::code::RENDER_PICK, true); }),
        (std::vector<Names> { { 0, 2 } }));
    // Without the ends only the inner nodes can be hit.
    EXPECT_TRUE(Pick(0, 4, [&] { m_renderer.DrawNodes(path, crv::code::RENDER_PICK, false); }).empty());
}

TEST_F(BezierRendererGL, ControlPointsAndSegmentsCarryTheirKindAndIndices)
{
    Bezier path = Path();
    auto draw = [&] { m_renderer.DrawControlPoints(path, true, crv::code::RENDER_PICK); };
    // Not in the edit state: the control points are not there to be picked.
    EXPECT_TRUE(Pick(-1, -3, draw).empty());
    path.SetStateEdit();
    EXPECT_EQ(Pick(-1, -3, draw), (std::vector<Names> { { 1, 0, 1 } }));
    EXPECT_EQ(Pick(-3, -3, draw), (std::vector<Names> { { 1, 0, 0 } }));
    EXPECT_EQ(Pick(0, 2, draw), (std::vector<Names> { { 3, 1 } }));
    const VECTOR3 onCurve = path.GetPointAt(path.GetPercentAtNode(1) / 2);
    EXPECT_EQ(Pick(onCurve.x, onCurve.y, draw), (std::vector<Names> { { 3, 0 } }));
    // The lasso's call: no control points even while editing.
    EXPECT_TRUE(Pick(-1, -3, [&] { m_renderer.DrawControlPoints(path, false, crv::code::RENDER_PICK); }).empty());
}

TEST_F(BezierRendererGL, DrawsInThePathsColourAndTheNodeColour)
{
    Bezier path = Path();
    path.SetColour({ 1, 0, 0, 1 });
    path.SetLineWidth(3);
    const auto segment
        = PixelAfterDrawing(0, 2, [&] { m_renderer.DrawControlPoints(path, true, crv::code::RENDER_DRAW); });
    EXPECT_EQ(segment, (std::vector<unsigned char> { 255, 0, 0 }));

    const auto node = PixelAfterDrawing(0, 0, [&] { m_renderer.DrawNodes(path, crv::code::RENDER_DRAW, true); });
    EXPECT_NEAR(node[0], 255, 2);
    EXPECT_NEAR(node[1], 191, 2);
    EXPECT_NEAR(node[2], 102, 2);

    path.SetStateEdit();
    const auto control
        = PixelAfterDrawing(-3, -3, [&] { m_renderer.DrawControlPoints(path, true, crv::code::RENDER_DRAW); });
    EXPECT_NEAR(control[0], 178, 2);
    EXPECT_NEAR(control[1], 178, 2);
    EXPECT_NEAR(control[2], 0, 2);
    // The renderer leaves the caller's colour as it found it.
    glColor3f(0, 1, 0);
    m_renderer.DrawNodes(path, crv::code::RENDER_DRAW, true);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
