// Uniforms on the 3D models: profiles read from ".uni" files, renaming on name clashes, loading into the core
// models, dressing instances and unloading, including files that try to reach outside their folder.

#include "support/LogRecorder.h"
#include "view/ModelControl.h"
#include "view/ViewTestSupport.h"

#include <cal3d/cal3d.h>
#include <gtest/gtest.h>
#include <wx/log.h>

namespace {

using namespace viewtest;

// The uniforms folder of a made-up model kind, emptied for each test.
fs::path KindFolder(const std::string& kind)
{
    const fs::path dir = fs::path(crv::misc::GetUniformsDir(false).ToStdString()) / kind;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(UniformProfiles, NameClashesAreNumberedAndOnlyTheNameLineIsRewritten)
{
    const fs::path dir = KindFolder("ClashKind");
    WriteFile(dir / "a.uni", "Directory = A/\nName = Blue\n");
    const std::string second = "Directory = B/\r\n# Name = Blue Jays\r\nName = Blue\r\nCreator = Name = Blue\r\n";
    WriteFile(dir / "b.uni", second);
    WriteFile(dir / "c.UNI", "Directory = C/\nName = Blue\n");
    ModelGroup group("ClashKind");
    const auto& profiles = group.GetUniformProfiles();
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0]->GetName(), "Blue");
    EXPECT_EQ(profiles[1]->GetName(), "Blue(1)");
    const fs::path renamed = dir / profiles[1]->GetFileNameText().ToStdString();
    const std::string expected = renamed.filename() == "b.uni"
        ? "Directory = B/\r\n# Name = Blue Jays\r\nName = Blue(1)\r\nCreator = Name = Blue\r\n"
        : "Directory = A/\nName = Blue(1)\n";
    EXPECT_EQ(ReadFile(renamed), expected);
    // A rescan finds the names as written now and changes nothing more.
    group.LoadUniformProfiles();
    EXPECT_TRUE(group.GetUniformProfile("Blue(1)"));
    EXPECT_EQ(ReadFile(renamed), expected);
}

TEST(UniformProfiles, RenameTouchesNoOtherName)
{
    const fs::path dir = Scratch("rename");
    const std::string path = WriteFile(dir / "u.uni", "Directory = X/\nName = Blue Jays\nName =Blue\n");
    EXPECT_TRUE(ModelGroup::RenameUniformInFile(path, "Blue", "Red"));
    EXPECT_EQ(ReadFile(path), "Directory = X/\nName = Blue Jays\nName = Red\n");
    EXPECT_FALSE(ModelGroup::RenameUniformInFile(path, "Green", "Red"));
    EXPECT_FALSE(ModelGroup::RenameUniformInFile((dir / "none.uni").string(), "Blue", "Red"));
}

TEST(UniformProfiles, ReadsHeaderKeysAndMaterialsAndRefusesEscapingPaths)
{
    const fs::path dir = KindFolder("ProfileKind");
    WriteFile(dir / "Tex" / "Arm.xrf",
        "<MATERIAL VERSION=\"1000\" NUMMAPS=\"1\"><AMBIENT>1 2 3 255</AMBIENT><DIFFUSE>10 20 30 255</DIFFUSE>"
        "<SPECULAR>0 0 0 255</SPECULAR><SHININESS>5</SHININESS><MAP>Arm.png</MAP></MATERIAL>");
    WriteFile(dir / "Outside.xrf", "<MATERIAL/>");
    WriteFile(dir / "p.uni",
        "Directory = Tex/\nEditable = false\nName = P\nAccessory = shako_mesh.xmf\n"
        "3 = Missing.xrf\n7 = ../Outside.xrf\n0 = Arm.xrf");
    WriteFile(dir / "q.uni", "Directory = Tex/\nEditable = False\nName = Q\n");
    WriteFile(dir / "r.uni", "Directory = ../../..\nName = R\n");
    crvtest::LogRecorder log;
    ModelGroup group("ProfileKind");
    ASSERT_EQ(group.GetUniformProfiles().size(), 2u);
    const Uniform* p = group.GetUniformProfile("P");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->IsEditable());
    ASSERT_EQ(p->GetAccessories().size(), 1u);
    EXPECT_EQ(p->GetAccessories()[0], "shako_mesh.xmf");
    // Only the one body-part line whose material exists inside the folder became a part (the last line, which
    // no line feed ends, is read too).
    ASSERT_EQ(p->GetPartMaterials().size(), 1u);
    const UniformPartMaterial* arm = p->FindPartMaterial(0);
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->GetMaterialFile(), "Arm.xrf");
    EXPECT_EQ(arm->GetMaterialId(), 0);
    EXPECT_EQ(arm->GetDiffuse(), wxColour(10, 20, 30));
    EXPECT_TRUE(group.GetUniformProfile("Q")->IsEditable());
    EXPECT_FALSE(group.GetUniformProfile("R"));
    EXPECT_TRUE(log.Has("leaves the uniform folder"));
}

class LoadedUniforms : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        UseInstalledAssets();
        s_control = new ModelControl();
        ASSERT_TRUE(s_control->GetModelGroup("James"));
    }
    static void TearDownTestSuite()
    {
        delete s_control;
        s_control = nullptr;
    }
    static ModelGroup& James() { return *s_control->GetModelGroup("James"); }
    static int LiveMaterials(CalCoreModel& model)
    {
        int n = 0;
        for (int i = 0; i < model.getCoreMaterialCount(); ++i)
            n += model.getCoreMaterial(i) ? 1 : 0;
        return n;
    }
    static ModelControl* s_control;
};
ModelControl* LoadedUniforms::s_control = nullptr;

TEST_F(LoadedUniforms, TheDefaultUniformDressesEveryBodyPart)
{
    ModelGroup& james = James();
    const Uniform* uniform = james.GetUniformById(1);
    ASSERT_TRUE(uniform);
    EXPECT_EQ(uniform->GetName(), "Corvanta");
    for (int part : { 0, 1, 2, 3, 4, 5, 20 })
        EXPECT_GE(james.GetTopCoreModel()->getCoreMaterialId(part, 1), 0) << part;
    for (int part : { 4000, 4001, 4002, 4003 })
        EXPECT_GE(james.GetBottomCoreModel()->getCoreMaterialId(part, 1), 0) << part;
    EXPECT_TRUE(uniform->FindPartMaterial(4000)->GetTextureFile().GetFullName() == "Hips.png");

    const int index = s_control->NewModelSetInstance("James");
    ModelSetInstance& instance = *james.GetModelSet(index);
    james.SetUniformByName(index, "Corvanta");
    EXPECT_EQ(instance.wornUniformId, 1);
    const int shako = james.GetTopCoreModel()->getCoreMeshId("shako_mesh.xmf");
    EXPECT_TRUE(instance.top->GetCalModel()->getMesh(shako));
    // The body shows the uniform's materials, the instrument keeps its own.
    const ModelPart* shirt = james.GetModelPart("ShirtFront");
    EXPECT_EQ(
        instance.top->GetCalModel()->getMesh(shirt->coreMeshId)->getSubmesh(shirt->coreSubmeshId)->getCoreMaterialId(),
        james.GetTopCoreModel()->getCoreMaterialId(5, 1));
    const ModelPart* trumpet = james.GetModelPart("trumpet");
    EXPECT_EQ(instance.top->GetCalModel()->getMesh(trumpet->coreMeshId)->getSubmesh(0)->getCoreMaterialId(),
        james.GetTopCoreModel()->getCoreMaterialId(trumpet->Id, 0));

    crvtest::LogRecorder log;
    james.SetUniformByName(index, "Plaid");
    EXPECT_TRUE(log.Has("ModelGroup::SetUniformByName: Uniform Plaid doesn't exist for James"));
    EXPECT_EQ(instance.wornUniformId, 1);
}

TEST_F(LoadedUniforms, UnloadingKeepsMaterialsAnotherUniformShares)
{
    ModelGroup& james = James();
    const fs::path folder = james.GetUniformDirectory(false).ToStdString();
    std::string text = ReadFile(folder / "Corvanta.uni");
    text.replace(text.find("Name = Corvanta"), 15, "Name = Second");
    WriteFile(folder / "Second.uni", text);
    james.LoadUniformProfiles();
    Uniform* second = james.GetUniform("Second");
    ASSERT_TRUE(second);
    const int id = second->GetId();
    EXPECT_GT(id, 1);
    EXPECT_EQ(james.GetUniform("Second"), second);

    // The second uniform takes over the first one's shirt and hips.
    CalCoreModel& top = *james.GetTopCoreModel();
    CalCoreModel& bottom = *james.GetBottomCoreModel();
    const int shirt = top.getCoreMaterialId(5, 1);
    const int hips = bottom.getCoreMaterialId(4000, 1);
    const int ownLegs = bottom.getCoreMaterialId(4001, id);
    ASSERT_NE(ownLegs, bottom.getCoreMaterialId(4001, 1));
    top.setCoreMaterialId(5, id, shirt);
    bottom.setCoreMaterialId(4000, id, hips);

    ASSERT_TRUE(james.DeleteUniform(id));
    EXPECT_TRUE(top.getCoreMaterial(shirt));
    EXPECT_TRUE(bottom.getCoreMaterial(hips));
    EXPECT_FALSE(bottom.getCoreMaterial(ownLegs));
    EXPECT_FALSE(james.GetUniformById(id));
    crvtest::LogRecorder log;
    EXPECT_FALSE(james.DeleteUniform(id));
    EXPECT_TRUE(log.Has("doesn't exist."));
    fs::remove(folder / "Second.uni");
}

TEST_F(LoadedUniforms, BadFilesLoadNothingAndLeaveNoMaterialsBehind)
{
    ModelGroup& james = James();
    const fs::path folder = james.GetUniformDirectory(false).ToStdString();
    CalCoreModel& top = *james.GetTopCoreModel();
    const int before = LiveMaterials(top);
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        { "Directory = Corvanta/\nName = Bad\n5 = ShirtFront_material.xrf\nbroken line\n", "(4): Invalid syntax." },
        { "Directory = ../James/Corvanta/\nName = Bad\n", "leaves the uniform folder" },
    };
    for (const Case& c : cases) {
        crvtest::LogRecorder log;
        const std::string path = WriteFile(folder / "Bad.uni", c.body);
        EXPECT_FALSE(james.LoadUniform(wxFileName(path))) << c.body;
        EXPECT_TRUE(log.Has(c.message)) << log.Text();
        EXPECT_EQ(LiveMaterials(top), before) << c.body;
    }
    // A part value that climbs out of the texture folder is skipped.
    crvtest::LogRecorder log;
    auto partial = james.LoadUniform(wxFileName(
        WriteFile(folder / "Bad.uni", "Directory = Corvanta/\nName = Bad\n5 = ../Corvanta/ShirtFront_material.xrf\n")));
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->GetPartMaterials().empty());
    fs::remove(folder / "Bad.uni");
    EXPECT_EQ(ModelGroup::GetPartIdFromMaterialName("materialSash"), 9);
    EXPECT_EQ(ModelGroup::GetPartIdFromMaterialName("materialsash"), -1);
}

} // namespace
