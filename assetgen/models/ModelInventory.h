#pragma once
// The tables of every 3D asset the model generator writes: catalogue items, model sets, parts, animations, props.
// Header-only so that the asset tests walk exactly the inventory the generator was built from.

#include <cstdio>
#include <string>
#include <vector>

namespace crv::assets {

// How a performer holds an item; picks the mesh shape and the poses of its animations.
enum class Hold {
    Horn,
    FrenchHorn,
    Trombone,
    LowBrass,
    Sousaphone,
    Clarinet,
    Flute,
    Sax,
    Snare,
    Tenor,
    Bass,
    Cymbal,
    Bells,
    Flag,
    Rifle,
    Saber
};

struct RGB {
    unsigned char r, g, b;
};

// One equipment catalogue item; ids below 2000 belong to the musician, above 2000 to the guard.
struct EquipmentItem {
    int id;
    const char* name; // also the model part's Name
    const char* root1; // category
    const char* root2; // sub-category (kept contiguous in the table)
    const char* material; // file stem in bitmaps/Equipment/ (<material>_material.xrf, <material>.png)
    Hold hold;
    RGB colour;
    float size; // main dimension in centimetres (bell or drum diameter, length of a wind)
};

inline const std::vector<EquipmentItem>& EquipmentItems()
{
    static const std::vector<EquipmentItem> items = {
        { 1801, "snare", "Percussion", "Battery", "snare", Hold::Snare, { 235, 235, 240 }, 36 },
        { 1802, "tenor", "Percussion", "Battery", "tenor", Hold::Tenor, { 235, 235, 240 }, 30 },
        { 1820, "cymbal", "Percussion", "Battery", "cymbal", Hold::Cymbal, { 222, 190, 90 }, 46 },
        { 1810, "bass14", "Percussion", "Bass Drums", "bass14", Hold::Bass, { 235, 235, 240 }, 36 },
        { 1811, "bass16", "Percussion", "Bass Drums", "bass16", Hold::Bass, { 235, 235, 240 }, 41 },
        { 1812, "bass18", "Percussion", "Bass Drums", "bass18", Hold::Bass, { 235, 235, 240 }, 46 },
        { 1813, "bass20", "Percussion", "Bass Drums", "bass20", Hold::Bass, { 235, 235, 240 }, 51 },
        { 1814, "bass22", "Percussion", "Bass Drums", "bass22", Hold::Bass, { 235, 235, 240 }, 56 },
        { 1815, "bass24", "Percussion", "Bass Drums", "bass24", Hold::Bass, { 235, 235, 240 }, 61 },
        { 1816, "bass26", "Percussion", "Bass Drums", "bass26", Hold::Bass, { 235, 235, 240 }, 66 },
        { 1817, "bass28", "Percussion", "Bass Drums", "bass28", Hold::Bass, { 235, 235, 240 }, 71 },
        { 1821, "bells", "Percussion", "Auxiliary", "bells", Hold::Bells, { 200, 200, 210 }, 60 },
        { 1901, "trumpet", "Brass", "High Brass", "trumpet", Hold::Horn, { 225, 185, 70 }, 48 },
        { 1902, "mellophone", "Brass", "High Brass", "mellophone", Hold::Horn, { 225, 185, 70 }, 58 },
        { 1904, "frenchhorn", "Brass", "High Brass", "frenchhorn", Hold::FrenchHorn, { 225, 185, 70 }, 50 },
        { 1910, "flugelhorn", "Brass", "High Brass", "flugelhorn", Hold::Horn, { 225, 185, 70 }, 52 },
        { 1903, "baritone", "Brass", "Low Brass", "baritone", Hold::LowBrass, { 205, 205, 215 }, 70 },
        { 1905, "trombone", "Brass", "Low Brass", "trombone", Hold::Trombone, { 225, 185, 70 }, 95 },
        { 1906, "sousaphone", "Brass", "Low Brass", "sousaphone", Hold::Sousaphone, { 235, 235, 240 }, 66 },
        { 1907, "tuba", "Brass", "Low Brass", "tuba", Hold::LowBrass, { 205, 205, 215 }, 90 },
        { 1908, "euphonium", "Brass", "Low Brass", "euphonium", Hold::LowBrass, { 205, 205, 215 }, 75 },
        { 1930, "clarinet", "Woodwinds", "Clarinets", "clarinet", Hold::Clarinet, { 35, 30, 30 }, 66 },
        { 1931, "bassclarinet", "Woodwinds", "Clarinets", "bassclarinet", Hold::Clarinet, { 35, 30, 30 }, 95 },
        { 1940, "flute", "Woodwinds", "Flutes", "flute", Hold::Flute, { 210, 210, 220 }, 67 },
        { 1980, "piccolo", "Woodwinds", "Flutes", "piccolo", Hold::Flute, { 210, 210, 220 }, 32 },
        { 1960, "sopranosax", "Woodwinds", "Saxophones", "sopranosax", Hold::Sax, { 225, 185, 70 }, 60 },
        { 1961, "altosax", "Woodwinds", "Saxophones", "altosax", Hold::Sax, { 225, 185, 70 }, 70 },
        { 1962, "tenorsax", "Woodwinds", "Saxophones", "tenorsax", Hold::Sax, { 225, 185, 70 }, 80 },
        { 1963, "barisax", "Woodwinds", "Saxophones", "barisax", Hold::Sax, { 225, 185, 70 }, 95 },
        { 2005, "Flag", "Guard", "Flags", "guardFlag", Hold::Flag, { 200, 30, 40 }, 190 },
        { 2030, "Rifle", "Guard", "Rifles", "rifle", Hold::Rifle, { 240, 240, 240 }, 95 },
        { 2040, "Saber", "Guard", "Sabres", "saber", Hold::Saber, { 215, 220, 230 }, 85 },
    };
    return items;
}

inline bool IsGuardItem(const EquipmentItem& item)
{
    return item.id > 2000;
}

// Files that belong to the flag item besides its own material.
inline constexpr const char* kFlagPoleMaterial = "guardFlagPole_material.xrf";
inline constexpr const char* kFlagRaisedMesh = "guardFlag_mesh.xmf";
inline constexpr const char* kFlagLoweredMesh = "guardFlagDown_mesh.xmf";
inline constexpr const char* kCymbalLeftMesh = "cymbalLeft18_mesh.xmf";
inline constexpr int kFlagPoleThread = 2000;

// A body part of a performer: one submesh of the upper or lower body mesh.
struct BodyPart {
    const char* name;
    int id; // material thread; 4000 and above belong to the lower body
    RGB colour;
};

inline const std::vector<BodyPart>& BodyParts()
{
    static const std::vector<BodyPart> parts = {
        { "ShirtFront", 5, { 30, 45, 110 } }, // first: the uniform editor starts on it
        { "ShirtBack", 4, { 30, 45, 110 } },
        { "ArmLeft", 0, { 30, 45, 110 } },
        { "ArmRight", 1, { 30, 45, 110 } },
        { "Hand", 2, { 245, 245, 245 } },
        { "Head", 3, { 224, 180, 150 } },
        { "Hips", 4000, { 30, 30, 40 } },
        { "LegLeft", 4001, { 30, 30, 40 } },
        { "LegRight", 4002, { 30, 30, 40 } },
        { "Shoes", 4003, { 20, 20, 20 } },
    };
    return parts;
}

// An accessory mesh a uniform may add (region = the uniform editor's accessory kind).
struct Accessory {
    const char* name;
    int id;
    const char* region;
    const char* mesh;
    RGB colour;
    bool inDefaultUniform;
};

// Guard equipment animations (musicians always get Attention, Play and Pop).
struct EquipmentAnimation {
    std::string name;
    std::string file;
    bool repeat;
    float fadeIn;
};

// One of the two performer model kinds.
struct ModelSet {
    const char* modelName; // "James" or "Sally"
    const char* folder; // data/<folder>/, data/<folder>Top.cfg, data/<folder>Bottom.cfg
    const char* skeleton; // top skeleton file in data/<folder>/
    const char* upperMesh;
    const char* lowerMesh;
    bool guard;
    std::vector<Accessory> accessories;
};

inline const std::vector<ModelSet>& ModelSets()
{
    static const std::vector<ModelSet> sets = {
        { "James", "Male01", "Male01Top.xsf", "Male01Upper_mesh.xmf", "Male01Lower_mesh.xmf", false,
            { { "Shako", 20, "Head", "shako_mesh.xmf", { 245, 245, 245 }, true },
                { "Cape", 22, "Shoulders", "cape_mesh.xmf", { 170, 20, 30 }, false } } },
        { "Sally", "Sally", "SallyTop.xsf", "SallyUpper_mesh.xmf", "SallyLower_mesh.xmf", true,
            { { "Hat", 20, "Head", "hat_mesh.xmf", { 20, 20, 25 }, false } } },
    };
    return sets;
}

inline const ModelSet& GuardSet()
{
    return ModelSets()[1];
}

// Mesh file of an equipment item in data/<folder>/ (musicians: name + "_mesh.xmf", fixed by the model code).
inline std::string EquipmentMeshFile(const EquipmentItem& item)
{
    switch (item.hold) {
    case Hold::Flag:
        return kFlagLoweredMesh;
    case Hold::Rifle:
        return "guardRifle_mesh.xmf";
    case Hold::Saber:
        return "guardSaber_mesh.xmf";
    default:
        return std::string(item.name) + "_mesh.xmf";
    }
}

// Stem of the equipment animation files: "trumpet" for trumpetAnimations.xml, trumpetPlay_animation.xaf, ...
inline std::string EquipmentAnimationStem(const EquipmentItem& item)
{
    switch (item.hold) {
    case Hold::Flag:
        return "flag";
    case Hold::Rifle:
        return "rifle";
    case Hold::Saber:
        return "saber";
    default:
        return item.name;
    }
}

inline std::vector<EquipmentAnimation> EquipmentAnimations(const EquipmentItem& item)
{
    const std::string s = EquipmentAnimationStem(item);
    auto entry = [&s](const char* name, bool repeat, float fade) {
        return EquipmentAnimation { name, s + name + "_animation.xaf", repeat, fade };
    };
    switch (item.hold) {
    case Hold::Flag:
    case Hold::Rifle:
        return { entry("Set", true, 0.5f), entry("Spin", true, 0.3f), entry("Toss", false, 0.2f) };
    case Hold::Saber:
        return { entry("Set", true, 0.5f), entry("Salute", false, 0.3f), entry("Twirl", true, 0.3f) };
    default:
        // Musicians: the model code finds these three by file name for its instrument poses.
        return { entry("Attention", true, 0.3f), entry("Play", true, 0.3f), entry("Pop", true, 0.2f) };
    }
}

// The 24 lower-body marching cycles (slot = core animation id of the bottom model).
enum class Gait { Stand, MarkTime, Forward, Backward, SideLeft, SideRight };
struct MarchCycle {
    Gait gait;
    float stride; // 0..1 of a full 22.5-inch step
    bool backwardStyle;
};

inline const std::vector<MarchCycle>& MarchCycles()
{
    static const std::vector<MarchCycle> cycles = {
        { Gait::Stand, 0, false }, // 0 standing still
        { Gait::MarkTime, 0, false }, // 1 mark time
        { Gait::Forward, 0.35f, false }, // 2..5 forward, growing stride
        { Gait::Forward, 0.6f, false }, //
        { Gait::Forward, 0.8f, false }, //
        { Gait::Forward, 1.0f, false }, //
        { Gait::Forward, 0.4f, false }, // 6..8 straight part of the forward obliques
        { Gait::Forward, 0.7f, false }, //
        { Gait::Forward, 1.0f, false }, //
        { Gait::SideLeft, 0.4f, false }, // 9..11 crab to the left
        { Gait::SideLeft, 0.7f, false }, //
        { Gait::SideLeft, 1.0f, false }, //
        { Gait::SideRight, 0.4f, false }, // 12..14 crab to the right
        { Gait::SideRight, 0.7f, false }, //
        { Gait::SideRight, 1.0f, false }, //
        { Gait::Backward, 0.4f, true }, // 15..17 backward, growing stride
        { Gait::Backward, 0.7f, true }, //
        { Gait::Backward, 1.0f, true }, //
        { Gait::SideLeft, 0.4f, true }, // 18..20 crab left, backward obliques
        { Gait::SideLeft, 0.7f, true }, //
        { Gait::SideLeft, 1.0f, true }, //
        { Gait::SideRight, 0.4f, true }, // 21..23 crab right, backward obliques
        { Gait::SideRight, 0.7f, true }, //
        { Gait::SideRight, 1.0f, true }, //
    };
    return cycles;
}

inline constexpr float kCycleDuration = 1.0f; // two steps

inline std::string CycleFile(int slot)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "cycle%02d.xaf", slot);
    return buf;
}

// Named lower-body animations (REGION file); each is played once and held at its end.
struct LowerAnimation {
    const char* name;
    const char* file;
    float fadeIn;
};

inline const std::vector<LowerAnimation>& LowerAnimations()
{
    static const std::vector<LowerAnimation> list = {
        { "None", "lower_stand.xaf", 0.3f },
        { "Parade Rest", "lower_paraderest.xaf", 0.3f },
        { "Knee Lift", "lower_kneelift.xaf", 0.2f },
        { "Kick", "lower_kick.xaf", 0.2f },
        { "Toe Point", "lower_toepoint.xaf", 0.3f },
    };
    return list;
}

// A pit prop or a scenery model; half extents are those of the prop box (feet; the box spans z 0..2*hz).
struct PropModel {
    const char* name;
    const char* cfgPath; // relative to the installation folder
    const char* folder; // folder of its files, with trailing '/'
    float hx, hy, hz;
};

inline const std::vector<PropModel>& PitProps()
{
    static const std::vector<PropModel> props = {
        { "BigChair", "data/Pit/BigChair.cfg", "data/Pit/BigChair/", 2.75f, 2.5f, 1.425f },
        { "ConcertBass", "data/Pit/ConcertBass.cfg", "data/Pit/ConcertBass/", 1.5f, 0.75f, 2.75f },
        { "DrumKit", "data/Pit/DrumKit.cfg", "data/Pit/DrumKit/", 1.75f, 1.5f, 1.75f },
        { "Gong", "data/Pit/Gong.cfg", "data/Pit/Gong/", 1.75f, 0.25f, 2.1f },
        { "Marimba", "data/Pit/Marimba.cfg", "data/Pit/Marimba/", 3.25f, 1.25f, 1.5f },
        { "Synth", "data/Pit/Synth.cfg", "data/Pit/Synth/", 2.5f, 0.75f, 1.4f },
        { "Timpani20", "data/Pit/Timpani20.cfg", "data/Pit/Timpani20/", 0.75f, 0.75f, 1.1f },
        { "Timpani23", "data/Pit/Timpani23.cfg", "data/Pit/Timpani23/", 1.0f, 1.0f, 1.1f },
        { "Timpani26", "data/Pit/Timpani26.cfg", "data/Pit/Timpani26/", 1.1f, 1.1f, 1.1f },
        { "Timpani29", "data/Pit/Timpani29.cfg", "data/Pit/Timpani29/", 1.25f, 1.25f, 1.1f },
        { "Timpani33", "data/Pit/Timpani33.cfg", "data/Pit/Timpani33/", 1.25f, 1.25f, 1.1f },
        { "TubeBells", "data/Pit/TubeBells.cfg", "data/Pit/TubeBells/", 1.4f, 0.25f, 2.75f },
        { "Vibraphone", "data/Pit/Vibraphone.cfg", "data/Pit/Vibraphone/", 2.6f, 1.25f, 1.5f },
        { "Xylophone", "data/Pit/Xylophone.cfg", "data/Pit/Xylophone/", 3.1f, 1.25f, 1.5f },
    };
    return props;
}

// Scenery sizes are in field units (10 ft); see the placements of the stadium and arena drawing.
inline const std::vector<PropModel>& SceneryModels()
{
    static const std::vector<PropModel> scenery = {
        { "Stands", "data/Extras/Stands.cfg", "data/Extras/Stands/", 2.5f, 18.0f, 1.4f },
        { "StadiumSide", "data/Extras/StadiumSide.cfg", "data/Extras/StadiumSide/", 3.0f, 26.0f, 3.0f },
        { "StadiumEnd", "data/Extras/StadiumEnd.cfg", "data/Extras/StadiumEnd/", 19.0f, 3.0f, 2.5f },
        { "StadiumLights", "data/Extras/Lights/StadiumLights.cfg", "data/Extras/Lights/", 0.6f, 1.5f, 5.5f },
        { "BasketballArena", "data/Extras/BasketballArena.cfg", "data/Extras/BasketballArena/", 9.0f, 6.5f, 1.6f },
        { "BasketballArenaFloor", "data/Extras/BasketballArenaFloor.cfg", "data/Extras/BasketballArenaFloor/", 6.5f,
            4.0f, 0.01f },
        { "BasketballArenaCeiling", "data/Extras/BasketballArenaCeiling.cfg", "data/Extras/BasketballArenaCeiling/",
            9.5f, 7.0f, 3.3f },
        { "BasketballArenaOutside", "data/Extras/BasketballArenaOutside.cfg", "data/Extras/BasketballArenaOutside/",
            10.0f, 7.5f, 3.5f },
    };
    return scenery;
}

// The low-poly marker drawn instead of full performers.
inline constexpr const char* kMarkerCfg = "data/LowPolyMarker.cfg";
inline constexpr const char* kMarkerFolder = "data/LowPolyMarker/";

// Names of the skeleton bones; the mesh influences and animation tracks refer to their ids.
inline const std::vector<std::pair<const char*, int>>& UpperBones()
{
    static const std::vector<std::pair<const char*, int>> bones = { { "Pelvis", -1 }, { "Spine", 0 }, { "Chest", 1 },
        { "Neck", 2 }, { "Head", 3 }, { "ClavicleL", 2 }, { "UpperArmL", 5 }, { "ForearmL", 6 }, { "HandL", 7 },
        { "ClavicleR", 2 }, { "UpperArmR", 9 }, { "ForearmR", 10 }, { "HandR", 11 } };
    return bones;
}

inline const std::vector<std::pair<const char*, int>>& LowerBones()
{
    static const std::vector<std::pair<const char*, int>> bones = { { "Pelvis", -1 }, { "ThighL", 0 }, { "CalfL", 1 },
        { "FootL", 2 }, { "ThighR", 0 }, { "CalfR", 4 }, { "FootR", 5 } };
    return bones;
}

inline constexpr const char* kLowerFolder = "data/LowerBody/";
inline constexpr const char* kLowerSkeleton = "LowerBody.xsf";
inline constexpr const char* kLowerAnimationsXml = "lowerAnimations.xml";
inline constexpr const char* kDefaultUniform = "Corvanta";

} // namespace crv::assets
