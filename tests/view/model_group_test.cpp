// The model registry and its groups on the generated assets, without a window: loading, parts, instances,
// equipment, marching cycles, poses, lower-body and equipment animations, and uniforms.

#include "motion/EquipmentPort.h"
#include "support/LogRecorder.h"
#include "support/PortOverrides.h"
#include "view/CallyFemale.h"
#include "view/CallyMale.h"
#include "view/ModelControl.h"
#include "view/SkeletonPoses.h"
#include "view/ViewTestSupport.h"

#include <algorithm>
#include <cal3d/cal3d.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <wx/log.h>

namespace {

using namespace viewtest;

// Whether the instance's cal3d model has the core mesh of that name attached.
bool Attached(const CallyModel& model, const std::string& mesh)
{
    const int id = model.GetCoreModel()->getCoreMeshId(mesh);
    return id >= 0 && model.GetCalModel()->getMesh(id) != nullptr;
}

// One registry for the whole suite: loading the two kinds takes most of the time.
class Models : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        UseInstalledAssets();
        s_control = new ModelControl();
        ASSERT_TRUE(s_control->GetModelGroup("James"));
        ASSERT_TRUE(s_control->GetModelGroup("Sally"));
    }
    static void TearDownTestSuite()
    {
        delete s_control;
        s_control = nullptr;
    }
    // The model groups on their own: no drum-set or flag profiles unless a test gives some.
    void SetUp() override
    {
        crv::ports::EquipmentPort& equipment = crv::ports::Equipment();
        ports.Default(equipment.HasDrumSet);
        ports.Default(equipment.GetDrumMaterialId);
        ports.Default(equipment.GetFlag);
        ports.Default(equipment.LoadDefaultFlag);
    }
    ModelGroup& Group(const char* name) { return *s_control->GetModelGroup(name); }
    ModelSetInstance& NewInstance(const char* name)
    {
        s_control->NewModelSetInstance(name);
        return *s_control->GetCurrentModelSet();
    }
    static ModelControl* s_control;
    crvtest::PortOverrides ports;
};
ModelControl* Models::s_control = nullptr;

TEST(ModelRegistry, LoadsGroupsOnceByExactNameAndSurvivesAMissingOne)
{
    UseInstalledAssets();
    crvtest::LogRecorder log;
    {
        ModelControl control;
        EXPECT_FALSE(control.GetMarkerCoreModel());
        ModelGroup* sally = control.GetModelGroup("Sally");
        ASSERT_TRUE(sally);
        EXPECT_TRUE(control.GetMarkerCoreModel());
        EXPECT_FALSE(control.HasModelGroup("James"));
        EXPECT_EQ(control.GetModelGroup("Sally"), sally);
        EXPECT_FALSE(control.GetModelGroup("james"));
        EXPECT_FALSE(control.GetModelGroup("Bob"));
        EXPECT_EQ(control.GetModelGroups().size(), 1u);

        // The core models are scaled to field units: the figure's head is about 0.6 units (six feet) up.
        float highest = 0.0f;
        for (CalCoreSubmesh* sub : sally->GetTopCoreModel()->getCoreMesh(0)->getVectorCoreSubmesh())
            for (const auto& vertex : sub->getVectorVertex())
                highest = std::max(highest, vertex.position.z);
        EXPECT_GT(highest, 0.4f);
        EXPECT_LT(highest, 0.8f);
        EXPECT_EQ(sally->GetUniformIdByName("Corvanta"), 1);

        control.SetCurrentModel("Bob", 0);
        EXPECT_TRUE(log.Has("ModelControl::SetCurrentModel Model 'Bob' doesn't exist"));
        EXPECT_FALSE(control.GetCurrentModelGroup());
        // With no current group every forwarded request is a no-op.
        control.SetMotionBlend(1610, 0.5f, 0.25f, 10.0f);
        control.RenderCurrentModelTop(true);
        control.SetEquipment("Flag");
        EXPECT_FALSE(control.GetCurrentModelSet());
        EXPECT_FALSE(control.SetAnimationLower("Kick", 0.1f));

        // An unknown kind gets its instance in the first group.
        EXPECT_EQ(control.NewModelSetInstance("Bob"), 0);
        EXPECT_EQ(control.GetCurrentModelGroup(), sally);
        control.SetCurrentModel("James", 0);
        EXPECT_EQ(control.GetCurrentModelGroup()->GetName(), "James");
    }
    // A registry built after another loads the marker again.
    ModelControl again;
    ASSERT_TRUE(again.GetModelGroup("James"));
    EXPECT_TRUE(again.GetMarkerCoreModel());
}

TEST(ModelRegistry, MarchingCycleWeights)
{
    struct Case {
        int code;
        float blend, angle;
        std::array<float, 4> weights;
    };
    const Case cases[] = {
        { 1613, 0.25f, 337.5f, { 0.375f, 0.125f, 0.75f, 0.25f } },
        { 1613, 0.25f, 300.0f, { 0.75f, 0.25f, 0.5f, 1.0f / 6.0f } },
        { 1613, 0.25f, 315.0f, { 0.75f, 0.25f, 0.75f, 0.25f } },
        { 1616, 0.25f, 45.0f, { 0.75f, 0.25f, 0.75f, 0.25f } },
        { 1617, 0.5f, 22.5f, { 0.25f, 0.25f, 0.5f, 0.5f } },
        { 1624, 0.5f, 202.5f, { 0.25f, 0.25f, 0.5f, 0.5f } },
        { 1625, 0.5f, 247.5f, { 0.5f, 0.5f, 0.25f, 0.25f } },
        { 1626, 0.5f, 157.5f, { 0.25f, 0.25f, 0.5f, 0.5f } },
        { 1628, 0.5f, 112.5f, { 0.5f, 0.5f, 0.25f, 0.25f } },
        { 1610, 0.25f, 337.5f, { 0.75f, 0.25f, 0.0f, 0.0f } },
        { 1619, 0.25f, 10.0f, { 0.75f, 0.25f, 0.0f, 0.0f } },
        { 0, 0.0f, 0.0f, { 1.0f, 0.0f, 0.0f, 0.0f } },
    };
    for (const Case& c : cases) {
        const auto w = ModelControl::ComputeMotionWeights(c.code, c.blend, c.angle);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(w[i], c.weights[i], 1e-5f) << c.code << " at " << c.angle << ", weight " << i;
    }
}

TEST(ModelParts, ReadsTheListAndStopsAtABadKey)
{
    UseInstalledAssets();
    const fs::path dir = Scratch("parts");
    WriteFile(dir / "ModelParts.cfg",
        "# parts\r\n\r\nName = Flag\r\nId = 2001\r\nAccessory = Equip\r\nMesh = guardFlagDown_mesh.xmf\r\n"
        "Name = A\r\nId = abc\r\nName = B\r\nId = 12x\r\n\r\nName = C\r\nColour = red\r\nName = D\r\n");
    ModelGroup group("Sally");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(group.LoadUniformParts(dir.string()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ModelParts.cfg(13): Invalid syntax."), std::string::npos) << err;
    const auto& parts = group.GetModelParts();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0]->Name, "Flag");
    EXPECT_EQ(parts[0]->Id, 2001);
    EXPECT_EQ(parts[0]->Accessory, "Equip");
    EXPECT_EQ(parts[0]->materialSet, 0);
    EXPECT_EQ(parts[1]->Id, 0);
    EXPECT_EQ(parts[2]->Id, 12);
    EXPECT_EQ(group.GetEquipPartName(), "Flag");
    EXPECT_FALSE(ModelGroup("James").LoadUniformParts((dir / "none").string()));
}

TEST_F(Models, BindsPartsToTheirSubmeshes)
{
    ModelGroup& james = Group("James");
    for (const char* name : { "trumpet", "snare", "cymbal", "Hips", "ShirtFront", "Shako" }) {
        const ModelPart* part = james.GetModelPart(name);
        ASSERT_TRUE(part) << name;
        EXPECT_GE(part->coreMeshId, 0) << name;
        EXPECT_GE(part->coreSubmeshId, 0) << name;
    }
    // Drum and instrument animations are loaded under their file names.
    EXPECT_GE(james.GetTopCoreModel()->getCoreAnimationId("trumpetPlay_animation.xaf"), 0);
    EXPECT_EQ(
        james.GetModelPart("cymbal")->coreMeshId - 1, james.GetTopCoreModel()->getCoreMeshId("cymbalLeft18_mesh.xmf"));
}

TEST_F(Models, NewInstancesCarryTheirKindsDefaults)
{
    ModelSetInstance& musician = NewInstance("James");
    EXPECT_EQ(musician.GetEquipmentName(), "trumpet");
    EXPECT_TRUE(dynamic_cast<CallyMale*>(musician.top.get()));
    EXPECT_TRUE(dynamic_cast<CallyFemale*>(musician.bottom.get()));
    EXPECT_EQ(musician.GetFlagName(), "Flag1");
    EXPECT_EQ(musician.lowerBodyAnimation, "None");
    EXPECT_TRUE(Attached(*musician.top, "trumpet_mesh.xmf"));
    EXPECT_TRUE(Attached(*musician.bottom, "Male01Lower_mesh.xmf"));

    ModelSetInstance& guard = NewInstance("Sally");
    EXPECT_EQ(guard.GetEquipmentName(), "Saber");
    EXPECT_TRUE(Attached(*guard.top, "guardSaber_mesh.xmf"));
    EXPECT_FALSE(Attached(*guard.top, "guardFlagDown_mesh.xmf"));

    ModelGroup& sally = Group("Sally");
    const int before = sally.GetModelSetCount();
    sally.NewModelSetInstance();
    sally.NewModelSetInstance();
    CallyModel* last = sally.GetModelSet(before + 1)->top.get();
    sally.DeleteModelSetInstance(before);
    EXPECT_EQ(sally.GetModelSetCount(), before + 1);
    EXPECT_EQ(sally.GetModelSet(before)->top.get(), last);
    sally.DeleteModelSetInstance(-1);
    sally.DeleteModelSetInstance(sally.GetModelSetCount());
    EXPECT_EQ(sally.GetModelSetCount(), before + 1);

    // Operations on an index outside the list neither crash nor draw.
    crvtest::LogRecorder log;
    sally.SetCurrentModelSet(sally.GetModelSetCount());
    sally.RenderCurrentModelBottom(true);
    sally.SetEquipment("Flag");
    EXPECT_TRUE(log.Has("RenderCurrentModelBottom currentModel is not in range!"));
}

TEST_F(Models, MusicianEquipmentAttachesAndDetachesItsMeshes)
{
    ModelSetInstance& m = NewInstance("James");
    CallyModel& top = *m.top;
    const int meshes = static_cast<int>(top.GetCalModel()->getVectorMesh().size());
    s_control->SetEquipment("trumpet");
    EXPECT_EQ(static_cast<int>(top.GetCalModel()->getVectorMesh().size()), meshes);
    // The instrument material from the equipment list is loaded once and shown through material set 0.
    const ModelPart* trumpet = s_control->GetModelPart("trumpet");
    ASSERT_GE(trumpet->equipmentMaterialId, 0);
    const int trumpetMesh = trumpet->coreMeshId;
    EXPECT_EQ(
        top.GetCalModel()->getMesh(trumpetMesh)->getSubmesh(0)->getCoreMaterialId(), trumpet->equipmentMaterialId);

    // "None" is no part, yet it takes the instrument away.
    s_control->SetEquipment("None");
    EXPECT_EQ(m.GetEquipmentName(), "None");
    EXPECT_FALSE(Attached(top, "trumpet_mesh.xmf"));
    EXPECT_EQ(top.GetSlot(0), 0);
    EXPECT_EQ(top.GetSlot(2), 0);

    s_control->SetEquipment("cymbal");
    EXPECT_TRUE(Attached(top, "cymbal_mesh.xmf"));
    EXPECT_TRUE(Attached(top, "cymbalLeft18_mesh.xmf"));
    s_control->SetEquipment("snare");
    EXPECT_FALSE(Attached(top, "cymbal_mesh.xmf"));
    EXPECT_FALSE(Attached(top, "cymbalLeft18_mesh.xmf"));
    EXPECT_TRUE(Attached(top, "snare_mesh.xmf"));
    EXPECT_EQ(m.GetEquipmentName(), "snare");

    // Accessories come and go with the uniform; equipment meshes stay.
    ModelGroup& james = Group("James");
    const ModelPart* shako = james.GetModelPart("Shako");
    james.AttachPart(*shako);
    EXPECT_TRUE(Attached(top, "shako_mesh.xmf"));
    james.DetachAccessories(james.GetCurrentModelSetIndex());
    EXPECT_FALSE(Attached(top, "shako_mesh.xmf"));
    EXPECT_TRUE(Attached(top, "snare_mesh.xmf"));
    EXPECT_TRUE(Attached(top, "Male01Upper_mesh.xmf"));
    EXPECT_TRUE(james.DetachPart(*james.GetModelPart("Hips")));
    EXPECT_FALSE(Attached(*m.bottom, "Male01Lower_mesh.xmf"));
}

// Drum and flag profiles as the equipment subsystem gives them.
class FakeEquipment {
public:
    explicit FakeEquipment(crvtest::PortOverrides& ports)
    {
        crv::ports::EquipmentPort& equipment = crv::ports::Equipment();
        ports.Wire(equipment.HasDrumSet, [](const wxString& name) { return name == "Red Set"; });
        ports.Wire(equipment.GetDrumMaterialId, [](const wxString& set, int id) -> std::optional<int> {
            if (set != "Red Set" || (id != 1801 && id != 1820))
                return std::nullopt;
            return 0;
        });
        ports.Wire(equipment.GetFlag, [this](const wxString& name) -> std::optional<crv::FlagMaterials> {
            if (name == "Red Flag")
                return crv::FlagMaterials { name, flagMaterial, poleMaterial };
            return std::nullopt;
        });
    }
    int flagMaterial = 0;
    int poleMaterial = 0;
};

TEST_F(Models, DrumSetsDressTheirDrumsOnly)
{
    FakeEquipment fake(ports);
    ModelSetInstance& m = NewInstance("James");
    const auto material = [&](const char* mesh) {
        const int id = m.top->GetCoreModel()->getCoreMeshId(mesh);
        return m.top->GetCalModel()->getMesh(id)->getSubmesh(0)->getCoreMaterialId();
    };
    s_control->SetEquipment("cymbal");
    ASSERT_NE(material("cymbal_mesh.xmf"), 0);
    s_control->SetEquipmentProfile("James", "Red Set");
    EXPECT_EQ(m.GetDrumSetName(), "Red Set");
    EXPECT_EQ(material("cymbal_mesh.xmf"), 0);
    EXPECT_EQ(material("cymbalLeft18_mesh.xmf"), 0);

    crvtest::LogRecorder log;
    s_control->SetEquipment("tenor");
    m.SetDrumSet("Tarn Blue");
    s_control->SetEquipmentProfile("James", "Red Set");
    EXPECT_TRUE(log.Has("ModelGroup::SetDrumSet Drum doesn't exist: 1802"));
    // A set profile on a guard, an unknown profile and an instrument that is no drum change nothing.
    s_control->SetEquipment("trumpet");
    m.SetDrumSet("Tarn Blue");
    s_control->SetEquipmentProfile("James", "Red Set");
    EXPECT_EQ(m.GetDrumSetName(), "Red Set");
    s_control->SetEquipmentProfile("James", "Nope");
    EXPECT_EQ(m.GetDrumSetName(), "Red Set");
}

TEST_F(Models, GuardFlagLoadsItsMaterialsOnceAndSwapsMeshesWithItsState)
{
    FakeEquipment fake(ports);
    ModelSetInstance& g = NewInstance("Sally");
    CalCoreModel* core = g.top->GetCoreModel();
    s_control->SetEquipment("Saber");
    s_control->SetEquipment("Flag");
    const ModelPart* flag = s_control->GetModelPart("Flag");
    ASSERT_GE(flag->equipmentMaterialId, 0);
    EXPECT_EQ(core->getCoreMaterialId(flag->Id, 0), flag->equipmentMaterialId);
    EXPECT_GE(core->getCoreMaterialId(2000, 0), 0);
    const int afterFirst = core->getCoreMaterialCount();
    s_control->SetEquipment("Saber");
    s_control->SetEquipment("Flag");
    EXPECT_EQ(core->getCoreMaterialCount(), afterFirst);
    EXPECT_TRUE(Attached(*g.top, "guardFlagDown_mesh.xmf"));
    EXPECT_FALSE(Attached(*g.top, "guardSaber_mesh.xmf"));
    // The flag starts in its "Set" state: the looping cycle plays.
    EXPECT_EQ(SettledCycles(*g.top).count("flagSet_animation.xaf"), 1u);

    s_control->SetEquipmentAnimation("Spin", 0.0f);
    EXPECT_TRUE(Attached(*g.top, "guardFlag_mesh.xmf"));
    EXPECT_FALSE(Attached(*g.top, "guardFlagDown_mesh.xmf"));
    EXPECT_EQ(g.GetEquipmentState(), "Spin");
    s_control->SetInstrumentPose(1710, 0.0f);
    EXPECT_TRUE(Attached(*g.top, "guardFlagDown_mesh.xmf"));
    EXPECT_EQ(g.GetEquipmentState(), "Set");

    // A flag profile dresses pole and cloth of both meshes.
    fake.flagMaterial = flag->equipmentMaterialId;
    fake.poleMaterial = core->getCoreMaterialId(2000, 0);
    s_control->SetEquipmentProfile("Sally", "Red Flag");
    EXPECT_EQ(g.GetFlagName(), "Red Flag");
    CalMesh* down = g.top->GetCalModel()->getMesh(core->getCoreMeshId("guardFlagDown_mesh.xmf"));
    EXPECT_EQ(down->getSubmesh(0)->getCoreMaterialId(), fake.poleMaterial);
    EXPECT_EQ(down->getSubmesh(1)->getCoreMaterialId(), fake.flagMaterial);
}

TEST_F(Models, OneShotEquipmentActionsRunOnceThenTheStateResumes)
{
    ModelSetInstance& g = NewInstance("Sally");
    s_control->SetEquipment("Flag");
    s_control->SetEquipmentAnimation("Toss", 0.0f);
    ASSERT_EQ(g.pendingActions.size(), 1u);
    s_control->SetEquipmentAnimation("Spin", 0.0f);
    EXPECT_EQ(g.GetEquipmentState(), "Set");
    EXPECT_EQ(g.pendingActions.size(), 1u);
    // The lower body never touches the top model.
    s_control->UpdateAnimation(30.0, 913);
    EXPECT_EQ(g.pendingActions.size(), 1u);
    for (int i = 0; i < 30 && !g.pendingActions.empty(); ++i)
        s_control->UpdateAnimation(1.0, 912);
    EXPECT_TRUE(g.pendingActions.empty());
    EXPECT_EQ(SettledCycles(*g.top).count("flagSet_animation.xaf"), 1u);
}

TEST_F(Models, EachMarchingTechniqueBlendsItsCycles)
{
    struct Case {
        int code;
        std::vector<int> slots;
    };
    const Case cases[] = {
        { 0, { 0 } },
        { 1610, { 1, 2 } },
        { 1611, { 2, 3 } },
        { 1612, { 4, 5 } },
        { 1613, { 1, 9, 6 } },
        { 1614, { 9, 10, 6, 7 } },
        { 1615, { 10, 11, 7, 8 } },
        { 1616, { 1, 12, 6 } },
        { 1617, { 12, 13, 6, 7 } },
        { 1618, { 13, 14, 7, 8 } },
        { 1620, { 1, 15 } },
        { 1621, { 15, 16 } },
        { 1622, { 16, 17 } },
        { 1623, { 1, 18, 15 } },
        { 1624, { 18, 19, 15, 16 } },
        { 1625, { 19, 20, 16, 17 } },
        { 1626, { 1, 21, 15 } },
        { 1627, { 21, 22, 15, 16 } },
        { 1628, { 22, 23, 16, 17 } },
        { 1619, {} },
    };
    ModelSetInstance& m = NewInstance("James");
    for (const Case& c : cases) {
        // Weights that are all non-zero, so every cycle of the code shows.
        const float w[4] = { 0.4f, 0.3f, 0.2f, 0.1f };
        m.bottom->setMotionBlend(w, c.code, 0.0f);
        std::set<std::string> expected;
        for (int slot : c.slots)
            expected.insert(wxString::Format("cycle%02d.xaf", slot).ToStdString());
        std::set<std::string> got;
        for (const auto& [name, weight] : SettledCycles(*m.bottom))
            got.insert(name);
        EXPECT_EQ(got, expected) << "code " << c.code;
        EXPECT_EQ(m.bottom->GetLastMotionCode(), c.code);
    }
    // Through the registry the weights arrive on the cycles: 1610 at blend 0.25 gives 0.75 and 0.25.
    s_control->SetMotionBlend(1610, 0.25f, 0.0f, 90.0f);
    const auto cycles = SettledCycles(*m.bottom);
    EXPECT_NEAR(cycles.at("cycle01.xaf"), 0.75f, 1e-4f);
    EXPECT_NEAR(cycles.at("cycle02.xaf"), 0.25f, 1e-4f);
    EXPECT_EQ(m.lowerBodyAnimation, "None");
}

TEST_F(Models, InstrumentPosesAndLowerBodyAnimations)
{
    ModelSetInstance& m = NewInstance("James");
    const std::pair<int, const char*> poses[] = { { 1711, "trumpetPlay_animation.xaf" },
        { 1712, "trumpetPop_animation.xaf" }, { 1710, "trumpetAttention_animation.xaf" } };
    for (const auto& [pose, file] : poses) {
        s_control->SetInstrumentPose(pose, 0.0f);
        const auto cycles = SettledCycles(*m.top);
        EXPECT_EQ(cycles.size(), 1u) << pose;
        EXPECT_EQ(cycles.count(file), 1u) << pose;
    }
    // Any other pose only clears the instrument poses.
    s_control->SetInstrumentPose(1713, 0.0f);
    EXPECT_TRUE(SettledCycles(*m.top).empty());

    crvtest::LogRecorder log;
    EXPECT_TRUE(s_control->SetAnimationLower("Kick", 0.2f));
    EXPECT_NE(m.bottom->GetCurrentAction(), -1);
    EXPECT_FALSE(s_control->SetAnimationLower("Kick", 0.2f));
    EXPECT_TRUE(s_control->SetAnimationLower("None", 0.2f));
    EXPECT_EQ(m.bottom->GetCurrentAction(), -1);
    EXPECT_EQ(m.bottom->GetLastMotionCode(), 0);
    EXPECT_FALSE(s_control->SetAnimationLower("Moonwalk", 0.2f));
    EXPECT_TRUE(log.Has("ModelGroup::SetAnimationtLower(Moonwalk) - animation doesn't exist"));
}

TEST(AnimationLists, ReadEntriesStrictly)
{
    const fs::path dir = Scratch("anims");
    const std::string file = WriteFile(dir / "a.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EQUIPMENT>"
        "<ANIMATION NAME=\"A\"><ANIMATION_FILENAME>a.xaf</ANIMATION_FILENAME><REPEAT>True</REPEAT>"
        "<FADEIN>0,5</FADEIN></ANIMATION>"
        "<ANIMATION NAME=\"B\"><ANIMATION_FILENAME>a.xaf</ANIMATION_FILENAME><REPEAT>true</REPEAT>"
        "<FADEIN>1.25</FADEIN></ANIMATION><OTHER/></EQUIPMENT>");
    crvtest::LogRecorder log;
    auto entries = ModelGroup::LoadAnimationXML("EQUIPMENT", file);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_FALSE((*entries)[0].repeat);
    EXPECT_FLOAT_EQ((*entries)[0].fadeIn, 0.5f);
    EXPECT_TRUE(log.Has("FADEIN=0,5"));
    EXPECT_TRUE((*entries)[1].repeat);
    EXPECT_FLOAT_EQ((*entries)[1].fadeIn, 1.25f);
    EXPECT_FALSE(ModelGroup::LoadAnimationXML("Equipment", file));
    EXPECT_FALSE(ModelGroup::LoadAnimationXML("EQUIPMENT", (dir / "none.xml").string()));
    const std::string empty = WriteFile(dir / "e.xml", "<EQUIPMENT></EQUIPMENT>");
    ASSERT_TRUE(ModelGroup::LoadAnimationXML("EQUIPMENT", empty));
    EXPECT_TRUE(ModelGroup::LoadAnimationXML("EQUIPMENT", empty)->empty());
}

// Every bone of the model's skeleton as bits: where it stands and turns, and the transform the skinning reads.
std::vector<std::uint32_t> BoneBits(const CallyModel& model)
{
    std::vector<float> values;
    for (CalBone* bone : model.GetCalModel()->getSkeleton()->getVectorBone()) {
        const CalMatrix& m = bone->getTransformMatrix();
        const CalVector& t = bone->getTranslationBoneSpace();
        const CalVector& a = bone->getTranslationAbsolute();
        const CalQuaternion& r = bone->getRotationAbsolute();
        values.insert(values.end(),
            { m.dxdx, m.dydx, m.dzdx, m.dxdy, m.dydy, m.dzdy, m.dxdz, m.dydz, m.dzdz, t.x, t.y, t.z, a.x, a.y, a.z, r.x,
                r.y, r.z, r.w });
    }
    std::vector<std::uint32_t> bits(values.size());
    std::memcpy(bits.data(), values.data(), values.size() * sizeof(float));
    return bits;
}

// Models of one kind posed alike copy the pose of the first instead of computing it, and end with the very bones
// cal3d's own update gives; a model that moves on, or goes, leaves nothing stale to copy.
TEST_F(Models, ModelsPosedAlikeShareTheirSkeletonPoseExactly)
{
    const bool wasSharing = crv::pose::GetSharing();
    // A lower body in stride at each of the drill times, one frame after the other.
    auto walk = [](CallyModel& body, std::initializer_list<float> times) {
        const float weights[4] = { 0.6f, 0.4f, 0.0f, 0.0f };
        for (float time : times) {
            body.setMotionBlend(weights, 1611, 0.0f);
            body.SetAnimationTime(time);
            body.Update(0.04);
        }
        return BoneBits(body);
    };
    // cal3d's own update, each model on its own.
    crv::pose::SetSharing(false);
    const auto early = walk(*NewInstance("James").bottom, { 1.3f });
    const auto later = walk(*NewInstance("James").bottom, { 1.8f });
    const auto movedOn = walk(*NewInstance("James").bottom, { 1.3f, 1.8f });
    const auto twice = walk(*NewInstance("James").bottom, { 1.3f, 1.3f });
    ASSERT_NE(early, later);
    ASSERT_NE(movedOn, twice);
    crv::pose::SetSharing(true);
    CallyModel* body[4];
    for (CallyModel*& one : body)
        one = NewInstance("James").bottom.get();
    const crv::pose::Counts before = crv::pose::GetCounts();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(walk(*body[i], { 1.3f }), early) << "model " << i;
    EXPECT_EQ(walk(*body[3], { 1.8f }), later);
    EXPECT_EQ(crv::pose::GetCounts().copied - before.copied, 2u);
    EXPECT_EQ(crv::pose::GetCounts().computed - before.computed, 2u);
    // The first moves on: the second, still where the first was, must not copy its new bones.
    EXPECT_EQ(walk(*body[0], { 1.8f }), movedOn);
    EXPECT_EQ(walk(*body[1], { 1.3f }), twice);
    // A model whose pose was kept goes: nothing is copied from it.
    body[3]->FreeCalModel();
    EXPECT_EQ(walk(*body[2], { 1.8f }), movedOn);
    crv::pose::SetSharing(wasSharing);
}

} // namespace
