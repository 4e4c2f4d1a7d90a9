// Equipment in a real OpenGL context with the real performer models: the default drum set and flag load onto
// "James" and "Sally" and draw, and the scenery draws around the field. Screenshots go to
// <build>/equipment_shots/.

#include "EquipmentTestSupport.h"
#include "app/GlobalSettings.h"
#include "equipment/DefaultPackages.h"
#include "equipment/DrumSet.h"
#include "equipment/EquipmentGL.h"
#include "equipment/Flag.h"
#include "equipment/MaterialXml.h"
#include "equipment/Prop.h"
#include "equipment/SceneryControl.h"
#include "field/Gui.h"
#include "model/SettingsPort.h"
#include "view/CalCoreModelLoader.h"
#include "view/CallyFemale.h"
#include "view/CallyMale.h"
#include "support/GLTestWindow.h"

#include <GL/glu.h>
#include <cal3d/coremodel.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

constexpr int kW = 800;
constexpr int kH = 600;

// A scenery or pit model as the view would make it: a core model and one model instance over it.
class LoadedPropModel : public crv::PropModel {
public:
    LoadedPropModel(std::unique_ptr<CalCoreModel> core)
        : _core(std::move(core))
        , _model(_core.get(), wxString())
    {
    }
    ~LoadedPropModel() override
    {
        _model.FreeCalModel();
        for (int i = 0; i < _core->getCoreMaterialCount(); ++i)
            if (CalCoreMaterial* m = _core->getCoreMaterial(i))
                crv::misc::FreeMapTextures(m, 0);
    }
    void Render(bool lit) override { _model.Render(lit); }
    CalCoreModel* GetCoreModel() override { return _core.get(); }

private:
    std::unique_ptr<CalCoreModel> _core;
    CallyMale _model;
};

// The generated performer models as the registry, and the scenery type of the settings.
class RealModels {
public:
    void WireInto(crvtest::PortOverrides& ports)
    {
        crv::ports::ModelsPort& models = crv::ports::Models();
        ports.Wire(models.HasModelGroup, [this](const wxString& name) { return HasModelGroup(name); });
        ports.Wire(models.GetCoreModel, [this](const wxString& name) { return GetCoreModel(name); });
        ports.Wire(models.LoadPropModel, [this](const wxString& path) { return LoadPropModel(path); });
        ports.Wire(crv::ports::Settings().GetSceneryType, [this] { return sceneryType; });
    }
    bool HasModelGroup(const wxString& name) { return GetCoreModel(name) != nullptr; }
    CalCoreModel* GetCoreModel(const wxString& name)
    {
        auto& slot = cores[name];
        if (!slot) {
            const std::string cfg = name == "James" ? "data/Male01Top.cfg" : name == "Sally" ? "data/SallyTop.cfg" : "";
            if (!cfg.empty())
                slot = CalCoreModelLoader().LoadCalCoreModel(cfg);
            // The equipment meshes are model parts, which the view's model group adds; two are enough here.
            if (slot && name == "James")
                slot->loadCoreMesh("data/Male01/snare_mesh.xmf", "snare_mesh.xmf");
            if (slot && name == "Sally")
                slot->loadCoreMesh("data/Sally/guardFlag_mesh.xmf", "guardFlag_mesh.xmf");
        }
        return slot.get();
    }
    std::unique_ptr<crv::PropModel> LoadPropModel(const wxString& path)
    {
        auto core = CalCoreModelLoader().LoadCalCoreModel(std::string(path.ToUTF8()));
        if (!core)
            return nullptr;
        return std::make_unique<LoadedPropModel>(std::move(core));
    }

    std::map<wxString, std::unique_ptr<CalCoreModel>> cores;
    int sceneryType = 1;
};

class EquipmentGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        delete wxLog::SetActiveTarget(new wxLogStderr());
        s_frame = new wxFrame(nullptr, wxID_ANY, "equipment", wxPoint(0, 0), wxSize(kW, kH));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
        s_canvas = new wxGLCanvas(s_frame, attributes, wxID_ANY, wxPoint(0, 0), wxSize(kW, kH));
        // The canvas's whole size inside the frame, whatever a window manager adds around it.
        s_frame->SetClientSize(s_canvas->GetSize());
        s_frame->Show();
        crvtest::WaitUntilRealised(*s_canvas, wxSize(kW, kH));
        s_context = new wxGLContext(s_canvas);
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
        s_canvas->SetCurrent(*s_context);
        hooks.WireInto(ports);
        shots = wxString(crvtest::BinaryDir()) + "/equipment_shots/";
        wxFileName::Mkdir(shots, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        packages = wxString(crvtest::TempHome()) + "/eq_gui/";
        wxFileName::Mkdir(packages, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        glViewport(0, 0, kW, kH);
    }
    void TearDown() override { ports.Restore(); }

    // A perspective view from (ex, ey, ez) onto (0, 0, tz), z up.
    static void Look(float ex, float ey, float ez, float range = 200.0f, float tz = 0.4f)
    {
        glClearColor(0.1f, 0.1f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, double(kW) / kH, range / 4000.0, range);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(ex, ey, ez, 0, 0, tz, 0, 0, 1);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    // Pixels that differ from the clear colour; saves the frame under name.
    int Capture(const wxString& name)
    {
        glFinish();
        std::vector<unsigned char> rgb(size_t(kW) * kH * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int drawn = 0;
        for (size_t i = 0; i < rgb.size(); i += 3)
            drawn += (std::abs(rgb[i] - 25) > 8 || std::abs(rgb[i + 1] - 25) > 8 || std::abs(rgb[i + 2] - 25) > 8);
        wxImage image(kW, kH);
        for (int y = 0; y < kH; ++y)
            memcpy(image.GetData() + size_t(y) * kW * 3, rgb.data() + size_t(kH - 1 - y) * kW * 3, size_t(kW) * 3);
        image.SaveFile(shots + name, wxBITMAP_TYPE_PNG);
        return drawn;
    }

    RealModels hooks;
    crvtest::PortOverrides ports;
    wxString shots;
    wxString packages;
    static wxFrame* s_frame;
    static wxGLCanvas* s_canvas;
    static wxGLContext* s_context;
};

wxFrame* EquipmentGLTest::s_frame = nullptr;
wxGLCanvas* EquipmentGLTest::s_canvas = nullptr;
wxGLContext* EquipmentGLTest::s_context = nullptr;

} // namespace

TEST_F(EquipmentGLTest, DefaultDrumSetDressesTheMusician)
{
    ASSERT_NE(hooks.GetCoreModel("James"), nullptr) << "the generated musician model is missing";
    ASSERT_TRUE(crv::WriteDefaultDrumSetPackage(packages));
    DrumSet set;
    ASSERT_TRUE(set.LoadDrumSet(wxFileName(packages + "DefaultDrumSet.drum"), false));
    for (int code : { 1801, 1802, 1810, 1820 }) {
        Drum* drum = set.GetDrum(code);
        ASSERT_GE(drum->GetMaterialId(), 0) << code;
        EXPECT_EQ(hooks.GetCoreModel("James")->getCoreMaterial(drum->GetMaterialId()), drum->GetCoreMaterial().get());
        EXPECT_TRUE(glIsTexture(crv::misc::GetMapTexture(drum->GetCoreMaterial().get(), 0))) << code;
    }
    EXPECT_TRUE(glIsTexture(crv::misc::GetMapTexture(set.GetDrum(1802)->GetCoreMaterial().get(), 1)));

    CallyMale musician(hooks.GetCoreModel("James"), wxString());
    musician.SetEquipment("snare", set.GetDrum(1801)->GetMaterialId());
    musician.Update(0.0);
    Look(-120.0f, -260.0f, 140.0f, 5000.0f, 100.0f); // model units: a figure is about 180 tall
    musician.Render(true);
    EXPECT_GT(Capture("drumset_snare.png"), 2000);
    musician.FreeCalModel();
    EXPECT_TRUE(set.Unload());
    EXPECT_EQ(hooks.GetCoreModel("James")->getCoreMaterial(set.GetDrum(1801)->GetMaterialId() + 0), nullptr);
}

TEST_F(EquipmentGLTest, DefaultFlagDressesTheGuard)
{
    ASSERT_NE(hooks.GetCoreModel("Sally"), nullptr) << "the generated guard model is missing";
    ASSERT_TRUE(crv::WriteDefaultFlagPackage(packages));
    Flag flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName(packages + "DefaultFlag.flag"), false));
    EXPECT_GE(flag.GetFlagMaterialId(), 0);
    EXPECT_GE(flag.GetPoleMaterialId(), 0);
    EXPECT_TRUE(glIsTexture(crv::misc::GetMapTexture(flag.GetFlagMaterial().get(), 0)));
    EXPECT_TRUE(glIsTexture(crv::misc::GetMapTexture(flag.GetFlagMaterial().get(), 1)));

    CallyFemale guard(hooks.GetCoreModel("Sally"), wxString());
    guard.SetEquipment("guardFlag_mesh.xmf", flag.GetFlagMaterialId());
    guard.Update(0.0);
    Look(-160.0f, -300.0f, 150.0f, 5000.0f, 110.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    guard.Render(true);
    EXPECT_GT(Capture("flag_guard.png"), 2000);
    guard.FreeCalModel();
    EXPECT_TRUE(flag.Unload());
}

TEST_F(EquipmentGLTest, SceneryDrawsAroundTheField)
{
    Gui::DestroyInstance();
    Gui* gui = Gui::GetInstance();
    gui->InitGL();
    SceneryControl scenery;
    scenery.CreateSets();
    ASSERT_TRUE(scenery.HasSets());
    const struct {
        int type;
        bool arena;
        const char* shot;
    } cases[]
        = { { 1, false, "scenery_stands.png" }, { 2, false, "scenery_stadium.png" }, { 1, true, "scenery_arena.png" } };
    int previous = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        hooks.sceneryType = c.type;
        Look(0.0f, -45.0f, 22.0f);
        glDisable(GL_DEPTH_TEST);
        gui->DrawField();
        glEnable(GL_DEPTH_TEST);
        scenery.Draw(7168, c.arena);
        const int drawn = Capture(c.shot);
        EXPECT_GT(drawn, 10000);
        EXPECT_NE(drawn, previous); // each kind draws something of its own
        previous = drawn;
    }
    hooks.sceneryType = 3; // no scenery: only the field
    Look(0.0f, -45.0f, 22.0f);
    glDisable(GL_DEPTH_TEST);
    gui->DrawField();
    const int fieldOnly = Capture("scenery_none.png");
    EXPECT_GT(fieldOnly, 0);
    scenery.Draw(7168, false);
    EXPECT_EQ(Capture("scenery_none.png"), fieldOnly);
    Gui::DestroyInstance();
}

// A texture handed to a map that does not exist is freed, and setting a map's own texture again keeps it.
TEST_F(EquipmentGLTest, MapTexturesAreNeitherLeakedNorFreedWhileInUse)
{
    CalCoreMaterialPtr owner(crv::misc::NewCoreMaterial());
    CalCoreMaterial& material = *owner;
    material.reserve(1);
    material.getVectorMap().resize(1);
    wxImage image(4, 4);
    const GLuint orphan = crv::misc::CreateRGBTexture(image);
    ASSERT_TRUE(glIsTexture(orphan));
    EXPECT_FALSE(crv::misc::SetMapTexture(&material, 3, orphan, 0));
    EXPECT_FALSE(glIsTexture(orphan)) << "no map holds it, so it is gone";

    const GLuint kept = crv::misc::CreateRGBTexture(image);
    ASSERT_TRUE(crv::misc::SetMapTexture(&material, 0, kept, 0));
    ASSERT_TRUE(crv::misc::SetMapTexture(&material, 0, kept, 0));
    EXPECT_TRUE(glIsTexture(kept));
    EXPECT_EQ(crv::misc::GetMapTexture(&material, 0), kept);
    crv::misc::FreeMapTextures(&material, 0);
    EXPECT_FALSE(glIsTexture(kept));
}

namespace {

// The user's prop settings reach the props: face pictures are drawn only with textures on, and the print draws every
// prop in the one print colour when the user chose it.
TEST_F(EquipmentGLTest, PropsFollowTheUsersTextureAndPrintColourSettings)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    Prop prop;
    wxImage picture(16, 16);
    picture.SetRGB(wxRect(0, 0, 16, 16), 200, 0, 0);
    prop.SetTextureImage(picture, FACE_FRONT);
    prop.SetFaceEnabled(FACE_FRONT, true);
    for (bool textures : { true, false }) {
        SCOPED_TRACE(textures ? "textures on" : "textures off");
        settings->SetPropTextures(textures);
        glDisable(GL_TEXTURE_2D);
        prop.BindFaceTexture(FACE_FRONT);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, textures);
        prop.UnbindFaceTexture(FACE_FRONT);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    }

    prop.SetColour(VECTOR3(1.0f, 0.0f, 0.0f));
    settings->SetPerformerPrintColour(wxColour(0, 0, 255));
    for (bool oneColour : { false, true }) {
        SCOPED_TRACE(oneColour ? "one print colour" : "own colours");
        settings->SetColourAllPerformers(oneColour);
        wxBitmap page(200, 200);
        wxColour centre;
        {
            wxMemoryDC dc(page);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            prop.DrawDC(dc, true, false, 0.0f, VECTOR3(100.0f, 100.0f, 0.0f));
            dc.GetPixel(100, 100, &centre);
        }
        EXPECT_EQ(centre, oneColour ? wxColour(0, 0, 255) : wxColour(255, 0, 0));
    }
    GlobalSettings::Destroy();
}

} // namespace
