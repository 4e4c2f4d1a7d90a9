// The uniform editor's file texts, names and package checks: what is written reads back through the uniform
// profile reader, the material readers and cal3d, and a crafted package or Directory value is refused.

#include "EquipmentTestSupport.h"
#include "equipment/Uniform.h"
#include "equipment/UniformFiles.h"
#include "view/ModelGroup.h"

#include <cal3d/cal3d.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

using namespace eqtest;
using namespace crv::uniform;

namespace {

UniformFileContent Blue()
{
    UniformFileContent c;
    c.modelName = "James";
    c.stem = "My.Band";
    c.name = "Blue Coat";
    c.creator = "Pat  ";
    c.hasPreview = true;
    c.accessoryMeshes = wxArrayString();
    c.accessoryMeshes.Add("Hat_Mesh");
    c.accessoryMeshes.Add("Sash_Mesh");
    c.parts = { { "ShirtFront", 5 }, { "Hips", 4000 } };
    return c;
}

class UniformFilesTest : public ScratchTest { };

} // namespace

TEST_F(UniformFilesTest, UniformFileHasThePartsOrderAndReadsBack)
{
    EXPECT_EQ(UniformFileText(Blue()),
        "#\n# Corvanta Uniform File (.Uni)\n#\n# model: James\n# My.Band\n\n\n"
        "Directory = My.Band/\n\nName = Blue Coat\n\nCreator = Pat  \n\n"
        " #Logo image must be in Uniforms/*Uniform Type*/*Uniform Name*/\nLogo = Banner.jpg\n\n"
        " #Preview image must be in Uniforms/*Uniform Type*/*Uniform Nam*/\nPreview = Preview.jpg\n\n"
        "Accessory = Hat_Mesh\nAccessory = Sash_Mesh\n\n\n"
        " #ShirtFront material\n5\t=\tShirtFront_material.xrf\n\n"
        " #Hips material\n4000\t=\tHips_material.xrf\n\n\n\n#");

    // Without logo, preview, accessories or parts the fixed lines stay; the logo names the default banner.
    UniformFileContent bare = Blue();
    bare.hasPreview = false;
    bare.accessoryMeshes.clear();
    bare.parts.clear();
    bare.logo = "Crest.png";
    const std::string text = UniformFileText(bare);
    EXPECT_NE(text.find("Logo = Crest.png\n\n\n\n\n\n#"), std::string::npos) << text;
    EXPECT_EQ(text.find("Preview"), std::string::npos);

    // The profile reader takes every key back, the creator's trailing blanks included.
    const wxString folder = dir;
    WriteBytes(folder + "My.Band.uni", UniformFileText(Blue()));
    WriteBytes(folder + "My.Band/ShirtFront_material.xrf", "<MATERIAL VERSION=\"1000\" NUMMAPS=\"0\">\n</MATERIAL>\n");
    ModelGroup group("James");
    std::unique_ptr<Uniform> profile = group.LoadUniformProfile(wxFileName(folder, "My.Band.uni"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->GetDirectory(), "My.Band/");
    EXPECT_EQ(profile->GetName(), "Blue Coat");
    EXPECT_EQ(profile->GetCreator(), "Pat  ");
    EXPECT_EQ(profile->GetLogo(), "Banner.jpg");
    EXPECT_EQ(profile->GetPreview(), "Preview.jpg");
    EXPECT_EQ(profile->GetAccessories().size(), 2u);
    EXPECT_TRUE(profile->FindPartMaterial(5)) << "the part whose material exists";
    EXPECT_FALSE(profile->FindPartMaterial(4000)) << "a missing material file is skipped";
}

TEST_F(UniformFilesTest, MaterialFileReadsBackThroughEveryReader)
{
    MaterialFileContent m;
    m.ambient = { 10, 20, 30, 255 };
    m.diffuse = { 200, 100, 50, 255 };
    m.specular = { 1, 2, 3, 4 };
    m.shininess = 12.5f;
    m.maps = { "ShirtFront.png", "ShirtFrontAlpha.tga" };
    const std::string text = MaterialFileText(m);
    EXPECT_EQ(text,
        "<MATERIAL VERSION=\"1000\" NUMMAPS=\"2\">\n <AMBIENT>10 20 30 255</AMBIENT>\n"
        " <DIFFUSE>200 100 50 255</DIFFUSE>\n <SPECULAR>1 2 3 4</SPECULAR>\n <SHININESS>12.5</SHININESS>\n"
        " <MAP>ShirtFront.png</MAP>\n <MAP>ShirtFrontAlpha.tga</MAP>\n</MATERIAL>\n");
    MaterialFileContent one = m;
    one.shininess = 0;
    one.maps = { "Hips.png" };
    EXPECT_NE(MaterialFileText(one).find("NUMMAPS=\"1\">"), std::string::npos);
    EXPECT_NE(
        MaterialFileText(one).find(" <SHININESS>0</SHININESS>\n <MAP>Hips.png</MAP>\n</MATERIAL>"), std::string::npos);

    wxStringInputStream in(wxString::FromUTF8(text));
    wxXmlDocument doc(in);
    Uniform u;
    u.SetFolder("/u");
    u.SetDirectory("Blue/");
    UniformPartMaterial part;
    ASSERT_TRUE(u.ParseXmlDocumentMaterial(doc, part));
    EXPECT_EQ(part.GetTextureFile().GetFullName(), "ShirtFront.png");
    EXPECT_EQ(part.GetAlphaTextureFile().GetFullName(), "ShirtFrontAlpha.tga");
    part.ParseMaterialDocument(doc);
    EXPECT_EQ(part.GetDiffuse(), wxColour(200, 100, 50));

    const wxString file = dir + "m.xrf";
    WriteBytes(file, text);
    CalCoreMaterialPtr material = CalLoader::loadCoreMaterial(std::string(file.utf8_str()));
    ASSERT_TRUE(material) << "cal3d reads the headerless layout: " << CalError::getLastErrorDescription();
    EXPECT_EQ(material->getMapCount(), 2);
    EXPECT_EQ(material->getMapFilename(1), "ShirtFrontAlpha.tga");
    EXPECT_EQ(material->getDiffuseColor().red, 200);
    EXPECT_FLOAT_EQ(material->getShininess(), 12.5f);
}

TEST_F(UniformFilesTest, NamesOfFilesAndFolders)
{
    EXPECT_EQ(StemOf("My.Band.uni"), "My.Band");
    EXPECT_EQ(StemOf("plain"), "");
    EXPECT_EQ(MapFileName("Hips", 0, "png"), "Hips.png");
    EXPECT_EQ(MapFileName("Hips", 1, "tga"), "HipsAlpha.tga");

    const wxString folder = dir;
    EXPECT_EQ(FreeUniformFileName(folder, "Blue"), "Blue.uni");
    WriteBytes(folder + "Blue.uni", "x");
    EXPECT_EQ(FreeUniformFileName(folder, "Blue"), "Blue(1).uni");
    WriteBytes(folder + "Blue(1).uni", "x");
    wxFileName::Mkdir(folder + "Blue(2)", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    EXPECT_EQ(FreeUniformFileName(folder, "Blue"), "Blue(3).uni") << "a left-over folder is not written into";

    const wxString model = folder + "James";
    wxArrayString others;
    others.Add("Red/");
    const struct {
        const char* directory;
        bool removable;
    } cases[] = { { "Blue/", true }, { "Blue", true }, { "", false }, { "/", false }, { "../", false }, { "..", false },
        { ".", false }, { "/etc/", false }, { "Blue/../../x/", false }, { "Blue/Sub/", false }, { "C:\\x", false },
        { "Basics/", false }, { "Shapes", false }, { "Red/", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        const wxString removed = UniformFolderToRemove(model, c.directory, others);
        EXPECT_EQ(!removed.empty(), c.removable) << removed;
        if (c.removable)
            EXPECT_EQ(removed, model + "/Blue");
    }
}

TEST_F(UniformFilesTest, PackagesMayOnlyCarryOneModelsUniformFolder)
{
    const struct {
        const char* what;
        Entries entries;
        bool ok;
        const char* model;
        const char* uniform;
    } cases[] = {
        { "a uniform of the guard model",
            { { "Uniforms/Sally/Red.uni", "x" }, { "Uniforms/Sally/Red/Preview.jpg", "x" } }, true, "Sally",
            "Uniforms/Sally/Red.uni" },
        { "an upper-case extension is no uniform file", { { "Uniforms/James/Red.UNI", "x" } }, true, "James", "" },
        { "a .uni below the uniform folder is not the uniform file",
            { { "Uniforms/James/Red/x.uni", "x" }, { "Uniforms/James/Red.uni", "x" } }, true, "James",
            "Uniforms/James/Red.uni" },
        { "zip slip", { { "Uniforms/James/Red.uni", "x" }, { "Uniforms/James/../../evil.sh", "x" } }, false, "James",
            "Uniforms/James/Red.uni" },
        { "outside the uniforms", { { "Uniforms/James/Red.uni", "x" }, { "Drills/evil.drl", "x" } }, false, "James",
            "Uniforms/James/Red.uni" },
        { "absolute", { { "/etc/passwd", "x" } }, false, "", "" },
        { "two models", { { "Uniforms/James/Red.uni", "x" }, { "Uniforms/Sally/Red.uni", "x" } }, false, "James",
            "Uniforms/James/Red.uni" },
        { "another model folder", { { "Uniforms/Bob/Red.uni", "x" } }, false, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir + "p.uniform";
        WriteBytes(path, ZipBytes(c.entries));
        const PackageCheck check = CheckUniformPackage(path);
        EXPECT_TRUE(check.opened);
        EXPECT_EQ(check.IsOk(), c.ok);
        EXPECT_EQ(check.modelName, c.model);
        EXPECT_EQ(check.uniformEntry, c.uniform);
    }
    EXPECT_FALSE(CheckUniformPackage(dir + "missing.uniform").opened);
    WriteBytes(dir + "text.uniform", "not a zip");
    EXPECT_FALSE(CheckUniformPackage(dir + "text.uniform").IsOk());
}
