// The bridge between the 3D models and the equipment, on the generated assets and without a window: drum sets and
// flags register their materials in the registry's models, the models find the drum-set and flag profiles and the
// catalogue's material paths, prop models load, and the drill files see the model groups' uniforms.

#include "equipment/DefaultPackages.h"
#include "equipment/Drum.h"
#include "equipment/DrumSet.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/EquipmentCatalogue.h"
#include "equipment/EquipmentTestSupport.h"
#include "equipment/FlagSingleton.h"
#include "equipment/ModelsPort.h"
#include "equipment/Prop.h"
#include "foundation/MiscPaths.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "motion/EquipmentPort.h"
#include "view/ModelControl.h"
#include "view/ViewTestSupport.h"

#include <cal3d/cal3d.h>
#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewtest::UseInstalledAssets();
        Reset();
    }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        DrumSetSingleton::DestroyInstance();
        FlagSingleton::DestroyInstance();
        ModelControl::DestroyInstance();
    }
    static ModelGroup& Loaded(const char* model)
    {
        ModelGroup* group = ModelControl::GetInstance().GetModelGroup(model);
        EXPECT_NE(group, nullptr) << "the generated model " << model << " is missing";
        return *group;
    }
};

TEST_F(BridgeTest, EquipmentFindsOnlyTheModelsTheRegistryHasLoaded)
{
    crv::ports::ModelsPort& models = crv::ports::Models();
    EXPECT_FALSE(models.HasModelGroup("James"));
    EXPECT_EQ(models.GetCoreModel("James"), nullptr);
    EXPECT_FALSE(ModelControl::GetInstance().HasModelGroup("James")) << "asking loads no model";
    ModelGroup& james = Loaded("James");
    EXPECT_TRUE(models.HasModelGroup("James"));
    EXPECT_EQ(models.GetCoreModel("James"), james.GetTopCoreModel());
    EXPECT_FALSE(models.HasModelGroup("Sally"));
}

TEST_F(BridgeTest, TheMusiciansDrumSetProfileDressesItsDrums)
{
    ASSERT_TRUE(crv::WriteDefaultDrumSetPackage(crv::misc::GetDrumsDir(true)));
    ModelGroup& james = Loaded("James");
    ModelControl& registry = ModelControl::GetInstance();
    registry.NewModelSetInstance("James");
    registry.SetEquipmentProfile("James", DrumSetSingleton::kDefaultName);
    EXPECT_EQ(registry.GetCurrentModelSet()->GetDrumSetName(), DrumSetSingleton::kDefaultName);
    DrumSet* set = DrumSetSingleton::GetInstance()->GetDrumSetByName(DrumSetSingleton::kDefaultName);
    ASSERT_NE(set, nullptr);
    Drum* snare = set->GetDrum(1801);
    ASSERT_NE(snare, nullptr);
    EXPECT_EQ(james.GetTopCoreModel()->getCoreMaterial(snare->GetMaterialId()), snare->GetCoreMaterial().get())
        << "the drums' materials went into the musician's model";
    EXPECT_EQ(crv::ports::Equipment().GetDrumMaterialId(DrumSetSingleton::kDefaultName, 1801), snare->GetMaterialId());
    registry.SetEquipmentProfile("James", "No Such Set");
    EXPECT_EQ(registry.GetCurrentModelSet()->GetDrumSetName(), DrumSetSingleton::kDefaultName);
}

TEST_F(BridgeTest, TheGuardsFlagProfileLoadsIntoItsModel)
{
    ASSERT_TRUE(crv::WriteDefaultFlagPackage(crv::misc::GetFlagsDir(true)));
    Loaded("Sally");
    ModelControl& registry = ModelControl::GetInstance();
    registry.NewModelSetInstance("Sally");
    registry.SetEquipmentProfile("Sally", FlagSingleton::kDefaultName);
    EXPECT_EQ(registry.GetCurrentModelSet()->GetFlagName(), FlagSingleton::kDefaultName);
    const std::optional<crv::FlagMaterials> flag = crv::ports::Equipment().LoadDefaultFlag();
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->name, FlagSingleton::kDefaultName);
    EXPECT_GE(flag->flagMaterialId, 0);
    EXPECT_GE(flag->poleMaterialId, 0);
}

TEST_F(BridgeTest, MaterialPathsComeFromTheCatalogue)
{
    crv::ports::EquipmentPort& equipment = crv::ports::Equipment();
    EXPECT_EQ(equipment.GetEquipmentMaterialPath("snare"), "bitmaps/Equipment/snare_material.xrf");
    EXPECT_EQ(equipment.GetEquipmentMaterialPath("No Such Item"), "");
    const int snare = EquipmentCatalogue::GetInstance().GetEquipmentId("snare");
    EXPECT_NE(snare, 0);
    EXPECT_EQ(equipment.GetEquipmentName(snare), "snare") << "count events name the catalogue's items";
    EXPECT_EQ(equipment.GetEquipmentId("snare"), snare);
}

TEST_F(BridgeTest, PropModelsLoadThroughTheRegistrysLoader)
{
    Prop prop;
    ASSERT_TRUE(prop.LoadModel("Gong"));
    EXPECT_TRUE(prop.HasModel());
    EXPECT_FALSE(prop.LoadModel("NoSuchModel"));
}

TEST_F(BridgeTest, TheDrillFilesSeeTheModelGroupsUniforms)
{
    crv::ports::ModelsPort& models = crv::ports::Models();
    EXPECT_TRUE(models.GetLoadedUniforms("James").empty()) << "no group, no uniforms";
    ModelGroup& james = Loaded("James");
    std::set<std::string> loaded;
    for (const auto& uniform : james.GetLoadedUniforms())
        loaded.insert(uniform->GetName().utf8_string());
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(models.GetLoadedUniforms("James"), loaded);

    james.ClearUniformProfiles();
    models.ReloadUniformProfiles();
    EXPECT_FALSE(james.GetUniformProfiles().empty()) << "the installed profiles are read again";
}

TEST_F(BridgeTest, UniformsInUseArePackedAndNamedByTheirFiles)
{
    crv::ports::ModelsPort& models = crv::ports::Models();
    EXPECT_TRUE(models.ExportUniformPackage("James", "Corvanta", false).empty()) << "no group, no package";
    ModelGroup& james = Loaded("James");
    james.LoadUniformProfiles();

    const wxString package = models.ExportUniformPackage("James", "Corvanta", true);
    ASSERT_FALSE(package.empty());
    EXPECT_EQ(wxFileName(package).GetFullName(), "Corvanta.uniform");
    EXPECT_EQ(wxFileName(package).GetPath(), james.GetUniformDirectory(false)) << "beside the .uni file";
    const std::vector<std::string> entries = eqtest::EntryNames(package);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Uniforms/James/Corvanta.uni"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Uniforms/James/Corvanta/Banner.jpg"), 1);
    for (const std::string& entry : entries)
        EXPECT_EQ(entry.rfind("Uniforms/James/", 0), 0u) << entry;
    EXPECT_TRUE(models.ExportUniformPackage("James", "No Such Uniform", true).empty());

    // The drill's uniforms by file: the unknown one is left out, the other model has no group.
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    performers.Reset();
    performers.AddPerformer(0, 0, "James")->SetUniform("Corvanta");
    performers.AddPerformer(1, 0, "James")->SetUniform("No Such Uniform");
    performers.AddPerformer(2, 0, "Sally")->SetUniform("Corvanta");
    using Used = std::set<std::pair<std::string, std::string>>;
    EXPECT_EQ(performers.FindAllUsedUniforms(), (Used { { "Corvanta", "James" } }));
    performers.Reset();
}

} // namespace
