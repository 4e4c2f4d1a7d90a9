// The generated 3D assets: every file the model code reads exists, loads with the reader the program uses for it,
// follows the naming and id rules the model code depends on, and every animation moves a sound skeleton.

#include "ModelAssetLoader.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <wx/image.h>

using namespace crv::assets;
using namespace crvtest::models;

namespace {

bool PowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// A colour map goes through the image loader (POT sides required); an alpha map must be TGA or raw.
void ExpectTexture(const std::string& relative, bool alphaMap)
{
    SCOPED_TRACE(relative);
    ASSERT_TRUE(std::filesystem::exists(Asset(relative))) << "missing texture " << relative;
    const std::string ext = relative.substr(relative.rfind('.') + 1);
    if (alphaMap) {
        EXPECT_TRUE(ext == "tga" || ext == "raw") << relative << ": alpha maps are read only from TGA or raw";
    }
    wxImage image;
    ASSERT_TRUE(image.LoadFile(Asset(relative), ext == "tga" ? wxBITMAP_TYPE_TGA : wxBITMAP_TYPE_ANY))
        << "unreadable texture " << relative;
    EXPECT_TRUE(PowerOfTwo(image.GetWidth()) && PowerOfTwo(image.GetHeight())) << relative << " is not POT";
}

void ExpectMaps(const LoadedModel& m)
{
    for (int i = 0, k = 0; i < m.core->getCoreMaterialCount(); ++i)
        for (int map = 0; map < m.core->getCoreMaterial(i)->getMapCount(); ++map)
            ExpectTexture(m.mapFiles[k++], map > 0);
}

// Every vertex is skinned to bones of the skeleton with weights summing to 1, and stays within the draw buffer.
void ExpectSkinned(CalCoreModel& core, int meshId, const std::string& what)
{
    SCOPED_TRACE(what);
    const int bones = static_cast<int>(core.getCoreSkeleton()->getVectorCoreBone().size());
    CalCoreMesh* mesh = core.getCoreMesh(meshId);
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->getCoreSubmeshCount(), 0) << what << " has no submesh";
    for (CalCoreSubmesh* sub : mesh->getVectorCoreSubmesh()) {
        EXPECT_LE(sub->getFaceCount(), 15000);
        EXPECT_GT(sub->getFaceCount(), 0);
        for (const auto& v : sub->getVectorVertex()) {
            float sum = 0;
            for (const auto& inf : v.vectorInfluence) {
                ASSERT_GE(inf.boneId, 0);
                ASSERT_LT(inf.boneId, bones) << what << ": influence on a bone the skeleton does not have";
                sum += inf.weight;
            }
            ASSERT_NEAR(sum, 1.0f, 1e-4f) << what << ": influences do not sum to 1";
            ASSERT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z));
        }
        for (const auto& f : sub->getVectorFace())
            for (int k = 0; k < 3; ++k)
                ASSERT_LT(static_cast<int>(f.vertexId[k]), sub->getVertexCount());
    }
}

std::vector<int> Threads(CalCoreModel& core, const std::string& meshName)
{
    std::vector<int> out;
    const int id = core.getCoreMeshId(meshName);
    if (id >= 0)
        for (CalCoreSubmesh* s : core.getCoreMesh(id)->getVectorCoreSubmesh())
            out.push_back(s->getCoreMaterialThreadId());
    return out;
}

const PartEntry* FindPart(const std::vector<PartEntry>& parts, const std::string& name)
{
    for (const PartEntry& p : parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

class ModelAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    Performer Load(const ModelSet& set)
    {
        std::string error;
        auto p = LoadPerformer(set, error);
        EXPECT_TRUE(p.has_value()) << error;
        return p ? std::move(*p) : Performer {};
    }
};

TEST_F(ModelAssets, CatalogueHoldsEveryRequiredItemInReadableBlocks)
{
    std::string error;
    const auto lines = ReadKeyValues(Asset("bitmaps/Equipment/Equipment.cfg"), error);
    ASSERT_TRUE(lines) << error;
    struct Item {
        int id = 0;
        std::map<std::string, std::string> keys;
    };
    std::vector<Item> items;
    const std::vector<std::string> order
        = { "DrillEnum", "name", "materialPath", "root1", "root2", "scale", "width", "height" };
    size_t next = 0;
    for (const KeyValue& kv : *lines) {
        ASSERT_EQ(kv.key, order[next]) << "line " << kv.line << ": blocks must follow the reader's key order";
        if (next == 0)
            items.push_back(Item { std::atoi(kv.value.c_str()), {} });
        items.back().keys[kv.key] = kv.value;
        next = (next + 1) % order.size();
    }
    ASSERT_EQ(next, 0u) << "the last block has no height line and would never be added";

    std::map<int, std::string> byId;
    std::vector<std::string> root2Order;
    for (const Item& item : items) {
        EXPECT_TRUE(byId.emplace(item.id, item.keys.at("name")).second) << "duplicate id " << item.id;
        EXPECT_NE(item.keys.at("name"), "None");
        EXPECT_NE(item.id, 2000) << "id 2000 belongs to neither model";
        const std::string& r2 = item.keys.at("root2");
        if (root2Order.empty() || root2Order.back() != r2) {
            EXPECT_EQ(std::count(root2Order.begin(), root2Order.end(), r2), 0) << r2 << " is split in two runs";
            root2Order.push_back(r2);
        }
        // The material must load with cal3d, and its maps from the material's folder.
        const std::string path = item.keys.at("materialPath");
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        CalCoreMaterialPtr mat = LoadMaterialFile(path);
        ASSERT_TRUE(mat) << path << ": " << CalErrorText();
        ASSERT_GE(mat->getMapCount(), 1) << path;
        for (int k = 0; k < mat->getMapCount(); ++k)
            ExpectTexture(folder + mat->getMapFilename(k), k > 0);
        if (item.keys.at("name") == "Flag") {
            EXPECT_EQ(folder, "bitmaps/Equipment/");
            EXPECT_TRUE(LoadMaterialFile(folder + kFlagPoleMaterial)) << kFlagPoleMaterial;
        }
    }
    const std::map<int, std::string> required
        = { { 1801, "snare" }, { 1820, "cymbal" }, { 1901, "trumpet" }, { 2005, "Flag" }, { 2040, "Saber" } };
    for (const auto& [id, name] : required)
        EXPECT_EQ(byId[id], name) << "id " << id;
    for (int id :
        { 1802, 1810, 1811, 1812, 1813, 1814, 1815, 1816, 1817, 1902, 1903, 1905, 1906, 1908, 1930, 1940, 1961, 2030 })
        EXPECT_TRUE(byId.count(id)) << "catalogue lacks id " << id;
}

TEST_F(ModelAssets, EquipmentFolderHasItsFixedFiles)
{
    ExpectTexture("bitmaps/Equipment/TDrumAlpha.tga", true);
    ExpectTexture("bitmaps/Equipment/FlagShapes/SlightCurve.png", false);
    wxImage banner(Asset("bitmaps/Equipment/Banner.jpg"));
    ASSERT_TRUE(banner.IsOk());
    EXPECT_EQ(banner.GetSize(), wxSize(512, 256));
    // The cloth shape's red channel is its alpha: a curved shape cuts some cloth away and keeps most of it.
    wxImage shape(Asset("bitmaps/Equipment/FlagShapes/SlightCurve.png"));
    EXPECT_EQ(shape.GetRed(10, 10), 255);
    EXPECT_EQ(shape.GetRed(256, 508), 0);
}

TEST_F(ModelAssets, EveryModelConfigurationLoadsWithItsTextures)
{
    std::vector<std::string> cfgs = { kMarkerCfg };
    for (const ModelSet& set : ModelSets()) {
        cfgs.push_back(std::string("data/") + set.folder + "Top.cfg");
        cfgs.push_back(std::string("data/") + set.folder + "Bottom.cfg");
    }
    std::vector<std::string> props;
    for (const PropModel& p : PitProps())
        props.push_back(p.cfgPath);
    for (const PropModel& p : SceneryModels())
        props.push_back(p.cfgPath);
    cfgs.insert(cfgs.end(), props.begin(), props.end());

    for (const std::string& cfg : cfgs) {
        SCOPED_TRACE(cfg);
        std::string error;
        auto m = LoadModelConfig(cfg, error);
        ASSERT_TRUE(m) << error;
        ExpectMaps(*m);
        for (int i = 0; i < m->core->getCoreMeshCount(); ++i)
            ExpectSkinned(*m->core, i, cfg + " mesh " + std::to_string(i));
        const bool prop = std::find(props.begin(), props.end(), cfg) != props.end();
        if (prop || cfg == kMarkerCfg) {
            // Props and the marker use the MATERIAL attribute directly as a material index.
            ASSERT_EQ(m->core->getCoreMeshCount(), 1);
            for (CalCoreSubmesh* s : m->core->getCoreMesh(0)->getVectorCoreSubmesh()) {
                EXPECT_GE(s->getCoreMaterialThreadId(), 0);
                EXPECT_LT(s->getCoreMaterialThreadId(), m->core->getCoreMaterialCount());
            }
        }
    }
}

TEST_F(ModelAssets, PitModelsFitTheirPropBoxes)
{
    for (const PropModel& p : PitProps()) {
        std::string error;
        auto m = LoadModelConfig(p.cfgPath, error);
        ASSERT_TRUE(m) << error;
        CalModel model(m->core.get());
        model.attachMesh(0);
        model.update(0);
        // The cfg scale (0.1: feet to field units) applies when the program scales the core model.
        const float scale = 0.1f;
        float lo[3] = { 1e9f, 1e9f, 1e9f }, hi[3] = { -1e9f, -1e9f, -1e9f };
        for (const CalVector& v : MeshVertices(model, 0))
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v[k] * scale);
                hi[k] = std::max(hi[k], v[k] * scale);
            }
        const float slack = 0.02f;
        EXPECT_GE(lo[0], -p.hx * 0.1f - slack) << p.name;
        EXPECT_LE(hi[0], p.hx * 0.1f + slack) << p.name;
        EXPECT_GE(lo[1], -p.hy * 0.1f - slack) << p.name;
        EXPECT_LE(hi[1], p.hy * 0.1f + slack) << p.name;
        EXPECT_GE(lo[2], -slack) << p.name << " reaches below the floor";
        EXPECT_LE(hi[2], 2 * p.hz * 0.1f + slack) << p.name;
        EXPECT_GT(hi[2], p.hz * 0.1f) << p.name << " is much lower than its box";
    }
}

TEST_F(ModelAssets, PartsBindToTheSubmeshesThatCarryTheirIds)
{
    std::map<std::string, int> catalogue;
    for (const EquipmentItem& item : EquipmentItems())
        catalogue[item.name] = item.id;
    for (const ModelSet& set : ModelSets()) {
        SCOPED_TRACE(set.modelName);
        Performer p = Load(set);
        ASSERT_FALSE(p.parts.empty());
        ASSERT_NE(FindPart(p.parts, "ShirtFront"), nullptr);
        ASSERT_NE(FindPart(p.parts, set.guard ? "Saber" : "trumpet"), nullptr);
        std::set<int> topThreads, bottomThreads;
        for (int i = 0; i < p.top.core->getCoreMeshCount(); ++i) {
            ExpectSkinned(*p.top.core, i, "top mesh " + p.top.core->getCoreMesh(i)->getName());
            for (CalCoreSubmesh* s : p.top.core->getCoreMesh(i)->getVectorCoreSubmesh())
                topThreads.insert(s->getCoreMaterialThreadId());
        }
        for (CalCoreSubmesh* s : p.bottom.core->getCoreMesh(0)->getVectorCoreSubmesh())
            bottomThreads.insert(s->getCoreMaterialThreadId());

        for (size_t i = 0; i < p.parts.size(); ++i) {
            const PartEntry& part = p.parts[i];
            SCOPED_TRACE(part.name);
            if (part.accessory == "No") {
                EXPECT_EQ(part.mesh, part.id >= 4000 ? set.lowerMesh : set.upperMesh);
                EXPECT_TRUE((part.id >= 4000 ? bottomThreads : topThreads).count(part.id)) << "no submesh carries it";
                EXPECT_TRUE(std::filesystem::exists(Asset(
                    std::string("Uniforms/") + set.modelName + "/Basics/" + part.name + "/" + part.defaultTexture)));
            } else if (part.accessory == "Equip") {
                ASSERT_TRUE(catalogue.count(part.name)) << "no catalogue item of this name";
                EXPECT_EQ(catalogue[part.name], part.id);
                // The flag's first submesh is its pole; its cloth carries the part's id.
                EXPECT_EQ(Threads(*p.top.core, part.mesh).at(part.name == "Flag" ? 1 : 0), part.id);
                if (!set.guard) {
                    EXPECT_EQ(part.mesh, part.name + "_mesh.xmf") << "the musician attaches N + _mesh.xmf";
                }
                EXPECT_FALSE(p.partAnimations[part.name].empty());
            } else if (part.id >= 0) {
                // Accessories: outside the equipment threads, so that changing a uniform detaches them.
                EXPECT_TRUE(part.id < 1800 || (part.id > 2099 && part.id < 4000));
                EXPECT_EQ(Threads(*p.top.core, part.mesh), std::vector<int> { part.id });
            }
        }
        // Second meshes of cymbals and flags: loaded directly before the part's own mesh, with no Id to capture it.
        const std::string second = set.guard ? kFlagRaisedMesh : kCymbalLeftMesh;
        const std::string owner = set.guard ? "Flag" : "cymbal";
        const PartEntry* o = FindPart(p.parts, owner);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(p.top.core->getCoreMeshId(second) + 1, p.top.core->getCoreMeshId(o->mesh));
        if (set.guard) {
            for (const std::string& mesh : { std::string(kFlagRaisedMesh), std::string(kFlagLoweredMesh) })
                EXPECT_EQ(Threads(*p.top.core, mesh), (std::vector<int> { kFlagPoleThread, o->id })) << mesh;
        } else {
            EXPECT_EQ(Threads(*p.top.core, second), std::vector<int> { 1820 });
        }
    }
}

TEST_F(ModelAssets, UpperAndLowerBodiesMeetWhereTheyAreDrawn)
{
    // The two halves are drawn separately; the guard's upper half is first moved by (0, -0.012, -0.025) field
    // units (0.0033 per model unit). The torso must then overlap the hips, neither floating nor sunk.
    for (const ModelSet& set : ModelSets()) {
        SCOPED_TRACE(set.modelName);
        Performer p = Load(set);
        const CalVector shift = set.guard ? CalVector(0, -0.012f, -0.025f) / 0.0033f : CalVector(0, 0, 0);
        auto extent = [](CalCoreMesh* mesh, const std::set<int>& threads, const CalVector& move, float& lo, float& hi,
                          float& y) {
            lo = 1e9f, hi = -1e9f, y = 0;
            int n = 0;
            for (CalCoreSubmesh* s : mesh->getVectorCoreSubmesh())
                if (threads.count(s->getCoreMaterialThreadId()))
                    for (const auto& v : s->getVectorVertex()) {
                        lo = std::min(lo, v.position.z + move.z);
                        hi = std::max(hi, v.position.z + move.z);
                        y += v.position.y + move.y;
                        ++n;
                    }
            y /= std::max(n, 1);
        };
        float topLo, topHi, topY, hipLo, hipHi, hipY;
        extent(p.top.core->getCoreMesh(0), { 4, 5 }, shift, topLo, topHi, topY); // the shirt: torso only
        extent(p.bottom.core->getCoreMesh(0), { 4000 }, CalVector(0, 0, 0), hipLo, hipHi, hipY);
        EXPECT_GT(topLo, hipLo) << "the torso reaches below the hips";
        EXPECT_LT(topLo, hipHi - 1) << "a gap between torso and hips";
        EXPECT_NEAR(topY, hipY, 3.0f) << "torso and hips are not one above the other";
        EXPECT_GT(topHi - hipLo, 50.0f);
    }
}

TEST_F(ModelAssets, AnimationsCarryTheNamesTheModelCodeAsksFor)
{
    for (const ModelSet& set : ModelSets()) {
        SCOPED_TRACE(set.modelName);
        Performer p = Load(set);
        // The bottom model's slot table: 24 marching cycles first, at most 32 animations in all.
        ASSERT_GE(p.bottom.animationNames.size(), 24u);
        EXPECT_LE(p.bottom.core->getCoreAnimationCount(), 32);
        for (int slot = 0; slot < 24; ++slot)
            EXPECT_FLOAT_EQ(p.bottom.core->getCoreAnimation(slot)->getDuration(), kCycleDuration);
        EXPECT_EQ(p.lower.at(0).name, "None");
        for (const PartEntry& part : p.parts) {
            if (part.accessory != "Equip")
                continue;
            const auto& list = p.partAnimations[part.name];
            std::map<std::string, AnimEntry> byName;
            for (const AnimEntry& e : list)
                byName[e.name] = e;
            if (set.guard) {
                ASSERT_TRUE(byName.count("Set")) << part.name;
                EXPECT_TRUE(byName["Set"].repeat);
                if (part.name == "Flag") {
                    ASSERT_TRUE(byName.count("Spin"));
                    EXPECT_TRUE(byName["Spin"].repeat);
                }
            } else {
                for (const char* pose : { "Attention", "Play", "Pop" })
                    EXPECT_GE(p.top.core->getCoreAnimationId(part.name + pose + "_animation.xaf"), 0)
                        << part.name << " lacks its " << pose << " pose";
            }
        }
    }
}

// Largest movement of any bone from where it starts, over `seconds` of mixer updates: the distance its origin
// travels plus its turn carried 20 cm out (a spinning hand moves what it holds without moving itself).
float BoneTravel(CalModel& model, float seconds)
{
    model.update(0.001f);
    std::vector<CalVector> start;
    std::vector<CalQuaternion> turn;
    for (CalBone* b : model.getSkeleton()->getVectorBone()) {
        start.push_back(b->getTranslationAbsolute());
        turn.push_back(b->getRotationAbsolute());
    }
    float travel = 0;
    for (float t = 0; t < seconds; t += 0.05f) {
        model.update(0.05f);
        const auto& bones = model.getSkeleton()->getVectorBone();
        for (size_t i = 0; i < bones.size(); ++i) {
            const CalQuaternion& q = bones[i]->getRotationAbsolute();
            const float dot
                = std::min(1.0f, std::fabs(q.x * turn[i].x + q.y * turn[i].y + q.z * turn[i].z + q.w * turn[i].w));
            const float angle = 2 * std::acos(dot);
            travel = std::max(travel, (bones[i]->getTranslationAbsolute() - start[i]).length() + 20 * angle);
        }
    }
    return travel;
}

void ExpectFiniteVertices(CalModel& model)
{
    for (int m = 0; m < model.getCoreModel()->getCoreMeshCount(); ++m)
        for (const CalVector& v : MeshVertices(model, m))
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST_F(ModelAssets, EveryAnimationMovesTheSkeletonAndKeepsVerticesFinite)
{
    for (const ModelSet& set : ModelSets()) {
        SCOPED_TRACE(set.modelName);
        Performer p = Load(set);
        for (int id = 0; id < p.bottom.core->getCoreAnimationCount(); ++id) {
            CalModel model(p.bottom.core.get());
            model.attachMesh(0);
            const bool cycle = id < 24;
            ASSERT_TRUE(
                cycle ? model.getMixer()->blendCycle(id, 1, 0) : model.getMixer()->executeAction(id, 0, 0, 1, true));
            // The lower animations blend in and hold; mark time and marching lift a foot well off its place.
            const float travel = BoneTravel(model, 1.0f);
            const bool standing = id == 0 || p.bottom.core->getCoreAnimation(id)->getName() == "lower_stand.xaf";
            EXPECT_GT(travel, standing ? 0.3f : 2.0f) << "bottom animation " << id << " hardly moves";
            ExpectFiniteVertices(model);
        }
        for (int id = 0; id < p.top.core->getCoreAnimationCount(); ++id) {
            CalModel model(p.top.core.get());
            for (int m = 0; m < p.top.core->getCoreMeshCount(); ++m)
                model.attachMesh(m);
            ASSERT_TRUE(model.getMixer()->blendCycle(id, 1, 0));
            // A held instrument still breathes a little; anything less is a frozen pose.
            EXPECT_GT(BoneTravel(model, 1.0f), 0.3f) << p.top.core->getCoreAnimation(id)->getName();
            ExpectFiniteVertices(model);
        }
    }
}

// Centre of an attached mesh's posed vertices.
CalVector Centre(CalModel& model, int meshId)
{
    const auto v = MeshVertices(model, meshId);
    CalVector c(0, 0, 0);
    for (const CalVector& x : v)
        c += x;
    return v.empty() ? c : c / static_cast<float>(v.size());
}

TEST_F(ModelAssets, HeldEquipmentSitsWhereThePoseHoldsIt)
{
    // Fixture poses whose equipment position is unmistakable: a played trumpet in front of the mouth,
    // a snare at the waist in front, a flag at "Set" standing upright beside the guard.
    struct Case {
        const ModelSet* set;
        const char* mesh;
        const char* animation;
        CalVector lo, hi; // box the mesh centre must fall into (model centimetres, bind skeleton placement)
    };
    const Case cases[] = {
        { &ModelSets()[0], "trumpet_mesh.xmf", "trumpetPlay_animation.xaf", { -8, -45, 150 }, { 8, -15, 168 } },
        { &ModelSets()[0], "snare_mesh.xmf", "snarePlay_animation.xaf", { -10, -40, 95 }, { 10, -15, 115 } },
        { &GuardSet(), kFlagLoweredMesh, "flagSet_animation.xaf", { -40, -30, 100 }, { 0, 5, 180 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh);
        Performer p = Load(*c.set);
        CalModel model(p.top.core.get());
        const int mesh = p.top.core->getCoreMeshId(c.mesh);
        ASSERT_GE(mesh, 0);
        model.attachMesh(0);
        model.attachMesh(mesh);
        model.getMixer()->blendCycle(p.top.core->getCoreAnimationId(c.animation), 1, 0);
        model.update(0.25f);
        const CalVector centre = Centre(model, mesh);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(centre[k], c.lo[k]) << "axis " << k;
            EXPECT_LE(centre[k], c.hi[k]) << "axis " << k;
        }
    }
}

TEST_F(ModelAssets, MarchingCyclesStepInTheirDirection)
{
    // Feet must travel along the axis of the gait: forward/backward cycles along y, crab cycles along x.
    std::string error;
    auto bottom = LoadModelConfig("data/Male01Bottom.cfg", error);
    ASSERT_TRUE(bottom) << error;
    const int foot = bottom->core->getCoreSkeleton()->getCoreBoneId("FootL");
    for (size_t slot = 2; slot < MarchCycles().size(); ++slot) {
        const MarchCycle& c = MarchCycles()[slot];
        CalModel model(bottom->core.get());
        model.getMixer()->blendCycle(static_cast<int>(slot), 1, 0);
        float lo[2] = { 1e9f, 1e9f }, hi[2] = { -1e9f, -1e9f };
        for (float t = 0; t < 1.0f; t += 0.05f) {
            model.update(0.05f);
            const CalVector f = model.getSkeleton()->getBone(foot)->getTranslationAbsolute();
            for (int k = 0; k < 2; ++k) {
                lo[k] = std::min(lo[k], f[k]);
                hi[k] = std::max(hi[k], f[k]);
            }
        }
        const bool sideways = c.gait == Gait::SideLeft || c.gait == Gait::SideRight;
        const float along = sideways ? hi[0] - lo[0] : hi[1] - lo[1];
        const float across = sideways ? hi[1] - lo[1] : hi[0] - lo[0];
        EXPECT_GT(along, 8.0f * c.stride) << "cycle " << slot;
        EXPECT_GT(along, across) << "cycle " << slot << " steps the wrong way";
    }
}

TEST_F(ModelAssets, DefaultUniformsDressEveryBodyPart)
{
    for (const ModelSet& set : ModelSets()) {
        SCOPED_TRACE(set.modelName);
        const std::string root = std::string("Uniforms/") + set.modelName + "/";
        std::string error;
        const auto lines = ReadKeyValues(Asset(root + kDefaultUniform + ".uni"), error);
        ASSERT_TRUE(lines) << error;
        ASSERT_FALSE(lines->empty());
        ASSERT_EQ(lines->front().key, "Directory") << "Directory must start the uniform record";
        const std::string folder = root + lines->front().value;
        std::map<std::string, std::string> header;
        std::map<int, std::string> materials;
        for (const KeyValue& kv : *lines) {
            if (kv.key == "Directory" || kv.key == "Name" || kv.key == "Creator" || kv.key == "Logo"
                || kv.key == "Preview" || kv.key == "Accessory")
                header[kv.key] = kv.value;
            else
                materials[std::atoi(kv.key.c_str())] = kv.value;
        }
        EXPECT_EQ(header["Name"], kDefaultUniform);
        for (const BodyPart& part : BodyParts()) {
            SCOPED_TRACE(part.name);
            ASSERT_TRUE(materials.count(part.id)) << "no material for this body part";
            const std::string file = folder + materials[part.id];
            // Read by cal3d and by the XML reader of the uniform profiles (one root, NUMMAPS a whole number).
            CalCoreMaterialPtr mat = LoadMaterialFile(file);
            ASSERT_TRUE(mat) << file << ": " << CalErrorText();
            wxXmlDocument doc;
            ASSERT_TRUE(doc.Load(Asset(file), "UTF-8")) << file;
            EXPECT_EQ(doc.GetRoot()->GetName(), "MATERIAL");
            long maps = -1;
            EXPECT_TRUE(doc.GetRoot()->GetAttribute("NUMMAPS").ToLong(&maps));
            EXPECT_EQ(maps, mat->getMapCount());
            for (int k = 0; k < mat->getMapCount(); ++k)
                ExpectTexture(folder + mat->getMapFilename(k), k > 0);
        }
        wxImage preview(Asset(folder + header["Preview"]));
        ASSERT_TRUE(preview.IsOk()) << "preview image";
        EXPECT_EQ(preview.GetWidth() * 9, preview.GetHeight() * 4) << "the wizard shows the preview at 4:9";
        EXPECT_TRUE(wxImage(Asset(folder + header["Logo"])).IsOk()) << "logo image";
    }
}

} // namespace
