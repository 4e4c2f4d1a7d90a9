// The canvas in a real OpenGL context: set-up builds textures and lists, and the drawn field shows the ground and
// the yard lines where they belong. With CRV_FIELD_SHOTS set to a folder, every preset is saved there in 2D and 3D.

#include "field/FieldTestSupport.h"
#include "support/GLTestWindow.h"
#include "support/TestEnvironment.h"

#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;

// One window with a current GL context for the whole suite; the canvas model is made anew for every test.
class CanvasGLTest : public fieldtest::CanvasTest {
protected:
    static void SetUpTestSuite()
    {
        delete wxLog::SetActiveTarget(new wxLogStderr());
        s_frame = new wxFrame(nullptr, wxID_ANY, "field", wxPoint(0, 0), wxSize(kWidth, kHeight));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
        s_canvas = new wxGLCanvas(s_frame, attributes, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
        // The canvas's whole size inside the frame, whatever a window manager adds around it.
        s_frame->SetClientSize(s_canvas->GetSize());
        s_frame->Show();
        // A canvas that never got its drawable has no context to make current: every test then says so.
        s_ready = crvtest::WaitUntilRealised(*s_canvas, wxSize(kWidth, kHeight));
        s_context = new wxGLContext(s_canvas);
        if (s_ready)
            s_canvas->SetCurrent(*s_context);
    }
    static void TearDownTestSuite()
    {
        delete s_context;
        s_frame->Destroy();
        wxYield();
    }

    void SetUp() override
    {
        fieldtest::CanvasTest::SetUp();
        ASSERT_TRUE(s_ready) << "the GL window never got its drawable";
        ASSERT_TRUE(s_canvas->SetCurrent(*s_context));
        Gui::DestroyInstance();
        gui = Gui::GetInstance();
        gui->InitGL();
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
    }

    // The 2D view: field units -20..20 across and -10..10 up, 30 pixels a unit; the program's view draws it
    // without the sky.
    void Draw2D(bool sky = true)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-20, 20, -10, 10, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        hooks.hasCamera = true;
        hooks.viewMode = 702;
        if (sky)
            gui->DrawSkybox();
        gui->DrawField();
        glFinish();
    }

    // The 3D view from behind the front sideline; the view lives in the projection so that the backdrop box,
    // drawn with an identity modelview, stands around the eye.
    void Draw3D()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(50.0, double(kWidth) / kHeight, 0.1, 500.0);
        gluLookAt(hooks.eye.x, hooks.eye.y, hooks.eye.z, 0, 0, 0, 0, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        hooks.hasCamera = true;
        hooks.viewMode = 701;
        gui->DrawSkybox();
        gui->DrawField();
        glFinish();
    }

    std::vector<unsigned char> ReadPixels()
    {
        std::vector<unsigned char> rgb(kWidth * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

    // The colour at a field point of the 2D view, as "rgb(r, g, b)".
    std::string At(const std::vector<unsigned char>& rgb, float x, float y)
    {
        return ColourAt(rgb, x, y).GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
    }
    wxColour ColourAt(const std::vector<unsigned char>& rgb, float x, float y)
    {
        const int px = static_cast<int>((x + 20.0f) * 30.0f);
        const int py = static_cast<int>((y + 10.0f) * 30.0f);
        const unsigned char* p = &rgb[(py * kWidth + px) * 3];
        return wxColour(p[0], p[1], p[2]);
    }

    // The picture drawn, kept as <CRV_FIELD_SHOTS>/<name>.png when that variable names a folder.
    wxImage Shot(const wxString& name)
    {
        std::vector<unsigned char> rgb = ReadPixels();
        wxImage image(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            memcpy(image.GetData() + y * kWidth * 3, &rgb[(kHeight - 1 - y) * kWidth * 3], kWidth * 3);
        if (const char* folder = std::getenv("CRV_FIELD_SHOTS"))
            image.SaveFile(wxString(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
        return image;
    }
    // Distinct colours of every fourth pixel: a field that drew nothing is one or two.
    static size_t Colours(const wxImage& image)
    {
        std::set<unsigned> colours;
        for (int y = 0; y < image.GetHeight(); y += 4)
            for (int x = 0; x < image.GetWidth(); x += 4)
                colours.insert(image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y));
        return colours.size();
    }

    static wxFrame* s_frame;
    static wxGLCanvas* s_canvas;
    static wxGLContext* s_context;
    static bool s_ready;
};

bool CanvasGLTest::s_ready = false;
wxFrame* CanvasGLTest::s_frame = nullptr;
wxGLCanvas* CanvasGLTest::s_canvas = nullptr;
wxGLContext* CanvasGLTest::s_context = nullptr;

// The 2D view of the field between those field units across and up, the whole window.
void DrawFieldBetween(Gui* gui, double left, double right, double bottom, double top)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gui->DrawField();
    glFinish();
}

// Before the first picture the yard numbers go up without their largest levels. Where a view shrinks them (the
// whole field, 30 pixels a unit) they draw the pixels of the whole chains; a view that would sample the missing
// levels (a number 700 pixels tall) gets the whole chains before it draws.
TEST_F(CanvasGLTest, NumbersHeldBackDrawAsTheirWholeChains)
{
    struct View {
        const char* name;
        double left, right, bottom, top;
        bool keepsHeld;
    };
    const View views[] = { { "whole field", -20, 20, -10, 10, true }, { "the 50", -0.6, 0.6, -6.0, -5.2, false } };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        Gui::DestroyInstance();
        gui = Gui::GetInstance();
        gui->InitGL();
        ASSERT_TRUE(gui->HasHeldNumberLevels());
        DrawFieldBetween(gui, view.left, view.right, view.bottom, view.top);
        EXPECT_EQ(gui->HasHeldNumberLevels(), view.keepsHeld);
        const std::vector<unsigned char> first = ReadPixels();
        gui->CreateLaterTextures();
        EXPECT_FALSE(gui->HasHeldNumberLevels());
        DrawFieldBetween(gui, view.left, view.right, view.bottom, view.top);
        const std::vector<unsigned char> whole = ReadPixels();
        EXPECT_TRUE(first == whole);
        EXPECT_GT(std::set<unsigned char>(whole.begin(), whole.end()).size(), 20u) << "the field drew something";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CanvasGLTest, InitGLBuildsListsAndTextures)
{
    EXPECT_TRUE(gui->IsGLReady());
    EXPECT_TRUE(glIsList(gui->GetTickList()));
    EXPECT_TRUE(glIsList(gui->GetGridList()));
    EXPECT_TRUE(glIsList(gui->GetFieldList()));
    EXPECT_TRUE(glIsTexture(gui->GetGrassTexture()));
    // What a first picture of the grass field cannot show comes after it.
    EXPECT_EQ(gui->GetSkyboxTexture(0), 0u);
    EXPECT_EQ(gui->GetPaperTexture(), 0u);
    EXPECT_FALSE(gui->GetHighlighterBitmap().IsOk());
    gui->CreateLaterTextures();
    EXPECT_TRUE(glIsTexture(gui->GetPaperTexture()));
    for (int face = 0; face < 6; ++face)
        EXPECT_TRUE(glIsTexture(gui->GetSkyboxTexture(face))) << face;
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(glIsList(gui->GetFieldNumberList(i))) << i;
    EXPECT_EQ(gui->GetSkyboxFolder(), "bitmaps/Skybox/GrassBox/");
    EXPECT_EQ(gui->GetHighlighterBitmap().GetWidth(), 52);
    EXPECT_NE(crv::gl::ActiveTextureARB, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // A new drill renews the three lists and keeps the textures.
    const GLuint grass = gui->GetGrassTexture();
    const GLuint oldLists[3] = { gui->GetTickList(), gui->GetGridList(), gui->GetFieldList() };
    gui->Reinitialise();
    const GLuint newLists[3] = { gui->GetTickList(), gui->GetGridList(), gui->GetFieldList() };
    for (GLuint old : oldLists) // released (or handed out again), never left behind
        EXPECT_TRUE(!glIsList(old) || std::count(newLists, newLists + 3, old) == 1) << old;
    EXPECT_TRUE(glIsList(gui->GetFieldList()));
    EXPECT_TRUE(glIsList(gui->GetTickList()));
    EXPECT_EQ(gui->GetGrassTexture(), grass);
}

// Whatever draws a texture made after the first picture before that comes makes it then: the sky of a first
// picture in 3D, a paper field chosen before, a selection highlight. Each draws as it does once all are made.
TEST_F(CanvasGLTest, TexturesMadeAfterTheFirstPictureAreMadeByWhatDrawsThemFirst)
{
    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const auto highlight = [this] {
        Draw2D(false);
        glPushMatrix();
        glTranslatef(2.0f, 2.0f, 0.0f);
        glScalef(8.0f, 8.0f, 1.0f);
        gui->DrawCircleHighlight();
        glPopMatrix();
        glDisable(GL_DEPTH_TEST); // as the highlight leaves it for the drill's layers
        glFinish();
    };
    const Case cases[] = {
        { "sky", [this] { Draw3D(); } },
        { "paper",
            [this] {
                hooks.textureType = 41;
                gui->CreateField();
                Draw2D();
            } },
        { "highlight", highlight },
    };
    hooks.eye = VECTOR3(0.0f, -40.0f, 12.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hooks.textureType = 40;
        Gui::DestroyInstance();
        gui = Gui::GetInstance();
        gui->InitGL();
        c.draw();
        const std::vector<unsigned char> first = ReadPixels();
        gui->CreateLaterTextures();
        c.draw();
        const std::vector<unsigned char> later = ReadPixels();
        EXPECT_TRUE(first == later) << "the first drawing lacked a texture";
    }
}

TEST_F(CanvasGLTest, UntexturedFieldShowsGroundAndYardLines)
{
    hooks.canvasTextures = false;
    gui->CreateGrid();
    gui->CreateField();
    Draw2D();
    const auto rgb = ReadPixels();
    EXPECT_EQ(At(rgb, 0.84f, 4.09f), "rgb(115, 128, 31)") << "ground colour between grid lines";
    EXPECT_EQ(At(rgb, 0.0f, 4.09f), "rgb(255, 255, 255)") << "the 50 yard line";
    EXPECT_EQ(At(rgb, 15.0f, 4.09f), "rgb(255, 255, 255)") << "goal line";
    EXPECT_EQ(At(rgb, 0.75f, 4.09f), "rgb(14, 74, 11)") << "major grid line";
    EXPECT_NE(At(rgb, 0.0f, 9.5f), "rgb(115, 128, 31)") << "outside the canvas";
}

// A field numbers its yard lines from the 10 to the 50 and leaves the goal lines bare; before, each goal line read
// "00" on both sides.
TEST_F(CanvasGLTest, YardNumbersStandAtTheTenYardLinesAndNotAtTheGoalLines)
{
    hooks.canvasTextures = false;
    gui->CreateGrid();
    gui->CreateField();
    Draw2D(false);
    const auto rgb = ReadPixels();
    // The white pixels of the numbers beside the yard line at x, on both halves of the field, the line left out.
    auto numberPixels = [&](float x) {
        int white = 0;
        for (float row : { -5.9f, 5.3f })
            for (float y = row; y < row + 0.6f; y += 1.0f / 30)
                for (float u = x - 0.45f; u < x + 0.45f; u += 1.0f / 30) {
                    const wxColour c = ColourAt(rgb, u, y);
                    white += std::abs(u - x) > 0.08f && c.Red() + c.Green() + c.Blue() > 600;
                }
        return white;
    };
    for (float line : { -12.0f, -9.0f, 0.0f, 9.0f, 12.0f })
        EXPECT_GT(numberPixels(line), 20) << "a number at " << line;
    for (float goal : { -15.0f, 15.0f })
        EXPECT_EQ(numberPixels(goal), 0) << "no number at the goal line " << goal;
}

TEST_F(CanvasGLTest, TexturedGrassIsGreen)
{
    Draw2D();
    const auto rgb = ReadPixels();
    const wxColour ground = ColourAt(rgb, 0.84f, 4.09f);
    EXPECT_GT(ground.Green(), ground.Red());
    EXPECT_GT(ground.Green(), ground.Blue());
    const wxColour line = ColourAt(rgb, 0.0f, 4.09f);
    EXPECT_GT(line.Red() + line.Green() + line.Blue(), ground.Red() + ground.Green() + ground.Blue() + 150);
}

TEST_F(CanvasGLTest, CustomCanvasKeepsItsGrid)
{
    gui->SetFieldType(FIELD_CUSTOM, false);
    EXPECT_EQ(gui->GetSkyboxFolder(), "bitmaps/Skybox/IndoorBox/");
    Draw2D();
    const auto rgb = ReadPixels();
    EXPECT_EQ(At(rgb, 0.84f, 4.09f), "rgb(115, 128, 31)") << "plain ground";
    EXPECT_EQ(At(rgb, 0.75f, 4.09f), "rgb(14, 74, 11)") << "major grid line over the ground";
    EXPECT_EQ(ColourAt(rgb, 0.0f, 0.2f).Red(), 14) << "no football markings";
}

TEST_F(CanvasGLTest, SkyboxLeavesStateAsItWas)
{
    glEnable(GL_DEPTH_TEST);
    GLint modelview = 0, projection = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
    for (int mode : { 701, 702 }) {
        hooks.hasCamera = true;
        hooks.viewMode = mode;
        gui->DrawSkybox();
        GLint m = 0, p = 0, matrixMode = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &m);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &p);
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        EXPECT_EQ(m, modelview) << mode;
        EXPECT_EQ(p, projection) << mode;
        EXPECT_EQ(matrixMode, GL_MODELVIEW) << mode;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << mode;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << mode;
    }
    glDisable(GL_DEPTH_TEST);
}

// Only the grass pictures, one mip level short: set-up still completes, the missing level is made from its
// neighbours (never left undefined) and the missing pictures leave their textures unmade.
TEST_F(CanvasGLTest, MissingPicturesFailGracefully)
{
    const wxString here = wxGetCwd();
    const wxString root = wxString(crvtest::TempHome()) + "/install";
    wxFileName::Mkdir(root + "/bitmaps/Grass", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxArrayString files;
    wxDir::GetAllFiles(here + "/bitmaps/Grass", &files);
    for (const wxString& f : files)
        wxCopyFile(f, root + "/bitmaps/Grass/" + wxFileName(f).GetFullName());
    wxRemoveFile(root + "/bitmaps/Grass/GrassGreen_64.bmp");
    ASSERT_TRUE(wxSetWorkingDirectory(root));
    Gui::DestroyInstance();
    gui = Gui::GetInstance();
    gui->InitGL();
    gui->CreateLaterTextures();
    wxSetWorkingDirectory(here);

    EXPECT_TRUE(glIsList(gui->GetFieldList()));
    EXPECT_EQ(gui->GetSkyboxTexture(0), 0u);
    EXPECT_FALSE(gui->GetHighlighterBitmap().IsOk());
    glBindTexture(GL_TEXTURE_2D, gui->GetGrassTexture());
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 64);
    std::vector<unsigned char> level3(64 * 64 * 3), level2(128 * 128 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 3, GL_RGB, GL_UNSIGNED_BYTE, level3.data());
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGB, GL_UNSIGNED_BYTE, level2.data());
    auto mean = [](const std::vector<unsigned char>& v, int channel) {
        double sum = 0;
        for (std::size_t i = channel; i < v.size(); i += 3)
            sum += v[i];
        return sum / (v.size() / 3);
    };
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(mean(level3, c), mean(level2, c), 12.0) << "channel " << c;
    Draw2D(); // draws without the missing textures
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every preset draws a field with its markings in both views, and the two views differ.
TEST_F(CanvasGLTest, ScreenshotsOfEveryPreset)
{
    for (int type : { 417, 418, 420, 421, 422, 423, 419 }) {
        gui->SetFieldType(type, true);
        Draw2D();
        const wxImage flat = Shot(wxString::Format("field-%d-2d", type));
        Draw3D();
        const wxImage deep = Shot(wxString::Format("field-%d-3d", type));
        EXPECT_GT(Colours(flat), 3u) << type;
        EXPECT_GT(Colours(deep), 3u) << type;
        EXPECT_FALSE(std::equal(flat.GetData(), flat.GetData() + kWidth * kHeight * 3, deep.GetData())) << type;
    }
    hooks.textureType = 41;
    gui->SetFieldType(417, true);
    gui->CreateSkyboxTextures();
    gui->CreateGrid();
    gui->CreateField();
    Draw2D();
    EXPECT_GT(Colours(Shot("field-paper-2d")), 3u);
    Draw3D();
    EXPECT_GT(Colours(Shot("field-paper-3d")), 3u);
}

} // namespace
