// The performer models drawn in a real OpenGL window: both kinds in the default uniform, with and without their
// equipment, and an animation that moves the picture. With CRV_VIEW_SHOTS set to a folder, the pictures are
// saved there as PNG files.

#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "view/ModelControl.h"
#include "view/ViewTestSupport.h"
#include "support/GLTestWindow.h"

#include <GL/glu.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/utils.h>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;
constexpr unsigned char kBackground[3] = { 128, 128, 128 };

using Picture = std::vector<unsigned char>;

class ModelsGL : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        viewtest::UseInstalledAssets();
        s_frame = new wxFrame(nullptr, wxID_ANY, "models", wxPoint(0, 0), wxSize(kWidth, kHeight));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
        s_canvas = new wxGLCanvas(s_frame, attributes, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
        // The canvas's whole size inside the frame, whatever a window manager adds around it.
        s_frame->SetClientSize(s_canvas->GetSize());
        s_frame->Show();
        crvtest::WaitUntilRealised(*s_canvas, wxSize(kWidth, kHeight));
        s_context = new wxGLContext(s_canvas);
        s_canvas->SetCurrent(*s_context);
        crv::gl::LookUpMultitexture();
        GlobalSettings::GetInstance()->SetPerformerTextures(true);
        // Textures load with the context current.
        s_control = new ModelControl();
        ASSERT_TRUE(s_control->GetModelGroup("James"));
        ASSERT_TRUE(s_control->GetModelGroup("Sally"));
    }
    static void TearDownTestSuite()
    {
        delete s_control;
        delete s_context;
        s_frame->Destroy();
        wxYield();
    }

    static void BeginScene()
    {
        const wxSize size = s_canvas->GetClientSize();
        glViewport(0, 0, size.x, size.y);
        glClearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(30.0, static_cast<double>(size.x) / size.y, 0.05, 50.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The figures stand on z = 0 facing -y, about 0.6 units tall.
        gluLookAt(-0.6, -2.2, 0.8, 0.0, 0.0, 0.32, 0, 0, 1);
        const GLfloat light[] = { -0.4f, -1.0f, 0.8f, 0.0f };
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

    // Draws one performer's instance at x as the field view does: bottom, then top.
    static void DrawPerformer(const wxString& kind, int index, float x)
    {
        s_control->SetCurrentModel(kind, index);
        glPushMatrix();
        glTranslatef(x, 0.0f, 0.0f);
        s_control->RenderCurrentModelBottom(true);
        s_control->RenderCurrentModelTop(true);
        glPopMatrix();
    }

    static Picture Finish(const std::string& name)
    {
        glFinish();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        Picture pixels(static_cast<size_t>(3 * kWidth * kHeight));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        s_canvas->SwapBuffers();
        if (const char* folder = std::getenv("CRV_VIEW_SHOTS")) {
            wxImage image(kWidth, kHeight);
            for (int y = 0; y < kHeight; ++y)
                std::copy_n(&pixels[static_cast<size_t>(3 * (kHeight - 1 - y) * kWidth)], 3 * kWidth,
                    image.GetData() + 3 * y * kWidth);
            image.SaveFile(wxString(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
        }
        return pixels;
    }

    static int Covered(const Picture& p)
    {
        int n = 0;
        for (size_t i = 0; i < p.size(); i += 3)
            n += (std::abs(p[i] - kBackground[0]) + std::abs(p[i + 1] - kBackground[1])
                     + std::abs(p[i + 2] - kBackground[2]))
                > 24;
        return n;
    }

    static int Differing(const Picture& a, const Picture& b)
    {
        int n = 0;
        for (size_t i = 0; i < a.size(); i += 3)
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    }

    // Pixels of a strong colour (the uniform's cloth), far from the grey background and from untextured white.
    static int Colourful(const Picture& p)
    {
        int n = 0;
        for (size_t i = 0; i < p.size(); i += 3) {
            const int hi = std::max({ p[i], p[i + 1], p[i + 2] });
            const int lo = std::min({ p[i], p[i + 1], p[i + 2] });
            n += hi - lo > 60;
        }
        return n;
    }

    static wxFrame* s_frame;
    static wxGLCanvas* s_canvas;
    static wxGLContext* s_context;
    static ModelControl* s_control;
};
wxFrame* ModelsGL::s_frame = nullptr;
wxGLCanvas* ModelsGL::s_canvas = nullptr;
wxGLContext* ModelsGL::s_context = nullptr;
ModelControl* ModelsGL::s_control = nullptr;

TEST_F(ModelsGL, BothKindsRenderInTheDefaultUniformWithAndWithoutEquipment)
{
    const struct {
        const char* kind;
        const char* equipment;
    } kinds[] = { { "James", "trumpet" }, { "Sally", "Flag" } };
    for (const auto& k : kinds) {
        const int index = s_control->NewModelSetInstance(k.kind);
        ModelGroup* group = s_control->GetCurrentModelGroup();
        group->SetUniformByName(index, "Corvanta");
        s_control->SetEquipment(k.equipment);
        s_control->SetInstrumentPose(1711, 0.0f);
        s_control->UpdateAnimation(0.3, 15);
        BeginScene();
        DrawPerformer(k.kind, index, 0.0f);
        const Picture with = Finish(std::string(k.kind) + "-equipped");

        s_control->SetCurrentModel(k.kind, index);
        s_control->SetEquipment("None");
        s_control->UpdateAnimation(0.0, 15);
        BeginScene();
        DrawPerformer(k.kind, index, 0.0f);
        const Picture without = Finish(std::string(k.kind) + "-plain");

        // A figure fills a good part of the view, is dressed in the uniform's colours, and its equipment adds to it.
        EXPECT_GT(Covered(without), kWidth * kHeight / 40) << k.kind;
        EXPECT_GT(Colourful(without), Covered(without) / 4) << k.kind;
        EXPECT_GT(Differing(with, without), 150) << k.kind;
    }
}

TEST_F(ModelsGL, MarchingForOneSecondMovesTheFigure)
{
    const int index = s_control->NewModelSetInstance("James");
    s_control->GetCurrentModelGroup()->SetUniformByName(index, "Corvanta");
    s_control->SetMotionBlend(1610, 1.0f, 0.0f, 0.0f);
    s_control->UpdateAnimation(0.05, 15);
    BeginScene();
    DrawPerformer("James", index, 0.0f);
    const Picture before = Finish("James-march-0");
    // A marching cycle may last exactly a second, so the frames within the second are compared.
    int most = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        s_control->SetCurrentModel("James", index);
        s_control->UpdateAnimation(1.0 / 30.0, 15);
        if (frame % 6 != 0)
            continue;
        BeginScene();
        DrawPerformer("James", index, 0.0f);
        most = std::max(most, Differing(before, Finish(wxString::Format("James-march-%d", frame).ToStdString())));
    }
    EXPECT_GT(most, 300);
}

TEST_F(ModelsGL, TexturesOffStillDrawsInMaterialColours)
{
    const int index = s_control->NewModelSetInstance("Sally");
    s_control->GetCurrentModelGroup()->SetUniformByName(index, "Corvanta");
    GlobalSettings::GetInstance()->SetPerformerTextures(false);
    BeginScene();
    DrawPerformer("Sally", index, 0.0f);
    const Picture plain = Finish("Sally-untextured");
    GlobalSettings::GetInstance()->SetPerformerTextures(true);
    EXPECT_GT(Covered(plain), kWidth * kHeight / 40);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

    BeginScene();
    s_control->RenderMarker();
    EXPECT_GT(Covered(Finish("marker")), 100);
}

} // namespace
