// Draws the generated performers in a real OpenGL window: musicians and guards in several poses, with their
// uniforms and equipment, to show the figures are whole, upright and dressed. With CORVANTA_SCREENSHOT set, the
// screen is saved to /tmp/figures.png.

#include "ModelAssetLoader.h"
#include "support/GLTestWindow.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

using namespace crv::assets;
using namespace crvtest::models;

namespace {

// One performer of the line-up: equipment, upper and lower animation, and the moment shown.
struct Figure {
    const ModelSet* set;
    const char* equipment;
    const char* upper; // animation file of the top model
    int cycle; // lower-body slot
    float time;
};

std::string FindMesh(const Performer& p, const std::string& part)
{
    for (const PartEntry& e : p.parts)
        if (e.name == part)
            return e.mesh;
    return {};
}

class ModelWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Log lines go to stderr: a GUI log target would open a modal dialog at exit and stall the run.
        m_oldLog = wxLog::SetActiveTarget(new wxLogStderr);
        m_frame = new wxFrame(nullptr, wxID_ANY, "figures", wxPoint(0, 0), wxSize(1600, 1000));
        wxGLAttributes attrs;
        attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
        m_canvas = new wxGLCanvas(m_frame, attrs, wxID_ANY, wxDefaultPosition, wxSize(1600, 1000));
        m_frame->Show();
        // A window manager shows the frame late and at its own size: the canvas takes a context once it is there.
        ASSERT_TRUE(crvtest::WaitUntilRealised(*m_canvas, wxSize(320, 200)));
        m_context = new wxGLContext(m_canvas);
        ASSERT_TRUE(m_canvas->SetCurrent(*m_context));
    }
    void TearDown() override
    {
        for (auto& [path, tex] : m_textures)
            glDeleteTextures(1, &tex);
        delete m_context;
        m_frame->Destroy();
        wxYield();
        delete wxLog::SetActiveTarget(m_oldLog);
    }

    GLuint Texture(const std::string& relative)
    {
        auto it = m_textures.find(relative);
        if (it != m_textures.end())
            return it->second;
        GLuint tex = 0;
        wxImage img;
        if (!relative.empty() && img.LoadFile(Asset(relative))) {
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(
                GL_TEXTURE_2D, 0, GL_RGB, img.GetWidth(), img.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE, img.GetData());
        }
        m_textures[relative] = tex;
        return tex;
    }

    // Texture and tint of a submesh from its thread: uniform parts, accessories, equipment, flag pole.
    std::pair<std::string, RGB> Look(const ModelSet& set, int thread)
    {
        const std::string uniform = std::string("Uniforms/") + set.modelName + "/" + kDefaultUniform + "/";
        for (const BodyPart& p : BodyParts())
            if (p.id == thread)
                return { uniform + p.name + ".png", { 255, 255, 255 } };
        for (const Accessory& a : set.accessories)
            if (a.id == thread)
                return { uniform + a.name + ".png", { 255, 255, 255 } };
        if (thread == kFlagPoleThread)
            return { "bitmaps/Equipment/guardFlagPole.png", { 200, 200, 205 } };
        for (const EquipmentItem& i : EquipmentItems())
            if (i.id == thread) {
                const bool white
                    = i.hold == Hold::Snare || i.hold == Hold::Tenor || i.hold == Hold::Bass || i.hold == Hold::Flag;
                return { std::string("bitmaps/Equipment/") + i.material + ".png",
                    white ? RGB { 255, 255, 255 } : i.colour };
            }
        return { "", { 255, 0, 255 } };
    }

    using LookFn = std::function<std::pair<std::string, RGB>(int thread)>;

    void Draw(CalModel& model, const ModelSet& set)
    {
        Draw(model, [this, &set](int thread) { return Look(set, thread); });
    }

    void Draw(CalModel& model, const LookFn& look)
    {
        CalRenderer* r = model.getRenderer();
        ASSERT_TRUE(r->beginRendering());
        for (int m = 0; m < r->getMeshCount(); ++m)
            for (int s = 0; s < r->getSubmeshCount(m); ++s) {
                if (!r->selectMeshSubmesh(m, s))
                    continue;
                const int thread = model.getVectorMesh()[m]->getSubmesh(s)->getCoreSubmesh()->getCoreMaterialThreadId();
                const auto [texture, tint] = look(thread);
                std::vector<float> v(3 * r->getVertexCount()), n(3 * r->getVertexCount()), uv(2 * r->getVertexCount());
                std::vector<CalIndex> f(3 * r->getFaceCount());
                r->getVertices(v.data());
                r->getNormals(n.data());
                r->getTextureCoordinates(0, uv.data());
                const int faces = r->getFaces(f.data());
                glBindTexture(GL_TEXTURE_2D, Texture(texture));
                glColor3ub(tint.r, tint.g, tint.b);
                glBegin(GL_TRIANGLES);
                for (int i = 0; i < faces * 3; ++i) {
                    const int k = static_cast<int>(f[i]);
                    glTexCoord2f(uv[2 * k], uv[2 * k + 1]);
                    glNormal3f(n[3 * k], n[3 * k + 1], n[3 * k + 2]);
                    glVertex3f(v[3 * k], v[3 * k + 1], v[3 * k + 2]);
                }
                glEnd();
            }
        r->endRendering();
    }

    // Draws the figures in rows of `perRow` from the given eye; the screenshot goes to /tmp/<name>.png.
    void RenderLineUp(
        const std::vector<Figure>& line, size_t perRow, CalVector eye, CalVector target, const std::string& name)
    {
        std::string error;
        auto jamesModels = LoadPerformer(ModelSets()[0], error);
        ASSERT_TRUE(jamesModels) << error;
        auto sallyModels = LoadPerformer(GuardSet(), error);
        ASSERT_TRUE(sallyModels) << error;

        BeginScene(eye, target);

        for (size_t i = 0; i < line.size(); ++i) {
            const Figure& f = line[i];
            Performer& p = f.set->guard ? *sallyModels : *jamesModels;
            SCOPED_TRACE(f.upper);
            const float x = (static_cast<int>(i % perRow) - (perRow - 1) / 2.0f) * 70.0f;
            const float y = static_cast<float>(i / perRow) * 160.0f;

            CalModel bottom(p.bottom.core.get());
            bottom.attachMesh(0);
            bottom.getMixer()->blendCycle(f.cycle, 1, 0);
            bottom.update(f.time);
            CalModel top(p.top.core.get());
            top.attachMesh(0);
            const std::string mesh = std::string(f.equipment) == "FlagRaised" ? kFlagRaisedMesh
                : std::string(f.equipment) == "cymbal" || !f.set->guard       ? std::string(f.equipment) + "_mesh.xmf"
                                                                              : FindMesh(p, f.equipment);
            ASSERT_TRUE(top.attachMesh(p.top.core->getCoreMeshId(mesh))) << mesh;
            if (std::string(f.equipment) == "cymbal")
                top.attachMesh(p.top.core->getCoreMeshId(kCymbalLeftMesh));
            if (!f.set->guard && std::string(f.equipment) == "trumpet")
                top.attachMesh(p.top.core->getCoreMeshId("shako_mesh.xmf"));
            const int anim = p.top.core->getCoreAnimationId(f.upper);
            ASSERT_GE(anim, 0);
            top.getMixer()->blendCycle(anim, 1, 0);
            top.update(f.time);

            glPushMatrix();
            glTranslatef(x, y, 0);
            Draw(bottom, *f.set);
            if (f.set->guard)
                glTranslatef(0, -0.012f / 0.0033f, -0.025f / 0.0033f); // the guard's upper-body offset
            Draw(top, *f.set);
            glPopMatrix();
        }
        FinishScene(name);
    }

    void BeginScene(const CalVector& eye, const CalVector& target)
    {
        const wxSize size = m_canvas->GetClientSize();
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(30, static_cast<double>(size.x) / size.y, 10, 5000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0, 0, 1);
        const GLfloat light[] = { -0.4f, -1.0f, 0.8f, 0 };
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_NORMALIZE);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

    // Checks the picture is not empty and, when asked, saves it as /tmp/<name>.png (screen) and <name>-gl.png.
    void FinishScene(const std::string& name, int minCoverDivisor = 20)
    {
        const wxSize size = m_canvas->GetClientSize();
        glFinish();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        // The models leave a clearly non-grey share of the picture.
        std::vector<unsigned char> pixels(3 * size.x * size.y);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        int figure = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const unsigned char* px = &pixels[3 * (y * size.x + x)];
                if (std::abs(px[0] - 128) + std::abs(px[1] - 128) + std::abs(px[2] - 128) > 30)
                    ++figure;
            }
        EXPECT_GT(figure, size.x * size.y / minCoverDivisor) << "the models cover too little of the view";
        m_canvas->SwapBuffers();

        if (std::getenv("CORVANTA_SCREENSHOT")) {
            wxImage shot(size.x, size.y);
            for (int y = 0; y < size.y; ++y)
                std::memcpy(shot.GetData() + 3 * y * size.x, &pixels[3 * (size.y - 1 - y) * size.x], 3 * size.x);
            shot.SaveFile(("/tmp/" + name + "-gl.png").c_str(), wxBITMAP_TYPE_PNG);
            for (int i = 0; i < 10; ++i) {
                wxYield();
                wxMilliSleep(20);
            }
            const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ":0";
            EXPECT_EQ(std::system(("import -display " + display + " -window root /tmp/" + name + ".png").c_str()), 0);
        }
    }

    wxLog* m_oldLog = nullptr;
    wxFrame* m_frame = nullptr;
    wxGLCanvas* m_canvas = nullptr;
    wxGLContext* m_context = nullptr;
    std::map<std::string, GLuint> m_textures;
};

TEST_F(ModelWindow, LineUpOfDressedPerformers)
{
    const ModelSet& james = ModelSets()[0];
    const ModelSet& sally = GuardSet();
    const std::vector<Figure> line = {
        { &james, "trumpet", "trumpetPlay_animation.xaf", 0, 0.2f },
        { &james, "trumpet", "trumpetAttention_animation.xaf", 1, 0.3f },
        { &james, "mellophone", "mellophonePop_animation.xaf", 5, 0.25f },
        { &james, "trombone", "trombonePlay_animation.xaf", 3, 0.5f },
        { &james, "tuba", "tubaPlay_animation.xaf", 0, 0.1f },
        { &james, "sousaphone", "sousaphonePlay_animation.xaf", 9, 0.3f },
        { &james, "frenchhorn", "frenchhornPlay_animation.xaf", 15, 0.6f },
        { &james, "flute", "flutePlay_animation.xaf", 0, 0.1f },
        { &james, "clarinet", "clarinetPlay_animation.xaf", 0, 0.1f },
        { &james, "altosax", "altosaxPlay_animation.xaf", 2, 0.4f },
        { &james, "snare", "snarePlay_animation.xaf", 1, 0.25f },
        { &james, "tenor", "tenorPlay_animation.xaf", 0, 0.75f },
        { &james, "bass24", "bass24Play_animation.xaf", 0, 0.25f },
        { &james, "cymbal", "cymbalPlay_animation.xaf", 0, 0.3f },
        { &james, "bells", "bellsPlay_animation.xaf", 0, 0.25f },
        { &sally, "Flag", "flagSet_animation.xaf", 0, 0.1f },
        { &sally, "FlagRaised", "flagSpin_animation.xaf", 12, 0.1f },
        { &sally, "Saber", "saberSet_animation.xaf", 0, 0.2f },
        { &sally, "Saber", "saberSalute_animation.xaf", 0, 0.7f },
        { &sally, "Rifle", "rifleSpin_animation.xaf", 4, 0.3f },
    };
    // Seen from the front right and above (performers face -y; their right is -x): instruments show in profile.
    RenderLineUp(line, 10, { -560, -760, 330 }, { 0, 60, 90 }, "figures");
}

TEST_F(ModelWindow, GuardsCloseUp)
{
    const ModelSet& sally = GuardSet();
    const std::vector<Figure> line = {
        { &sally, "Flag", "flagSet_animation.xaf", 0, 0.1f },
        { &sally, "FlagRaised", "flagToss_animation.xaf", 2, 0.5f },
        { &sally, "Saber", "saberTwirl_animation.xaf", 9, 0.2f },
        { &sally, "Rifle", "rifleSet_animation.xaf", 1, 0.25f },
    };
    RenderLineUp(line, 4, { -260, -420, 200 }, { 0, 0, 110 }, "figures-guard");
}

TEST_F(ModelWindow, PitPropsAndMarker)
{
    BeginScene({ -330, -560, 280 }, { 0, 60, 20 });
    std::vector<std::string> cfgs;
    for (const PropModel& p : PitProps())
        cfgs.push_back(p.cfgPath);
    cfgs.push_back(kMarkerCfg);
    for (size_t i = 0; i < cfgs.size(); ++i) {
        std::string error;
        auto m = LoadModelConfig(cfgs[i], error);
        ASSERT_TRUE(m) << error;
        CalModel model(m->core.get());
        model.attachMesh(0);
        model.update(0);
        CalCoreModel* core = m->core.get();
        const std::string prefix = m->finalPrefix;
        glPushMatrix();
        // Pit props in feet (cfg scale 0.1) shown at 10 cm a foot; the marker in its own units.
        const bool marker = cfgs[i] == kMarkerCfg;
        glTranslatef((static_cast<int>(i % 5) - 2) * 110.0f, (i / 5) * 110.0f, 0);
        if (!marker)
            glScalef(10, 10, 10);
        Draw(model, [core, prefix](int material) {
            CalCoreMaterial* mat = core->getCoreMaterial(material);
            if (!mat || mat->getMapCount() == 0)
                return std::pair<std::string, RGB>("", { 230, 120, 40 });
            return std::pair<std::string, RGB>(prefix + mat->getMapFilename(0), { 255, 255, 255 });
        });
        glPopMatrix();
    }
    FinishScene("props", 40);
}

} // namespace
