#include "PerformerGenerator.h"

#include "EquipmentModels.h"
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

namespace crv::gen {

using namespace crv::assets;

namespace {
constexpr float kTau = 6.2831853f;
constexpr int kCycleKeys = 12;

std::string ModelDir(const ModelSet& set)
{
    return std::string("data/") + set.folder + "/";
}

// One leg of a marching cycle at phase 0..1; the right leg runs half a cycle later.
LegAngles MarchLeg(const MarchCycle& c, float phase)
{
    const float s = std::sin(kTau * phase), co = std::cos(kTau * phase);
    const float lift = std::max(0.0f, co); // the leg moving forward is in the air
    LegAngles a;
    switch (c.gait) {
    case Gait::Stand:
        a.knee = 1.5f * (1 - co); // a slight settling of the knees
        a.pitch = 0.75f * (1 - co);
        break;
    case Gait::MarkTime:
        a.pitch = 38 * lift;
        a.knee = 68 * lift;
        a.toe = 22 * lift;
        break;
    case Gait::Forward:
    case Gait::Backward: {
        const float dir = c.gait == Gait::Forward ? 1.0f : -1.0f;
        a.pitch = dir * 26 * c.stride * s;
        a.knee = (12 + 28 * c.stride) * (c.backwardStyle ? std::max(0.0f, -co) : lift);
        a.toe = c.backwardStyle ? 18 * lift : 0.0f;
        break;
    }
    case Gait::SideLeft:
    case Gait::SideRight: {
        const float dir = c.gait == Gait::SideLeft ? 1.0f : -1.0f;
        a.roll = dir * 14 * c.stride * s;
        a.knee = (8 + 18 * c.stride) * lift;
        a.pitch = (c.backwardStyle ? -4.0f : 4.0f) * c.stride + 0.3f * a.knee;
        a.toe = c.backwardStyle ? 12 * lift : 0.0f;
        break;
    }
    }
    return a;
}

// Final leg positions of the named lower-body animations; they blend in from standing and hold.
std::pair<LegAngles, LegAngles> LowerTarget(const std::string& file)
{
    LegAngles l, r;
    if (file == "lower_paraderest.xaf") {
        l.roll = 11;
    } else if (file == "lower_kneelift.xaf") {
        l.pitch = 80;
        l.knee = 95;
        l.toe = 30;
    } else if (file == "lower_kick.xaf") {
        r.pitch = 70;
        r.knee = 5;
        r.toe = 35;
    } else if (file == "lower_toepoint.xaf") {
        l.pitch = 22;
        l.toe = 45;
    } else {
        l.knee = r.knee = 3; // standing: a small flex that settles back
        l.pitch = r.pitch = 1.5f;
    }
    return { l, r };
}

LegAngles Scaled(const LegAngles& a, float f)
{
    return { a.pitch * f, a.roll * f, a.knee * f, a.toe * f };
}

std::string XmlAnimations(const char* root, const std::vector<std::tuple<std::string, std::string, bool, float>>& list)
{
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" << root << ">\n";
    for (const auto& [name, file, repeat, fade] : list) {
        s << "  <ANIMATION NAME=\"" << name << "\">\n";
        s << "    <ANIMATION_FILENAME>" << file << "</ANIMATION_FILENAME>\n";
        s << "    <REPEAT>" << (repeat ? "true" : "false") << "</REPEAT>\n";
        s << "    <FADEIN>" << fade << "</FADEIN>\n";
        s << "  </ANIMATION>\n";
    }
    s << "</" << root << ">\n";
    return s.str();
}

std::vector<const EquipmentItem*> ItemsOf(const ModelSet& set)
{
    std::vector<const EquipmentItem*> items;
    const char* first = set.guard ? "Saber" : "trumpet"; // the first Equip part is the kind's default
    for (const EquipmentItem& i : EquipmentItems())
        if (IsGuardItem(i) == set.guard && std::string(i.name) == first)
            items.push_back(&i);
    for (const EquipmentItem& i : EquipmentItems())
        if (IsGuardItem(i) == set.guard && std::string(i.name) != first)
            items.push_back(&i);
    return items;
}
} // namespace

PerformerGenerator::PerformerGenerator(OutputTree& out)
    : m_out(out)
{
}

void PerformerGenerator::Run()
{
    prv_LowerBody();
    for (const ModelSet& set : ModelSets())
        prv_ModelSet(set);
}

void PerformerGenerator::prv_LowerBody()
{
    const Figure figure(false);
    const Rig& rig = figure.Lower();
    const std::string dir = kLowerFolder;
    m_out.Check(rig.SaveSkeleton(m_out.Path(dir + kLowerSkeleton)), dir + kLowerSkeleton);

    const auto& cycles = MarchCycles();
    for (size_t slot = 0; slot < cycles.size(); ++slot) {
        AnimationWriter anim(rig, kCycleDuration);
        for (int k = 0; k <= kCycleKeys; ++k) {
            const float p = static_cast<float>(k) / kCycleKeys;
            anim.Key(p * kCycleDuration, figure.LowerPose(MarchLeg(cycles[slot], p), MarchLeg(cycles[slot], p + 0.5f)));
        }
        const std::string file = dir + CycleFile(static_cast<int>(slot));
        m_out.Check(anim.Save(m_out.Path(file)), file);
    }

    std::vector<std::tuple<std::string, std::string, bool, float>> entries;
    for (const LowerAnimation& la : LowerAnimations()) {
        const auto [l, r] = LowerTarget(la.file);
        AnimationWriter anim(rig, 1.0f);
        for (int k = 0; k <= 8; ++k) {
            const float t = k / 8.0f;
            // Out in the first 60 %, then held; the standing one returns to straight legs.
            float f = std::min(1.0f, t / 0.6f);
            f = f * f * (3 - 2 * f);
            if (std::string(la.file) == "lower_stand.xaf")
                f = std::sin(3.14159265f * t);
            anim.Key(t, figure.LowerPose(Scaled(l, f), Scaled(r, f)));
        }
        const std::string file = dir + la.file;
        m_out.Check(anim.Save(m_out.Path(file)), file);
        entries.emplace_back(la.name, la.file, false, la.fadeIn);
    }
    m_out.WriteText(dir + kLowerAnimationsXml, XmlAnimations("REGION", entries));
}

void PerformerGenerator::prv_ModelSet(const ModelSet& set)
{
    const Figure figure(set.guard);
    const std::string dir = ModelDir(set);
    m_out.Check(figure.Upper().SaveSkeleton(m_out.Path(dir + set.skeleton)), dir + set.skeleton);
    prv_UpperMesh(set, figure);
    prv_LowerMesh(set, figure);
    prv_Accessories(set, figure);
    prv_Equipment(set, figure);
    prv_PartsFile(set);
    prv_CoreConfigs(set);
}

void PerformerGenerator::prv_UpperMesh(const ModelSet& set, const Figure& figure)
{
    const Rig& rig = figure.Upper();
    const CalVector o = figure.UpperOffset();
    const float sx = figure.ShoulderX(), tw = figure.TorsoHalfWidth();
    MeshBuilder m;
    auto bone = [&](const char* name) { m.SetBone(rig.Bone(name)); };
    auto at = [&o](float x, float y, float z) { return CalVector(x, y, z) + o; };

    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? sx : -sx;
        m.Submesh(side == 0 ? 0 : 1); // ArmLeft, ArmRight
        bone(side == 0 ? "UpperArmL" : "UpperArmR");
        m.Sphere(at(x, 0, 144), { 6, 6, 6 }, 10, 6);
        m.Tube(at(x, 0, 145), at(x, 0, 115), 5.2f, 4.6f, 10, true, true);
        bone(side == 0 ? "ForearmL" : "ForearmR");
        m.Tube(at(x, 0, 117), at(x, 0, 92), 4.4f, 3.6f, 10, true, true);
    }
    m.Submesh(2); // Hand
    bone("HandL");
    m.Box(at(sx, 0, 85), { 1.8f, 4.2f, 6.5f });
    bone("HandR");
    m.Box(at(-sx, 0, 85), { 1.8f, 4.2f, 6.5f });

    m.Submesh(3); // Head
    bone("Neck");
    m.Tube(at(0, 0, 146), at(0, 0, 159), 5.5f, 5.0f, 10, false, false, { 0, 0.9f, 1, 1 });
    bone("Head");
    m.Sphere(at(0, 0, 168), { 9, 10, 11.5f }, 16, 10);
    m.Box(at(0, -10, 166), { 1.2f, 1.5f, 2 }, { 0.7f, 0.5f, 0.8f, 0.6f });
    if (set.guard) {
        m.Sphere(at(0, 3, 171), { 9.6f, 9.5f, 11.5f }, 14, 8, { 0, 0, 1, 0.25f });
        m.Tube(at(0, 9, 172), at(0, 13, 154), 3, 1.5f, 8, true, true, { 0, 0, 1, 0.25f });
    }

    // Torso halves: the shirt front faces -y, the direction the performer faces.
    for (int back = 0; back < 2; ++back) {
        const float y = back ? 5.5f : -5.5f;
        m.Submesh(back ? 4 : 5);
        bone("Pelvis");
        m.Box(at(0, y, 104.5f), { tw - 1.5f, 5.5f, 5 });
        bone("Spine");
        m.Box(at(0, y, 118.5f), { tw - 1, 5.5f, 9 });
        bone("Chest");
        m.Box(at(0, y, 138), { tw + 1, 5.5f, 11 });
    }
    const std::string file = ModelDir(set) + set.upperMesh;
    m_out.Check(m.Save(m_out.Path(file)), file);
}

void PerformerGenerator::prv_LowerMesh(const ModelSet& set, const Figure& figure)
{
    const Rig& rig = figure.Lower();
    const float leg = set.guard ? 0.85f : 1.0f;
    MeshBuilder m;
    auto bone = [&](const char* name) { m.SetBone(rig.Bone(name)); };
    m.Submesh(4000); // Hips
    bone("Pelvis");
    m.Box({ 0, 0, 97 }, { 16, 10.5f, 8 });
    if (set.guard)
        m.Tube({ 0, 0, 104 }, { 0, 0, 84 }, 15, 21, 16, false, false);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 9.0f : -9.0f;
        m.Submesh(side == 0 ? 4001 : 4002); // LegLeft, LegRight
        bone(side == 0 ? "ThighL" : "ThighR");
        m.Tube({ x, 0, 99 }, { x, 0, 52 }, 8 * leg, 6.2f * leg, 10, true, false);
        bone(side == 0 ? "CalfL" : "CalfR");
        m.Tube({ x, 0, 54 }, { x, 0, 9 }, 6 * leg, 4.4f * leg, 10, false, true);
    }
    m.Submesh(4003); // Shoes
    bone("FootL");
    m.Box({ 9, -4, 4.5f }, { 5, 11, 4.5f });
    bone("FootR");
    m.Box({ -9, -4, 4.5f }, { 5, 11, 4.5f });
    const std::string file = ModelDir(set) + set.lowerMesh;
    m_out.Check(m.Save(m_out.Path(file)), file);
}

void PerformerGenerator::prv_Accessories(const ModelSet& set, const Figure& figure)
{
    const Rig& rig = figure.Upper();
    const CalVector o = figure.UpperOffset();
    for (const Accessory& a : set.accessories) {
        MeshBuilder m;
        m.Submesh(a.id);
        const std::string name = a.name;
        if (name == "Shako") {
            m.SetBone(rig.Bone("Head"));
            m.Tube(CalVector(0, 0, 176) + o, CalVector(0, 0, 194) + o, 10.2f, 10.8f, 14, true, true, { 0, 0, 1, 0.8f });
            m.Box(CalVector(0, -10.5f, 177) + o, { 8, 3, 0.5f }, { 0, 0.85f, 1, 1 });
            m.Tube(CalVector(0, -3, 194) + o, CalVector(0, -3, 212) + o, 2.8f, 1.0f, 8, true, true, { 0, 0, 1, 0.1f });
        } else if (name == "Cape") {
            m.SetBone(rig.Bone("Chest"));
            const float sx = figure.ShoulderX();
            m.Sheet(CalVector(-sx, 12.5f, 148) + o, { 2 * sx, 0, 0 }, { 0, 5, -50 }, 6, 6, 1.5f);
        } else {
            m.SetBone(rig.Bone("Head"));
            m.Sphere(CalVector(0, 0, 178) + o, { 10.5f, 10.5f, 4 }, 14, 6);
            m.Tube(CalVector(0, 0, 175.5f) + o, CalVector(0, 0, 176) + o, 15, 15, 16, true, true);
        }
        const std::string file = ModelDir(set) + a.mesh;
        m_out.Check(m.Save(m_out.Path(file)), file);
    }
}

void PerformerGenerator::prv_Equipment(const ModelSet& set, const Figure& figure)
{
    const EquipmentModels models(figure);
    const std::string dir = ModelDir(set);
    for (const EquipmentItem* item : ItemsOf(set)) {
        const bool twoMeshes = item->hold == Hold::Cymbal || item->hold == Hold::Flag;
        for (int variant = 0; variant < (twoMeshes ? 2 : 1); ++variant) {
            MeshBuilder mesh;
            models.BuildMesh(mesh, *item, variant);
            std::string file = EquipmentMeshFile(*item);
            if (variant == 1)
                file = item->hold == Hold::Cymbal ? kCymbalLeftMesh : kFlagRaisedMesh;
            m_out.Check(mesh.Save(m_out.Path(dir + file)), dir + file);
        }
        std::vector<std::tuple<std::string, std::string, bool, float>> entries;
        for (const EquipmentAnimation& ea : EquipmentAnimations(*item)) {
            const float duration = EquipmentModels::Duration(*item, ea.name);
            const int keys = ea.repeat ? 12 : 16;
            AnimationWriter anim(figure.Upper(), duration);
            for (int k = 0; k <= keys; ++k) {
                const float p = static_cast<float>(k) / keys;
                anim.Key(p * duration, models.AnimationPose(*item, ea.name, p));
            }
            m_out.Check(anim.Save(m_out.Path(dir + ea.file)), dir + ea.file);
            entries.emplace_back(ea.name, ea.file, ea.repeat, ea.fadeIn);
        }
        m_out.WriteText(dir + EquipmentAnimationStem(*item) + "Animations.xml", XmlAnimations("EQUIPMENT", entries));
    }
}

void PerformerGenerator::prv_PartsFile(const ModelSet& set)
{
    std::ostringstream s;
    s << "# " << set.folder << " parts: body parts (submeshes), accessories and equipment\n";
    for (const BodyPart& p : BodyParts()) {
        s << "\nName = " << p.name << "\nId = " << p.id
          << "\nAccessory = No\nMesh = " << (p.id >= 4000 ? set.lowerMesh : set.upperMesh)
          << "\nDefaultTexture = " << p.name << ".png\n";
    }
    for (const Accessory& a : set.accessories) {
        s << "\nName = " << a.name << "\nId = " << a.id << "\nAccessory = " << a.region << "\nMesh = " << a.mesh
          << "\nDefaultTexture = " << a.name << ".png\n";
    }
    for (const EquipmentItem* item : ItemsOf(set)) {
        // The second mesh of cymbals and flags sits directly before the part's own mesh, with no Id.
        if (item->hold == Hold::Cymbal)
            s << "\nName = cymbalLeft18\nAccessory = Helper\nMesh = " << kCymbalLeftMesh << "\n";
        if (item->hold == Hold::Flag)
            s << "\nName = FlagRaised\nAccessory = Helper\nMesh = " << kFlagRaisedMesh << "\n";
        s << "\nName = " << item->name << "\nId = " << item->id
          << "\nAccessory = Equip\nMesh = " << EquipmentMeshFile(*item)
          << "\nAnimations = " << EquipmentAnimationStem(*item) << "Animations.xml\n";
    }
    m_out.WriteText(ModelDir(set) + "ModelParts.cfg", s.str());
}

void PerformerGenerator::prv_CoreConfigs(const ModelSet& set)
{
    std::ostringstream top;
    top << "# " << set.modelName << ", upper body\nscale=1.0\npath=" << ModelDir(set) << "\nskeleton=" << set.skeleton
        << "\nmesh=" << set.upperMesh << "\n";
    m_out.WriteText(std::string("data/") + set.folder + "Top.cfg", top.str());

    std::ostringstream bottom;
    bottom << "# " << set.modelName
           << ", lower body: the marching cycles are the first 24 animations\nscale=1.0\npath=" << kLowerFolder
           << "\nskeleton=" << kLowerSkeleton << "\n";
    for (size_t slot = 0; slot < MarchCycles().size(); ++slot)
        bottom << "animation=" << CycleFile(static_cast<int>(slot)) << "\n";
    bottom << "path=" << ModelDir(set) << "\nmesh=" << set.lowerMesh << "\n";
    m_out.WriteText(std::string("data/") + set.folder + "Bottom.cfg", bottom.str());
}

} // namespace crv::gen
