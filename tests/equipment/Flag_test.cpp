// Flag packages and the flag list.

#include "EquipmentTestSupport.h"
#include "equipment/DefaultPackages.h"
#include "equipment/EquipmentGL.h"
#include "equipment/Flag.h"
#include "equipment/FlagSingleton.h"
#include "foundation/MiscPaths.h"
#include "support/DiskFaults.h"

#include <wx/sstream.h>

using namespace eqtest;

namespace {

class FlagTest : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        flags = crv::misc::GetFlagsDir(true);
        if (wxDir::Exists(flags))
            wxFileName::Rmdir(flags, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(flags, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        FlagSingleton::DestroyInstance();
    }
    void TearDown() override
    {
        FlagSingleton::DestroyInstance();
        ScratchTest::TearDown();
    }
    wxString DefaultPackage()
    {
        EXPECT_TRUE(crv::WriteDefaultFlagPackage(dir));
        return dir + "DefaultFlag.flag";
    }
    static std::string Header(const std::string& inner, const std::string& name = "F")
    {
        return "<FLAG NAME=\"" + name + "\" CREATOR=\"c\">" + inner + "</FLAG>";
    }
    static std::string ClothXml()
    {
        return "<MATERIAL VERSION=\"1000\" NUMMAPS=\"2\"><AMBIENT>1 2 3 90</AMBIENT><DIFFUSE>1 2 3 90</DIFFUSE>"
               "<SPECULAR>1 2 3 90</SPECULAR><SHININESS>4</SHININESS><MAP>Texture.png</MAP>"
               "<MAP_ALPHA>Shape.png</MAP_ALPHA></MATERIAL>";
    }
    wxString flags;
};

} // namespace

TEST_F(FlagTest, DefaultPackageLoadsIntoTheGuardModel)
{
    const wxString file = DefaultPackage();
    EXPECT_EQ(EntryNames(file),
        (std::vector<std::string> { "Flag.flg", "Flag.xrf", "Pole.xrf", "Texture.png", "Shape.png", "Banner.png" }));
    Unloading<Flag> flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName(file), true));
    EXPECT_TRUE(flag.IsLoaded());
    EXPECT_EQ(flag.GetName(), "Flag1");
    EXPECT_EQ(hooks.Registered("Sally"), 2); // cloth and pole
    EXPECT_GE(flag.GetPoleMaterialId(), 0);
    EXPECT_EQ(crv::misc::CountMapCells(flag.GetFlagMaterial().get()), 2);
    EXPECT_EQ(flag.GetBannerImage().GetWidth(), 512);

    ASSERT_TRUE(flag.LoadFlag(wxFileName(file), false)); // again: replaces, does not add
    EXPECT_EQ(hooks.Registered("Sally"), 2);
    EXPECT_TRUE(flag.Unload());
    EXPECT_EQ(hooks.Registered("Sally"), 0);
    EXPECT_FALSE(flag.IsValid());
    EXPECT_FALSE(flag.Unload());
}

TEST_F(FlagTest, OverlayColourOpacityAndLockSurviveASave)
{
    Unloading<Flag> flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName(DefaultPackage()), true));
    flag.SetOverlayColour(wxColour(10, 20, 30));
    flag.SetColourOverlay(false);
    flag.SetOpacity(100);
    flag.SetEditable(false);
    flag.SetScale(2.0f, 0.5f);
    flag.SetName("Saved");
    ASSERT_TRUE(flag.SaveToFlagsDir());

    Unloading<Flag> back;
    ASSERT_TRUE(back.LoadFlag(wxFileName(flags + "Saved.flag"), true));
    EXPECT_EQ(back.GetOverlayColour(), wxColour(10, 20, 30));
    EXPECT_FALSE(back.GetColourOverlay());
    EXPECT_EQ(back.GetOpacity(), 100);
    EXPECT_FALSE(back.IsEditable());
    EXPECT_FLOAT_EQ(back.GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(back.GetScaleY(), 0.5f);
    // The cloth on the model is white while the overlay is off.
    EXPECT_EQ(back.GetFlagMaterial()->getDiffuseColor().red, 255);
}

TEST_F(FlagTest, AnOverlaySavedTintsAmbientAndDiffuseButKeepsTheHighlight)
{
    Unloading<Flag> flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName(DefaultPackage()), true));
    CalCoreMaterial::Color shine;
    shine.red = 200;
    shine.green = 210;
    shine.blue = 220;
    shine.alpha = 255;
    flag.GetFlagMaterial()->setSpecularColor(shine);
    flag.SetOverlayColour(wxColour(10, 120, 30));
    flag.SetColourOverlay(true);
    wxStringOutputStream out;
    ASSERT_TRUE(flag.GetXmlDocumentMaterial(true).Save(out));
    const wxString xml = out.GetString();
    EXPECT_NE(xml.find("<AMBIENT>10 120 30"), wxString::npos) << xml;
    EXPECT_NE(xml.find("<DIFFUSE>10 120 30"), wxString::npos) << xml;
    EXPECT_NE(xml.find("<SPECULAR>200 210 220"), wxString::npos) << xml;
}

TEST_F(FlagTest, HeaderOptionRules)
{
    const struct {
        const char* what;
        std::string inner;
        float scaleX;
        bool overlay;
    } cases[] = {
        { "SCALEX 0 gives 1", "<SCALEX>0</SCALEX>", 1.0f, false },
        { "SCALEX -2 gives 1", "<SCALEX>-2</SCALEX>", 1.0f, false },
        { "SCALEX abc keeps the value", "<SCALEX>3</SCALEX><SCALEX>abc</SCALEX>", 3.0f, false },
        { "overlay false", "<COLOUR_OVERLAY>false</COLOUR_OVERLAY>", 1.0f, false },
        { "overlay 0", "<COLOUR_OVERLAY>0</COLOUR_OVERLAY>", 1.0f, false },
        { "overlay FALSE is on", "<COLOUR_OVERLAY>FALSE</COLOUR_OVERLAY>", 1.0f, true },
        { "overlay no is on", "<COLOUR_OVERLAY>no</COLOUR_OVERLAY>", 1.0f, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir + "h.flag", ZipBytes({ { "Flag.flg", Header(c.inner) } }));
        Unloading<Flag> flag;
        ASSERT_TRUE(flag.LoadProfile(wxFileName(dir + "h.flag")));
        EXPECT_TRUE(flag.IsValid());
        EXPECT_FLOAT_EQ(flag.GetScaleX(), c.scaleX);
        EXPECT_EQ(flag.GetColourOverlay(), c.overlay);
    }
    WriteBytes(dir + "bad.flag", ZipBytes({ { "Flag.flg", "<flag NAME=\"x\"/>" } }));
    Unloading<Flag> bad;
    EXPECT_TRUE(bad.LoadProfile(wxFileName(dir + "bad.flag")));
    EXPECT_FALSE(bad.IsValid());
}

TEST_F(FlagTest, EntryOrderAndAlphaNameDoNotMatter)
{
    // Texture and shape first, the shape under its older name.
    WriteBytes(dir + "o.flag",
        ZipBytes({ { "Texture.png", PngBytes(8, 8, 1, 2, 3) }, { "Alpha.png", PngBytes(8, 8, 255, 0, 0) },
            { "Flag.flg", Header("") }, { "Flag.xrf", ClothXml() } }));
    Unloading<Flag> flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName(dir + "o.flag"), true));
    EXPECT_EQ(crv::misc::CountMapCells(flag.GetFlagMaterial().get()), 2);
    EXPECT_TRUE(flag.GetShapeImage().IsOk());
    EXPECT_EQ(flag.GetOpacity(), 90);
}

TEST_F(FlagTest, WithoutGuardModelNothingIsLoadedOrLeft)
{
    Unloading<Flag> flag;
    {
        crvtest::PortOverrides none;
        none.Default(crv::ports::Models().HasModelGroup);
        none.Default(crv::ports::Models().GetCoreModel);
        EXPECT_FALSE(flag.LoadFlag(wxFileName(DefaultPackage()), false));
        EXPECT_FALSE(flag.IsLoaded());
    }
    EXPECT_FALSE(flag.LoadFlag(wxFileName(dir + "missing.flag"), false));
    EXPECT_EQ(hooks.Registered("Sally"), 0);
}

TEST_F(FlagTest, FailedSaveAndHostileNamesLeaveFilesAlone)
{
    const wxString file = DefaultPackage();
    const std::string before = ReadBytes(file);
    Unloading<Flag> flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName(file), false)); // no images kept: nothing to write
    EXPECT_FALSE(flag.SaveFlag(wxFileName(file)));
    EXPECT_EQ(ReadBytes(file), before);
    for (const char* name : { "../up", "a/b", "..", "" }) {
        flag.SetName(name);
        EXPECT_FALSE(flag.SaveToFlagsDir()) << name;
    }
    EXPECT_FALSE(wxFileExists(crv::misc::GetCrvDocumentsDir(true) + "up.flag"));
}

TEST_F(FlagTest, ClothTexturePreparation)
{
    wxImage source(64, 64);
    source.SetRGB(wxRect(0, 0, 32, 64), 255, 0, 0);
    source.SetRGB(wxRect(32, 0, 32, 64), 0, 0, 255);
    const wxImage wide = Flag::PrepareClothTexture(source, 2.0f, 1.0f, wxIMAGE_QUALITY_NORMAL);
    ASSERT_EQ(wide.GetSize(), wxSize(512, 512));
    EXPECT_EQ(wide.GetRed(500, 10), 255); // the left half stretched over the whole width
    const wxImage small = Flag::PrepareClothTexture(source, 0.5f, 0.5f, wxIMAGE_QUALITY_NORMAL);
    ASSERT_EQ(small.GetSize(), wxSize(512, 512));
    EXPECT_EQ(small.GetBlue(200, 200), 255); // the whole picture in the top-left quarter
    EXPECT_EQ(small.GetBlue(300, 300), 0);
}

TEST_F(FlagTest, ListScansHeadersAndLoadsOnDemand)
{
    const std::string package = ReadBytes(DefaultPackage());
    WriteBytes(flags + "a.flag", package);
    WriteBytes(flags + "b.flag", package); // same name
    WriteBytes(flags + "c.FLAG", package);
    WriteBytes(flags + "d.flag", ZipBytes({ { "Flag.xrf", ClothXml() } }));
    FlagSingleton* list = FlagSingleton::GetInstance();
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(hooks.Registered("Sally"), 0);
    EXPECT_EQ(list->GetDefaultFlag()->GetName(), "Flag1");
    EXPECT_EQ(list->GetFlagByName("flag1"), nullptr);
    EXPECT_EQ(list->GetFlagAt(1), nullptr);

    Flag* flag = list->GetFlagByName("Flag1");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(hooks.Registered("Sally"), 2);
    list->UnloadFlag("Flag1");
    EXPECT_EQ(list->GetFlagAt(0), nullptr);
    EXPECT_EQ(hooks.Registered("Sally"), 0);
    EXPECT_EQ(list->GetFlagByName("Flag1"), flag);
    EXPECT_TRUE(flag->IsValid());

    list->LoadFlagProfiles(); // a rescan leaves no material behind
    EXPECT_EQ(hooks.Registered("Sally"), 0);
    list->DeleteFlag("Nope");
    EXPECT_EQ(list->GetCount(), 1);
    list->DeleteFlag("Flag1");
    EXPECT_TRUE(list->IsEmpty());
}

TEST_F(FlagTest, NoFlagsFolder)
{
    wxFileName::Rmdir(flags, wxPATH_RMDIR_RECURSIVE);
    EXPECT_TRUE(FlagSingleton::GetInstance()->IsEmpty());
    EXPECT_EQ(FlagSingleton::GetInstance()->GetDefaultFlag(), nullptr);
}

// A disk that fills up while the package is written: the save stops at the first failed write, says so, and
// the old package stays whole and loadable.
TEST_F(FlagTest, FullDiskKeepsTheOldPackage)
{
    const wxString file = DefaultPackage();
    const std::string before = ReadBytes(file);
    Unloading<Flag> flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName(file), true));
    for (rlim_t room = 0; room < before.size(); room += 977) {
        crvtest::FileSizeLimit full(room);
        EXPECT_FALSE(flag.SaveFlag(wxFileName(file))) << room;
    }
    EXPECT_EQ(ReadBytes(file), before);
    Unloading<Flag> again;
    EXPECT_TRUE(again.LoadFlag(wxFileName(file), false));
}
