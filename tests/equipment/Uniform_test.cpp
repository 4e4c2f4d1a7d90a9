// The uniform record's material parsing and lookups, and the uniform package.

#include "EquipmentTestSupport.h"
#include "equipment/Uniform.h"
#include "foundation/MiscPaths.h"
#include "support/SaveFaultTable.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

using namespace eqtest;

namespace {

wxXmlDocument Parse(const std::string& text)
{
    wxStringInputStream in(wxString::FromUTF8(text));
    wxXmlDocument doc;
    doc.Load(in, "UTF-8");
    return doc;
}

std::string Material(const std::string& numMaps, const std::string& maps)
{
    return "<MATERIAL VERSION=\"1000\" NUMMAPS=\"" + numMaps + "\"><AMBIENT>1 1 1 1</AMBIENT><DIFFUSE>1 1 1 1</DIFFUSE>"
        + maps + "</MATERIAL>";
}

} // namespace

TEST(UniformRecord, MaterialMaps)
{
    const struct {
        const char* what;
        std::string xml;
        bool result;
        const char* texture; // file name expected, "" when unset
        const char* alpha;
    } cases[] = {
        { "one map", Material("1", "<MAP>a.png</MAP>"), true, "a.png", "" },
        { "two maps", Material("2", "<MAP>a.png</MAP><MAP>b.png</MAP>"), true, "a.png", "b.png" },
        { "one map read twice", Material("1", "<MAP>a.png</MAP><MAP>b.png</MAP>"), true, "b.png", "" },
        { "three maps from two", Material("3", "<MAP>a.png</MAP><MAP>b.png</MAP>"), true, "a.png", "b.png" },
        { "two maps, MAP last", Material("2", "<MAP>a.png</MAP>"), true, "a.png", "" },
        { "NUMMAPS not a number", Material("two", "<MAP>a.png</MAP>"), true, "", "" },
        { "NUMMAPS 0", Material("0", "<MAP>a.png</MAP>"), true, "", "" },
        { "lower-case root", "<material NUMMAPS=\"1\"><X><MAP>a.png</MAP></X></material>", false, "", "" },
        { "empty first child is not descended", "<MATERIAL NUMMAPS=\"1\"><EMPTY/><MAP>a.png</MAP></MATERIAL>", true, "",
            "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Uniform u;
        u.SetFolder("/u/");
        u.SetDirectory("Blue/");
        UniformPartMaterial part;
        EXPECT_EQ(u.ParseXmlDocumentMaterial(Parse(c.xml), part), c.result);
        EXPECT_EQ(part.GetTextureFile().GetFullName(), c.texture);
        EXPECT_EQ(part.GetAlphaTextureFile().GetFullName(), c.alpha);
    }
}

TEST(UniformRecord, LookupsAndCopies)
{
    Uniform u;
    EXPECT_EQ(u.GetPartMaterialId(3), -1);
    EXPECT_FALSE(u.HasPartMaterial(3));
    EXPECT_TRUE(u.GetPartMaterials().empty());
    u.SetPartMaterialFile(3, "m.xrf", 7, true);
    u.GetPartMaterial(5);
    EXPECT_EQ(u.GetPartMaterials().size(), 2u);
    EXPECT_TRUE(u.HasPartMaterial(3));
    EXPECT_FALSE(u.HasPartMaterial(5));
    EXPECT_EQ(u.GetPartMaterial(3).GetDefaultMaterialId(), 7);

    Uniform other;
    other.SetName("Other");
    other.SetId(9);
    other.SetPartMaterialFile(8, "o.xrf", 1, false);
    Uniform target = u;
    target = other;
    EXPECT_EQ(target.GetPartMaterials().size(), 1u); // old entries removed
    EXPECT_EQ(target.GetId(), 9);

    Uniform header = u;
    header.SetId(4);
    header.SetEditable(false);
    header.CopyProfile(other);
    EXPECT_EQ(header.GetName(), "Other");
    EXPECT_EQ(header.GetId(), 4);
    EXPECT_FALSE(header.IsEditable());
    EXPECT_EQ(header.GetPartMaterials().size(), 2u);
}

class UniformExportTest : public ScratchTest {
protected:
    // A uniform folder: Blue.uni, Blue/ with logo, preview, two materials sharing one texture.
    Uniform MakeUniform()
    {
        const wxString folder = dir + "uni/";
        WriteBytes(folder + "Blue.uni", "name = Blue\n");
        WriteImage("uni/Blue/logo.png", 4, 4, 1, 2, 3);
        WriteImage("uni/Blue/preview.png", 4, 4, 1, 2, 3);
        WriteImage("uni/Blue/shirt.png", 4, 4, 1, 2, 3);
        WriteBytes(folder + "Blue/top.xrf", Material("1", "<MAP>shirt.png</MAP>"));
        WriteBytes(folder + "Blue/arm.xrf", Material("1", "<MAP>shirt.png</MAP>"));
        WriteBytes(folder + "Blue/nested.xrf", Material("1", "<X><MAP>hidden.png</MAP></X>"));
        Uniform u;
        u.SetName("Blue");
        u.SetFolder(folder);
        u.SetFileName("Blue.uni");
        u.SetDirectory("Blue/");
        u.SetLogo("logo.png");
        u.SetPreview("preview.png");
        u.SetPartMaterialFile(1, "top.xrf", 0, true);
        u.SetPartMaterialFile(2, "arm.xrf", 1, true);
        u.SetPartMaterialFile(3, "top.xrf", 0, true); // the same file again
        u.SetPartMaterialFile(4, "nested.xrf", 2, true);
        return u;
    }
};

TEST_F(UniformExportTest, EveryFileGoesInOnce)
{
    const Uniform u = MakeUniform();
    wxFileName::Mkdir(crv::misc::GetUniformsDir(true), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    EXPECT_TRUE(u.ExportUniform(wxFileName("Blue.uniform"), "James"));
    const wxString target = crv::misc::GetUniformsDir(true) + "Blue.uniform";
    ASSERT_TRUE(wxFileExists(target));
    EXPECT_EQ(EntryNames(target),
        (std::vector<std::string> { "Uniforms/James/Blue.uni", "Uniforms/James/Blue/logo.png",
            "Uniforms/James/Blue/preview.png", "Uniforms/James/Blue/top.xrf", "Uniforms/James/Blue/shirt.png",
            "Uniforms/James/Blue/arm.xrf", "Uniforms/James/Blue/nested.xrf" }));
}

TEST_F(UniformExportTest, ReadOnlySourcesAreIncludedAndMissingOnesReported)
{
    Uniform u = MakeUniform();
    wxFileName(dir + "uni/Blue/logo.png").SetPermissions(wxPOSIX_USER_READ);
    u.SetPreview("");
    const wxString target = dir + "out.uniform";
    EXPECT_FALSE(u.ExportUniform(wxFileName(target), "James")); // no preview: written, but not complete
    const auto names = EntryNames(target);
    EXPECT_NE(std::find(names.begin(), names.end(), "Uniforms/James/Blue/logo.png"), names.end());
}

TEST_F(UniformExportTest, NamesReachingOutsideAreRefused)
{
    WriteBytes(dir + "secret.txt", "secret");
    const struct {
        const char* what;
        void (*change)(Uniform&);
    } cases[] = {
        { "directory with ..", [](Uniform& u) { u.SetDirectory("../"); } },
        { "absolute logo", [](Uniform& u) { u.SetLogo("/etc/passwd"); } },
        { "model name with a separator", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Uniform u = MakeUniform();
        if (c.change)
            c.change(u);
        const wxString target = dir + "hostile.uniform";
        wxRemoveFile(target);
        EXPECT_FALSE(u.ExportUniform(wxFileName(target), c.change ? "James" : "../James"));
        EXPECT_FALSE(wxFileExists(target));
    }
    // A MAP text climbing out of the folder: that image is left out, the rest is packed.
    Uniform u = MakeUniform();
    WriteBytes(dir + "uni/Blue/evil.xrf", Material("1", "<MAP>../../secret.txt</MAP>"));
    u.SetPartMaterialFile(9, "evil.xrf", 3, true);
    const wxString target = dir + "map.uniform";
    EXPECT_FALSE(u.ExportUniform(wxFileName(target), "James"));
    for (const auto& name : EntryNames(target))
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    EXPECT_EQ(EntryNames(target).size(), 8u);
}

TEST_F(UniformExportTest, DiskFailuresKeepTheOldPackage)
{
    const Uniform u = MakeUniform();
    const wxString target = dir + "out.uniform";
    ASSERT_TRUE(u.ExportUniform(wxFileName(target), "James"));
    const auto names = EntryNames(target);
    crvtest::ExpectFailedSavesKeepOldFile(
        target, [&] { return u.ExportUniform(wxFileName(target), "Other"); },
        [&names](const wxString& f) { return EntryNames(f) == names; });
}
