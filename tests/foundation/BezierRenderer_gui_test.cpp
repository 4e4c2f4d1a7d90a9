#include "foundation/Bezier.h"
#include "foundation/BezierRenderer.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <memory>
#include <vector>

namespace {

// World units -5..5 on both axes fill the canvas.
constexpr double kHalfExtent = 5.0;

class BezierRendererGL : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_frame = new wxFrame(nullptr, wxID_ANY, "renderer", wxDefaultPosition, wxSize(240, 240));
        wxGLAttributes attrs;
        attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
        s_canvas = new wxGLCanvas(s_frame, attrs, wxID_ANY, wxDefaultPosition, wxSize(200, 200));
        s_frame->Show();
        for (int i = 0; i < 50 && !s_canvas->IsShownOnScreen(); ++i)
            wxTheApp->Yield();
        wxTheApp->Yield();
        s_context = new wxGLContext(s_canvas);
    }
    static void TearDownTestSuite()
    {
        delete s_context;
        s_frame->Destroy();
        wxTheApp->Yield();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_canvas->SetCurrent(*s_context));
        const wxSize size = s_canvas->GetClientSize();
        m_viewport[0] = m_viewport[1] = 0;
        m_viewport[2] = size.x;
        m_viewport[3] = size.y;
        glViewport(0, 0, size.x, size.y);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
    }

    void Projection(const double* pickAt = nullptr)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (pickAt) {
            double winX = 0, winY = 0, winZ = 0;
            ToWindow(pickAt[0], pickAt[1], winX, winY, winZ);
            gluPickMatrix(winX, winY, 5, 5, m_viewport);
        }
        glOrtho(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    }

    void ToWindow(double x, double y, double& winX, double& winY, double& winZ) const
    {
        winX = (x + kHalfExtent) / (2 * kHalfExtent) * m_viewport[2];
        winY = (y + kHalfExtent) / (2 * kHalfExtent) * m_viewport[3];
        winZ = 0;
    }

    // Draws in selection mode around a field point, under one caller-pushed name as the forms and paths do, and
    // returns every hit's name list.
    template <class Draw> std::vector<std::vector<GLuint>> Pick(double x, double y, Draw draw)
    {
        std::vector<GLuint> buffer(1024);
        glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        const double at[2] = { x, y };
        Projection(at);
        glPushName(0);
        draw();
        glPopName();
        const GLint hits = glRenderMode(GL_RENDER);
        std::vector<std::vector<GLuint>> result;
        size_t k = 0;
        for (GLint h = 0; h < hits; ++h) {
            const GLuint count = buffer[k];
            result.emplace_back(buffer.begin() + k + 3, buffer.begin() + k + 3 + count);
            k += 3 + count;
        }
        return result;
    }

    // Clears to black, draws, and reads the back-buffer pixel at a field point.
    template <class Draw> std::vector<unsigned char> PixelAfterDrawing(double x, double y, Draw draw)
    {
        Projection();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        glFinish();
        double winX = 0, winY = 0, winZ = 0;
        ToWindow(x, y, winX, winY, winZ);
        std::vector<unsigned char> rgb(3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(static_cast<GLint>(winX), static_cast<GLint>(winY), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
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

    static wxFrame* s_frame;
    static wxGLCanvas* s_canvas;
    static wxGLContext* s_context;
    GLint m_viewport[4] {};
    BezierRenderer m_renderer;
};

wxFrame* BezierRendererGL::s_frame = nullptr;
wxGLCanvas* BezierRendererGL::s_canvas = nullptr;
wxGLContext* BezierRendererGL::s_context = nullptr;

using Names = std::vector<GLuint>;

} // namespace

TEST_F(BezierRendererGL, NodesAreNamedByIndexBelowTheCallersName)
{
    const Bezier path = Path();
    EXPECT_EQ(Pick(0, 0, [&] { m_renderer.DrawNodes(path, BezierRenderer::kModePick, true); }),
        (std::vector<Names> { { 0, 1 } }));
    EXPECT_EQ(Pick(0, 4, [&] { m_renderer.DrawNodes(path, BezierRenderer::kModePick, true); }),
        (std::vector<Names> { { 0, 2 } }));
    // Without the ends only the inner nodes can be hit.
    EXPECT_TRUE(Pick(0, 4, [&] { m_renderer.DrawNodes(path, BezierRenderer::kModePick, false); }).empty());
}

TEST_F(BezierRendererGL, ControlPointsAndSegmentsCarryTheirKindAndIndices)
{
    Bezier path = Path();
    auto draw = [&] { m_renderer.DrawControlPoints(path, true, BezierRenderer::kModePick); };
    // Not in the edit state: the control points are not there to be picked.
    EXPECT_TRUE(Pick(-1, -3, draw).empty());
    path.SetStateEdit();
    EXPECT_EQ(Pick(-1, -3, draw), (std::vector<Names> { { 1, 0, 1 } }));
    EXPECT_EQ(Pick(-3, -3, draw), (std::vector<Names> { { 1, 0, 0 } }));
    EXPECT_EQ(Pick(0, 2, draw), (std::vector<Names> { { 3, 1 } }));
    const VECTOR3 onCurve = path.GetPointAt(path.GetPercentAtNode(1) / 2);
    EXPECT_EQ(Pick(onCurve.x, onCurve.y, draw), (std::vector<Names> { { 3, 0 } }));
    // The lasso's call: no control points even while editing.
    EXPECT_TRUE(Pick(-1, -3, [&] { m_renderer.DrawControlPoints(path, false, BezierRenderer::kModePick); }).empty());
}

TEST_F(BezierRendererGL, DrawsInThePathsColourAndTheNodeColour)
{
    Bezier path = Path();
    path.SetColour({ 1, 0, 0, 1 });
    path.SetLineWidth(3);
    const auto segment
        = PixelAfterDrawing(0, 2, [&] { m_renderer.DrawControlPoints(path, true, BezierRenderer::kModeDraw); });
    EXPECT_EQ(segment, (std::vector<unsigned char> { 255, 0, 0 }));

    const auto node = PixelAfterDrawing(0, 0, [&] { m_renderer.DrawNodes(path, BezierRenderer::kModeDraw, true); });
    EXPECT_NEAR(node[0], 255, 2);
    EXPECT_NEAR(node[1], 191, 2);
    EXPECT_NEAR(node[2], 102, 2);

    path.SetStateEdit();
    const auto control
        = PixelAfterDrawing(-3, -3, [&] { m_renderer.DrawControlPoints(path, true, BezierRenderer::kModeDraw); });
    EXPECT_NEAR(control[0], 178, 2);
    EXPECT_NEAR(control[1], 178, 2);
    EXPECT_NEAR(control[2], 0, 2);
    // The renderer leaves the caller's colour as it found it.
    glColor3f(0, 1, 0);
    m_renderer.DrawNodes(path, BezierRenderer::kModeDraw, true);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
