#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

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
    static void SetUpTestSuite()
    {
        s_frame = new wxFrame(nullptr, wxID_ANY, "motion", wxDefaultPosition, wxSize(240, 240));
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
        viewport[2] = size.x;
        viewport[3] = size.y;
        glViewport(0, 0, size.x, size.y);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
    }

    void Projection(const double* pickAt = nullptr)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (pickAt)
            gluPickMatrix((pickAt[0] + kHalfExtent) / (2 * kHalfExtent) * viewport[2],
                (pickAt[1] + kHalfExtent) / (2 * kHalfExtent) * viewport[3], 5, 5, viewport);
        glOrtho(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    }

    // Every hit's names when drawing in selection mode around a field point, under one name of the caller.
    template <class Draw> std::vector<Names> Pick(double x, double y, Draw draw)
    {
        std::vector<GLuint> buffer(1024);
        glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        const double at[2] = { x, y };
        Projection(at);
        glPushName(99);
        draw();
        glPopName();
        const GLint hits = glRenderMode(GL_RENDER);
        std::vector<Names> result;
        size_t k = 0;
        for (GLint h = 0; h < hits; ++h) {
            const GLuint count = buffer[k];
            result.emplace_back(buffer.begin() + k + 3, buffer.begin() + k + 3 + count);
            k += 3 + count;
        }
        return result;
    }

    static wxFrame* s_frame;
    static wxGLCanvas* s_canvas;
    static wxGLContext* s_context;
    GLint viewport[4] {};
};

wxFrame* MotionDrawGL::s_frame = nullptr;
wxGLCanvas* MotionDrawGL::s_canvas = nullptr;
wxGLContext* MotionDrawGL::s_context = nullptr;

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
    Projection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mc.Draw(kDraw, false);
    glFinish();
    const VECTOR3 p = mc.GetPathList()[2]->PointAt(0.0f);
    unsigned char rgb[3] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>((p.x + kHalfExtent) / (2 * kHalfExtent) * viewport[2]),
        static_cast<GLint>((p.y + 0.02 + kHalfExtent) / (2 * kHalfExtent) * viewport[3]), 1, 1, GL_RGB,
        GL_UNSIGNED_BYTE, rgb);
    EXPECT_EQ(rgb[1], 255);
    EXPECT_EQ(rgb[0], 0);
}
