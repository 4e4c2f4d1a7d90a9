#include "EquipmentModels.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace crv::gen {

using assets::EquipmentItem;
using assets::Hold;

namespace {
constexpr float kTau = 6.2831853f;

float Sin(float phase)
{
    return std::sin(kTau * phase);
}
float Cos(float phase)
{
    return std::cos(kTau * phase);
}
float Pos(float v)
{
    return std::max(0.0f, v);
}
float Smooth(float t)
{
    return t * t * (3 - 2 * t);
}
CalVector Lerp(const CalVector& a, const CalVector& b, float t)
{
    return a + (b - a) * t;
}

// A triangle-wave position in a sequence of stops: piecewise smooth motion through the points over 0..1.
CalVector Through(const std::vector<CalVector>& stops, float phase)
{
    const float f = std::clamp(phase, 0.0f, 1.0f) * (stops.size() - 1);
    const size_t i = std::min(static_cast<size_t>(f), stops.size() - 2);
    return Lerp(stops[i], stops[i + 1], Smooth(f - i));
}

float ThroughValue(const std::vector<float>& stops, float phase)
{
    const float f = std::clamp(phase, 0.0f, 1.0f) * (stops.size() - 1);
    const size_t i = std::min(static_cast<size_t>(f), stops.size() - 2);
    return stops[i] + (stops[i + 1] - stops[i]) * Smooth(f - i);
}

bool Named(const EquipmentItem& item, std::string_view name)
{
    return name == item.name;
}

// An open flared bell, lit inside and out.
void Bell(MeshBuilder& mesh, const CalVector& a, const CalVector& b, float ra, float rb, int segments)
{
    mesh.Tube(a, b, ra, rb, segments, false, false);
    mesh.SetInsideOut(true);
    mesh.Tube(a, b, ra * 0.9f, rb * 0.97f, segments, false, false);
    mesh.SetInsideOut(false);
}

const CalVector kPoleRight(-0.6f, 0.3f, -1.0f);
const CalVector kPoleLeft(0.6f, 0.3f, -1.0f);

ArmGoal Hand(const CalVector& wrist, const CalVector& pole, CalQuaternion turn = CalQuaternion(0, 0, 0, 1))
{
    ArmGoal g;
    g.active = true;
    g.wrist = wrist;
    g.pole = pole;
    g.orient = true;
    g.turn = turn;
    return g;
}
} // namespace

EquipmentModels::EquipmentModels(const Figure& figure)
    : m_figure(figure)
{
}

std::string EquipmentModels::ReferenceAnimation(const EquipmentItem& item)
{
    return assets::IsGuardItem(item) ? "Set" : "Play";
}

float EquipmentModels::Duration(const EquipmentItem& item, const std::string& animation)
{
    if (animation == "Toss")
        return 1.6f;
    if (animation == "Salute")
        return 2.0f;
    return 1.0f;
}

EquipmentModels::Carrier EquipmentModels::prv_Carrier(const EquipmentItem& item)
{
    switch (item.hold) {
    case Hold::FrenchHorn:
    case Hold::Trombone:
    case Hold::LowBrass:
        return Carrier::HandL;
    case Hold::Snare:
    case Hold::Tenor:
    case Hold::Bass:
    case Hold::Bells:
    case Hold::Sousaphone:
    case Hold::Cymbal: // two meshes, one in each hand: both hands are posed directly
        return Carrier::Chest;
    default:
        return Carrier::HandR;
    }
}

EquipmentModels::Placement EquipmentModels::prv_Placement(const EquipmentItem& item, const std::string& anim, float p) const
{
    const float L = item.size;
    const CalVector o = m_figure.UpperOffset();
    const bool play = anim == "Play", att = anim == "Attention", pop = anim == "Pop";
    Placement s;
    s.carrier = prv_Carrier(item);
    auto turnX = [](float deg) { return Rot(kX, deg); };

    switch (item.hold) {
    case Hold::Horn: {
        s.mainWrist = { -6, -11 - 0.22f * L, 149 };
        s.left = Hand({ 5, -11 - 0.42f * L, 151 }, kPoleLeft);
        if (play) {
            s.mainWrist += CalVector(0, 0.5f * Cos(p), 1.2f * Sin(p));
            s.turn = turnX(2 * Sin(p));
        } else if (att) {
            s.mainWrist = { -9, -20, 126 + 0.6f * Sin(p) };
            s.turn = turnX(-90);
        } else if (pop) {
            s.mainWrist = { -6, -14 - 0.22f * L, 156 + Sin(p) };
            s.turn = turnX(-28 + 2 * Sin(p));
            s.headPitch = -12;
            s.spinePitch = -6;
        }
        break;
    }
    case Hold::FrenchHorn: {
        s.mainWrist = { 8, -17, 141 };
        s.right = Hand({ -22, -8, 132 }, kPoleRight);
        if (play) {
            s.mainWrist += CalVector(0, 0, Sin(p));
        } else if (att) {
            s.mainWrist = { 8, -18, 124 + 0.6f * Sin(p) };
            s.turn = turnX(-60);
        } else if (pop) {
            s.mainWrist = { 8, -19, 148 + Sin(p) };
            s.turn = turnX(-20);
            s.headPitch = -10;
        }
        break;
    }
    case Hold::Trombone: {
        s.mainWrist = { 9, -18, 151 };
        s.right = Hand({ -3, -11 - 0.45f * L, 150 }, kPoleRight);
        if (play) {
            s.otherDelta = { 0, -12 * (1 - Cos(p)) / 2, 0 };
            s.mainWrist += CalVector(0, 0, 0.5f * Sin(p));
        } else if (att) {
            s.mainWrist = { 10, -18, 128 + 0.6f * Sin(p) };
            s.turn = turnX(-90);
        } else if (pop) {
            s.mainWrist = { 9, -20, 157 + Sin(p) };
            s.turn = turnX(-25);
            s.headPitch = -12;
        }
        break;
    }
    case Hold::LowBrass: {
        s.mainWrist = { 14, -17, 126 };
        s.right = Hand({ -9, -19, 137 }, kPoleRight);
        if (play) {
            s.mainWrist += CalVector(0, 0, Sin(p));
        } else if (att) {
            s.mainWrist = { 14, -16, 118 + 0.6f * Sin(p) };
            s.turn = turnX(10);
        } else if (pop) {
            s.mainWrist = { 14, -18, 134 + Sin(p) };
            s.turn = turnX(-15);
            s.headPitch = -10;
        }
        break;
    }
    case Hold::Clarinet:
    case Hold::Sax: {
        const bool straight = item.hold == Hold::Clarinet || Named(item, "sopranosax");
        if (straight) {
            const float ang = Named(item, "bassclarinet") ? 18.0f : (Named(item, "sopranosax") ? 28.0f : 38.0f);
            const float r = ang * 3.14159265f / 180.0f;
            const CalVector m(0, -11, 159), dir(0, -std::sin(r), -std::cos(r));
            s.mainWrist = m + dir * (0.68f * L) + CalVector(-5, 6, 2);
            s.left = Hand(m + dir * (0.32f * L) + CalVector(5, 6, 2), kPoleLeft);
            if (att) {
                s.mainWrist = { -10, -18, 118 + 0.6f * Sin(p) };
                s.turn = turnX(ang);
            }
        } else {
            s.mainWrist = { -4, -16, 150 - 0.45f * L };
            s.left = Hand({ 6, -14, 141 }, kPoleLeft);
            if (att) {
                s.mainWrist = { -10, -17, 116 + 0.6f * Sin(p) };
                s.turn = turnX(20);
            }
        }
        if (play) {
            s.mainWrist += CalVector(0, 0, 0.8f * Sin(p));
            s.turn = turnX(3 * Sin(p));
        } else if (pop) {
            s.mainWrist += CalVector(0, -2, 5 + Sin(p));
            s.turn = turnX(-20);
            s.headPitch = -10;
        }
        break;
    }
    case Hold::Flute: {
        s.mainWrist = { 8 - 0.8f * L, -8, 154 };
        s.left = Hand({ 8 - 0.3f * L, -6, 152 }, CalVector(0.5f, 0.5f, -1));
        if (play) {
            s.mainWrist += CalVector(0, 0, 0.8f * Sin(p));
            s.turn = Rot(kY, 2 * Sin(p));
        } else if (att) {
            s.mainWrist = { -24, -8, 112 + 0.6f * Sin(p) };
            s.turn = Rot(kY, -90);
            s.otherFollows = false;
            s.left = ArmGoal {};
        } else if (pop) {
            s.mainWrist += CalVector(0, 0, 5 + Sin(p));
            s.turn = Rot(kY, 10);
            s.headPitch = -8;
        }
        break;
    }
    case Hold::Snare:
    case Hold::Tenor:
    case Hold::Bells: {
        const float spread = item.hold == Hold::Tenor ? 16.0f : 14.0f;
        CalVector r(-spread, -16, 121), l(spread, -16, 121);
        float tr = 0, tl = 0;
        if (item.hold == Hold::Bells) {
            r = { -12, -16, 124 };
            l = { 14, -20, 138 };
        }
        if (play) {
            tr = -30 * Pos(Sin(p));
            tl = item.hold == Hold::Bells ? 0.0f : -30 * Pos(-Sin(p));
            r += CalVector(item.hold == Hold::Bells ? -6 * Sin(p) : 0.0f, 0, 3 * Pos(Sin(p)));
            l += CalVector(0, 0, item.hold == Hold::Bells ? 0.0f : 3 * Pos(-Sin(p)));
        } else if (att) {
            tr = tl = -15;
            r += CalVector(0, 0, 0.6f * Sin(p));
            l += CalVector(0, 0, 0.6f * Sin(p));
        } else if (pop) {
            tr = -80 + 4 * Sin(p);
            tl = item.hold == Hold::Bells ? 0.0f : tr;
            r += CalVector(0, 0, 12);
            l += CalVector(0, 0, item.hold == Hold::Bells ? 0.0f : 12.0f);
            s.headPitch = -8;
        }
        s.right = Hand(r, kPoleRight, turnX(tr));
        s.left = Hand(l, kPoleLeft, turnX(tl));
        break;
    }
    case Hold::Bass: {
        CalVector r(-27, -22, 112), l(27, -22, 112);
        float tr = 0, tl = 0;
        if (play) {
            tr = -25 * Pos(Sin(p));
            tl = -25 * Pos(-Sin(p));
            r += CalVector(-3 * Pos(Sin(p)), 0, 0);
            l += CalVector(3 * Pos(-Sin(p)), 0, 0);
        } else if (att) {
            r += CalVector(0, 0, 0.6f * Sin(p));
            l += CalVector(0, 0, 0.6f * Sin(p));
            tr = tl = 20;
        } else if (pop) {
            r += CalVector(-4, 0, 18 + Sin(p));
            l += CalVector(4, 0, 18 + Sin(p));
            tr = tl = -60;
        }
        s.right = Hand(r, CalVector(-1, 0.5f, -0.3f), turnX(tr));
        s.left = Hand(l, CalVector(1, 0.5f, -0.3f), turnX(tl));
        break;
    }
    case Hold::Sousaphone: {
        CalVector r(-16, -18, 140), l(24, -10, 136);
        if (play) {
            r += CalVector(0, 0, Sin(p));
            s.spinePitch = 1.5f * Sin(p);
        } else if (att) {
            s.headPitch = -2 + 2 * Sin(p);
        } else if (pop) {
            s.spinePitch = -8 + Sin(p);
            s.headPitch = -6;
        }
        s.right = Hand(r, kPoleRight);
        s.left = Hand(l, kPoleLeft);
        break;
    }
    case Hold::Cymbal: {
        CalVector r(-17, -22, 128), l(17, -22, 128);
        float ar = 0;
        if (play) {
            const float d = (1 - Cos(p)) / 2; // together half-way through: the crash
            r += CalVector(8 * d, 0, 3 * d);
            l += CalVector(-8 * d, 0, 3 * d);
            ar = -10 * d;
        } else if (att) {
            r = CalVector(-20, -14, 112 + 0.6f * Sin(p));
            l = CalVector(20, -14, 112 + 0.6f * Sin(p));
        } else if (pop) {
            r = CalVector(-22, -18, 180 + 2 * Sin(p));
            l = CalVector(22, -18, 180 + 2 * Sin(p));
            ar = -30;
            s.headPitch = -10;
        }
        s.right = Hand(r, kPoleRight, Rot(kY, ar));
        s.left = Hand(l, kPoleLeft, Rot(kY, -ar));
        break;
    }
    case Hold::Flag:
    case Hold::Rifle: {
        const bool flag = item.hold == Hold::Flag;
        const CalVector set = flag ? CalVector(-20, -12, 132) : CalVector(-22, -12, 100);
        s.mainWrist = set;
        s.left = flag ? Hand({ -21, -15, 108 }, kPoleLeft) : ArmGoal {};
        s.otherFollows = flag;
        if (anim == "Set") {
            s.mainWrist += CalVector(0, 0, 0.8f * Sin(p));
            s.turn = Rot(kY, 2 * Sin(p));
        } else if (anim == "Spin") {
            s.mainWrist = { -6, -30, 150 };
            s.turn = Rot(kY, -360 * p);
            s.otherFollows = false;
            s.left = ArmGoal {};
        } else if (anim == "Toss") {
            s.mainWrist = Through({ set, { -8, -22, 178 }, { -8, -22, 178 }, set }, p);
            s.turn = turnX(-360 * ThroughValue({ 0, 0.1f, 0.9f, 1 }, p));
            s.otherFollows = false;
            s.left = ArmGoal {};
            s.headPitch = -15 * std::sin(3.14159265f * p);
        }
        break;
    }
    case Hold::Saber: {
        const CalVector set(-20, -18, 114);
        s.mainWrist = set;
        if (anim == "Set") {
            s.mainWrist += CalVector(0, 0, 0.8f * Sin(p));
        } else if (anim == "Salute") {
            s.mainWrist = Through({ set, { -6, -20, 158 }, { -22, -24, 112 }, set }, p);
            s.turn = turnX(ThroughValue({ 0, 0, 135, 0 }, p));
        } else if (anim == "Twirl") {
            s.mainWrist = CalVector(-12 + 3 * Cos(p), -28, 128 + 3 * Sin(p));
            s.turn = Rot(kY, -360 * p);
        }
        break;
    }
    }
    // The guard's skeleton sits higher and forward (see Figure); every target moves with it.
    s.mainWrist += o;
    if (s.left.active)
        s.left.wrist += o;
    if (s.right.active)
        s.right.wrist += o;
    return s;
}

Pose EquipmentModels::prv_Solve(const EquipmentItem& item, const Placement& s, const Pose* reference) const
{
    UpperGoal goal;
    goal.spinePitch = s.spinePitch;
    goal.spineTwist = s.spineTwist;
    goal.headPitch = s.headPitch;
    if (s.carrier == Carrier::Chest) {
        goal.left = s.left;
        goal.right = s.right;
    } else {
        const bool right = s.carrier == Carrier::HandR;
        ArmGoal main = Hand(s.mainWrist, right ? kPoleRight : kPoleLeft, s.turn);
        ArmGoal other = right ? s.left : s.right;
        if (s.otherFollows && other.active && reference) {
            // The other hand keeps its grip: it moves rigidly with the carrying hand.
            const Placement ref = prv_Placement(item, ReferenceAnimation(item), 0);
            const ArmGoal& refOther = right ? ref.left : ref.right;
            other.wrist = Rotated(refOther.wrist - ref.mainWrist + s.otherDelta, s.turn) + s.mainWrist;
            other.turn = s.turn;
        }
        (right ? goal.right : goal.left) = main;
        (right ? goal.left : goal.right) = other;
    }
    return m_figure.UpperPose(goal, reference);
}

Pose EquipmentModels::ReferencePose(const EquipmentItem& item) const
{
    return prv_Solve(item, prv_Placement(item, ReferenceAnimation(item), 0), nullptr);
}

Pose EquipmentModels::AnimationPose(const EquipmentItem& item, const std::string& animation, float phase) const
{
    const Pose reference = ReferencePose(item);
    return prv_Solve(item, prv_Placement(item, animation, phase), &reference);
}

void EquipmentModels::prv_Place(MeshBuilder& mesh, const Pose& reference, const char* bone) const
{
    // Shapes are described where they are in the reference pose; the bone's inverse skinning takes them to bind.
    const int id = m_figure.Upper().Bone(bone);
    mesh.SetBone(id);
    mesh.SetPlacement(m_figure.Upper().Skin(reference, id).Inverse());
}

void EquipmentModels::BuildMesh(MeshBuilder& mesh, const EquipmentItem& item, int variant) const
{
    const Pose ref = ReferencePose(item);
    const float L = item.size;
    const CalVector o = m_figure.UpperOffset();
    const CalVector palmR = m_figure.Palm(ref, true), palmL = m_figure.Palm(ref, false);
    const UVRect body { 0, 0, 1, 0.8f }, head { 0, 0.8f, 1, 1 }, wood { 0.9f, 0.85f, 1, 1 };
    // Flags have the pole as their first submesh; every other item has one submesh on its own thread.
    if (item.hold != Hold::Flag)
        mesh.Submesh(item.id);

    switch (item.hold) {
    case Hold::Horn: {
        prv_Place(mesh, ref, "HandR");
        const CalVector m(0, -11, 161);
        const float bell = Named(item, "mellophone") ? 0.17f * L : (Named(item, "flugelhorn") ? 0.14f * L : 0.12f * L);
        mesh.Tube(m, m + CalVector(0, -0.55f * L, 0), 0.7f, 0.9f, 8, true, false);
        Bell(mesh, m + CalVector(0, -0.55f * L, 0), m + CalVector(0, -L, 0), 1.0f, bell, 14);
        mesh.Box(m + CalVector(0, -0.33f * L, -4), { 1.6f, 3.8f, 3.6f });
        mesh.Tube(m + CalVector(0, -0.12f * L, -6.5f), m + CalVector(0, -0.5f * L, -6.5f), 0.9f, 0.9f, 6, true, true);
        break;
    }
    case Hold::FrenchHorn: {
        prv_Place(mesh, ref, "HandL");
        const CalVector c(-4, -24, 146);
        for (int i = 0; i < 12; ++i) {
            const float a0 = kTau * i / 12, a1 = kTau * (i + 1) / 12;
            mesh.Tube(c + CalVector(12 * std::cos(a0), 0, 12 * std::sin(a0)),
                c + CalVector(12 * std::cos(a1), 0, 12 * std::sin(a1)), 1.2f, 1.2f, 6, false, false);
        }
        mesh.Tube({ 0, -11, 160 }, c + CalVector(0, 0, 12), 0.7f, 1.0f, 6, true, false);
        Bell(mesh, c + CalVector(-11, 0, -4), { -24, -12, 136 }, 2.0f, 12.0f, 14);
        mesh.Box(c + CalVector(7, 0, 0), { 2, 2, 4 });
        break;
    }
    case Hold::Trombone: {
        prv_Place(mesh, ref, "HandL");
        const float y0 = -11;
        for (float x : { -1.5f, 1.5f })
            mesh.Tube({ x, y0, 160 }, { x, y0 - 0.5f * L, 158 }, 0.7f, 0.7f, 6, true, true);
        mesh.Tube({ 0, y0, 161 }, { 5, y0, 163 }, 0.8f, 0.8f, 6, false, false);
        mesh.Tube({ 5, y0, 163 }, { 5, y0 - 0.3f * L, 163 }, 0.9f, 1.2f, 6, false, false);
        Bell(mesh, { 5, y0 - 0.3f * L, 163 }, { 5, y0 - 0.55f * L, 163 }, 1.2f, 10.0f, 14);
        prv_Place(mesh, ref, "HandR"); // the slide moves with the right hand
        for (float x : { -1.5f, 1.5f })
            mesh.Tube({ x, y0 - 0.35f * L, 158.5f }, { x, y0 - 0.72f * L, 157.5f }, 1.0f, 1.0f, 6, true, false);
        mesh.Tube({ -1.5f, y0 - 0.72f * L, 157.5f }, { 1.5f, y0 - 0.72f * L, 157.5f }, 1.0f, 1.0f, 6, true, true);
        mesh.Box({ 0, y0 - 0.45f * L, 156 }, { 2.2f, 0.6f, 2.5f });
        break;
    }
    case Hold::LowBrass: {
        prv_Place(mesh, ref, "HandL");
        const float k = L / 70.0f;
        mesh.Tube({ 4, -21, 116 }, { 4, -21, 146 }, 5 * k, 7 * k, 12, true, false);
        Bell(mesh, { 4, -21, 146 }, { 4, -23, 146 + 0.3f * L }, 7 * k, 0.15f * L, 16);
        mesh.Tube({ 0, -11, 160 }, { 1, -18, 148 }, 0.8f, 1.2f, 6, true, false);
        mesh.Box({ -3, -24, 136 }, { 2, 2.2f, 5 });
        break;
    }
    case Hold::Sousaphone: {
        prv_Place(mesh, ref, "Chest");
        CalVector prev;
        for (int i = 0; i <= 16; ++i) {
            const float t = kTau * i / 16;
            const CalVector pt(23 * std::cos(t), 2 + 17 * std::sin(t), 140 + 13 * std::cos(t));
            if (i > 0)
                mesh.Tube(prev, pt, 4.5f, 4.5f, 8, false, false);
            prev = pt;
        }
        mesh.Tube({ 18, 8, 158 }, { 4, -6, 196 }, 5, 8, 12, false, false);
        Bell(mesh, { 4, -6, 196 }, { 0, -34, 205 }, 8, 0.5f * L, 18);
        mesh.Tube({ -14, -18, 140 }, { 0, -11, 158 }, 1.0f, 1.0f, 6, false, true);
        mesh.Box({ -14, -22, 134 }, { 2.5f, 2.5f, 5 });
        break;
    }
    case Hold::Clarinet:
    case Hold::Sax: {
        prv_Place(mesh, ref, "HandR");
        const bool straight = item.hold == Hold::Clarinet || Named(item, "sopranosax");
        if (straight) {
            const float ang = Named(item, "bassclarinet") ? 18.0f : (Named(item, "sopranosax") ? 28.0f : 38.0f);
            const float r = ang * 3.14159265f / 180.0f;
            const CalVector m(0, -11, 159), dir(0, -std::sin(r), -std::cos(r));
            const float bell = item.hold == Hold::Sax ? 4.5f : (Named(item, "bassclarinet") ? 7.0f : 4.2f);
            mesh.Tube(m, m + dir * (0.88f * L), 1.2f, 1.6f, 8, true, false);
            Bell(mesh, m + dir * (0.88f * L), m + dir * L, 1.6f, bell, 12);
        } else {
            const CalVector m(0, -11, 159), top(0, -15, 150), bow(2, -18, 150 - 0.6f * L);
            mesh.Tube(m, top, 1.0f, 1.3f, 6, true, false);
            mesh.Tube(top, bow, 1.6f, 3.8f, 10, false, false);
            mesh.Sphere(bow, { 4.2f, 4.2f, 4.2f }, 10, 6);
            Bell(mesh, bow + CalVector(0, -3, -1), { 3, -27, 150 - 0.35f * L }, 4.0f, 0.15f * L, 14);
        }
        break;
    }
    case Hold::Flute: {
        prv_Place(mesh, ref, "HandR");
        mesh.Tube({ 8, -13, 160 }, { 8 - L, -13, 159 }, 1.0f, 1.0f, 8, true, true);
        mesh.Box({ 4, -13.8f, 160.6f }, { 1.5f, 1, 0.4f });
        break;
    }
    case Hold::Snare:
    case Hold::Tenor:
    case Hold::Bass:
    case Hold::Bells: {
        prv_Place(mesh, ref, "Chest");
        CalVector tipR, tipL;
        bool mallets = false;
        if (item.hold == Hold::Snare) {
            const CalVector d(0, -30, 104);
            mesh.Tube(d - CalVector(0, 0, 7), d + CalVector(0, 0, 7), L / 2, L / 2, 20, true, false, body);
            mesh.Tube(d + CalVector(0, 0, 7), d + CalVector(0, 0, 7.2f), L / 2, L / 2, 20, false, true, head);
            tipR = { -4, -32, 111.5f };
            tipL = { 4, -32, 111.5f };
        } else if (item.hold == Hold::Tenor) {
            const CalVector centres[4] = { { -9, -34, 106 }, { 9, -34, 106 }, { -21, -26, 106 }, { 21, -26, 106 } };
            for (int i = 0; i < 4; ++i) {
                const float r = i < 2 ? 7.0f : 6.2f;
                mesh.Tube(centres[i] - CalVector(0, 0, 5.5f), centres[i] + CalVector(0, 0, 5.5f), r, r, 14, true, false,
                    body);
                mesh.Tube(centres[i] + CalVector(0, 0, 5.5f), centres[i] + CalVector(0, 0, 5.7f), r, r, 14, false, true,
                    head);
            }
            mesh.Box({ 0, -26, 100 }, { 24, 1, 1 }, wood);
            tipR = { -8, -34, 111.7f };
            tipL = { 8, -34, 111.7f };
        } else if (item.hold == Hold::Bass) {
            const CalVector d(0, -30, 110);
            mesh.Tube(d - CalVector(15.8f, 0, 0), d + CalVector(15.8f, 0, 0), L / 2, L / 2, 22, false, false, body);
            mesh.Tube(d + CalVector(15.8f, 0, 0), d + CalVector(16, 0, 0), L / 2, L / 2, 22, false, true, head);
            mesh.Tube(d - CalVector(15.8f, 0, 0), d - CalVector(16, 0, 0), L / 2, L / 2, 22, false, true, head);
            tipR = { -18.5f, -30, 112 };
            tipL = { 18.5f, -30, 112 };
            mallets = true;
        } else {
            mesh.Box({ 0, -26, 124 }, { 16, 1.5f, 13 }, wood);
            for (int i = 0; i < 8; ++i)
                mesh.Box({ 0, -28, 115.0f + 2.6f * i }, { 13.0f - 0.8f * i, 0.8f, 0.9f }, body);
            tipR = { -2, -30, 122 };
            mallets = true;
        }
        // Carrier hooks from the harness to the instrument.
        for (float x : { -10.0f, 10.0f })
            mesh.Tube({ x, -12, 128 }, { x, -24, 112 }, 0.6f, 0.6f, 5, true, true, wood);
        auto stick = [&](const CalVector& palm, const CalVector& tip, const char* bone) {
            prv_Place(mesh, ref, bone);
            mesh.Tube(palm + (palm - tip) * (4.0f / (palm - tip).length()), tip, 0.6f, 0.4f, 6, true, true, wood);
            if (mallets)
                mesh.Sphere(tip, { 2.2f, 2.2f, 2.2f }, 8, 5, wood);
        };
        stick(palmR, tipR, "HandR");
        if (item.hold != Hold::Bells)
            stick(palmL, tipL, "HandL");
        break;
    }
    case Hold::Cymbal: {
        const bool left = variant == 1;
        prv_Place(mesh, ref, left ? "HandL" : "HandR");
        const float side = left ? -1.0f : 1.0f;
        const CalVector c = (left ? palmL : palmR) + CalVector(4 * side, -2, 0);
        mesh.Tube(c, c + CalVector(2.5f * side, 0, 0), L / 2, L * 0.11f, 24, true, true);
        mesh.Box((left ? palmL : palmR) + CalVector(1.5f * side, -1, 0), { 1.5f, 1.5f, 1.5f });
        break;
    }
    case Hold::Flag: {
        // Submesh 0 is the pole (pole material on its own thread), submesh 1 the cloth.
        prv_Place(mesh, ref, "HandR");
        mesh.Submesh(assets::kFlagPoleThread);
        const CalVector bottom(palmR.x, palmR.y, 3 + o.z), top(palmR.x, palmR.y, 205 + o.z);
        mesh.Tube(bottom, top, 1.3f, 1.3f, 8, true, true);
        mesh.Sphere(top + CalVector(0, 0, 2), { 2.2f, 2.2f, 2.2f }, 8, 5);
        mesh.Submesh(item.id);
        if (variant == 1)
            mesh.Sheet(top + CalVector(-1.3f, 0, -2), { -110, 0, 0 }, { 0, 0, -78 }, 10, 4, 7);
        else
            mesh.Sheet(top + CalVector(-1.3f, 0, -5), { -16, 0, 0 }, { 0, 0, -95 }, 4, 6, 2.5f);
        break;
    }
    case Hold::Rifle: {
        prv_Place(mesh, ref, "HandR");
        const float x = palmR.x, y = palmR.y;
        mesh.Box({ x, y, 17 + o.z }, { 1.6f, 4.5f, 13 }, wood);
        mesh.Tube({ x, y - 1, 30 + o.z }, { x, y - 1, 99 + o.z }, 1.4f, 1.1f, 8, true, true);
        mesh.Box({ x, y + 1.5f, 40 + o.z }, { 1.2f, 2.2f, 5 });
        break;
    }
    case Hold::Saber: {
        prv_Place(mesh, ref, "HandR");
        const CalVector p = palmR;
        mesh.Tube(p - CalVector(0, 0, 5), p + CalVector(0, 0, 4), 1.2f, 1.2f, 8, true, true, wood);
        mesh.Box(p + CalVector(0, 0, 5), { 4, 1.2f, 0.5f });
        mesh.Box(p + CalVector(0, 0, 6 + 0.45f * L), { 0.35f, 1.4f, 0.45f * L });
        mesh.Tube(p + CalVector(0, 0, 6 + 0.9f * L), p + CalVector(0, 0, 10 + 0.9f * L), 1.2f, 0.0f, 6, false, false);
        break;
    }
    }
}

} // namespace crv::gen
