#include "Figure.h"

#include <algorithm>
#include <cmath>

namespace crv::gen {

namespace {
CalQuaternion Conj(CalQuaternion q)
{
    q.conjugate();
    return q;
}

std::vector<CalVector> UpperBind(float shoulderX, const CalVector& offset)
{
    std::vector<CalVector> p = { { 0, 0, 100 }, { 0, 0, 110 }, { 0, 0, 128 }, { 0, 0, 148 }, { 0, 0, 156 },
        { 4, 0, 144 }, { shoulderX, 0, 144 }, { shoulderX, 0, 116 }, { shoulderX, 0, 91 }, { -4, 0, 144 },
        { -shoulderX, 0, 144 }, { -shoulderX, 0, 116 }, { -shoulderX, 0, 91 } };
    for (CalVector& v : p)
        v += offset;
    return p;
}

std::vector<CalVector> LowerBind()
{
    return { { 0, 0, 100 }, { 9, 0, 96 }, { 9, 0, 52 }, { 9, 0, 8 }, { -9, 0, 96 }, { -9, 0, 52 }, { -9, 0, 8 } };
}
} // namespace

CalQuaternion Arc(CalVector a, CalVector b)
{
    a.normalize();
    b.normalize();
    CalVector axis = a % b;
    const float s = axis.length();
    const float c = a * b;
    if (s < 1e-5f) {
        if (c > 0)
            return CalQuaternion(0, 0, 0, 1);
        axis = std::fabs(a.x) < 0.9f ? a % kX : a % kY;
        return Rot(axis, 180.0f);
    }
    return Rot(axis, std::atan2(s, c) * 180.0f / static_cast<float>(M_PI));
}

Figure::Figure(bool guard)
    : m_guard(guard)
    , m_shoulderX(guard ? 20.0f : 22.0f)
    , m_torso(guard ? 15.0f : 17.0f)
    // The guard's upper body is drawn 0.012 field units back and 0.025 down (0.0033 per centimetre);
    // its skeleton sits that much forward and higher so both halves meet.
    , m_offset(guard ? CalVector(0, 3.6f, 7.6f) : CalVector(0, 0, 0))
    , m_upper(assets::UpperBones(), UpperBind(m_shoulderX, m_offset))
    , m_lower(assets::LowerBones(), LowerBind())
{
}

CalVector Figure::Posed(const Pose& pose, int bone, const CalVector& bindPoint) const
{
    return m_upper.Skin(pose, bone).Apply(bindPoint);
}

CalVector Figure::Palm(const Pose& pose, bool right) const
{
    const int hand = m_upper.Bone(right ? "HandR" : "HandL");
    return Posed(pose, hand, m_upper.BindPosition(hand) + CalVector(0, 0, -7));
}

void Figure::prv_SolveArm(Pose& pose, bool right, const ArmGoal& goal, const Pose* reference) const
{
    const int clav = m_upper.Bone(right ? "ClavicleR" : "ClavicleL");
    const int ua = m_upper.Bone(right ? "UpperArmR" : "UpperArmL");
    const int fa = m_upper.Bone(right ? "ForearmR" : "ForearmL");
    const int hd = m_upper.Bone(right ? "HandR" : "HandL");
    const CalVector s = Posed(pose, ua, m_upper.BindPosition(ua));
    const float l1 = (m_upper.BindPosition(fa) - m_upper.BindPosition(ua)).length();
    const float l2 = (m_upper.BindPosition(hd) - m_upper.BindPosition(fa)).length();
    CalVector d = goal.wrist - s;
    const float dist = std::clamp(d.length(), std::fabs(l1 - l2) + 0.5f, l1 + l2 - 0.05f);
    d.normalize();
    CalVector p = goal.pole - d * (d * goal.pole);
    if (p.length() < 1e-4f)
        p = CalVector(0, 0, -1) - d * (d * CalVector(0, 0, -1));
    p.normalize();
    const float cosA = std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0f, 1.0f);
    const float sinA = std::sqrt(1 - cosA * cosA);
    const CalVector elbow = s + (d * cosA + p * sinA) * l1;
    const CalVector wrist = s + d * dist;
    const CalVector dirU = (elbow - s) / l1;
    const CalVector dirF = (wrist - elbow) / l2;

    const CalQuaternion rp = m_upper.Skin(pose, clav).r;
    const CalQuaternion ru = Arc(CalVector(0, 0, -1), dirU);
    pose.rot[ua] = Then(ru, Conj(rp));
    const CalQuaternion rf = Then(ru, Arc(dirU, dirF));
    pose.rot[fa] = Then(rf, Conj(ru));
    pose.rot[hd] = CalQuaternion(0, 0, 0, 1);
    if (goal.orient && reference) {
        const CalQuaternion rh = Then(m_upper.Skin(*reference, hd).r, goal.turn);
        pose.rot[hd] = Then(rh, Conj(rf));
    }
}

Pose Figure::UpperPose(const UpperGoal& goal, const Pose* reference) const
{
    Pose pose = m_upper.Rest();
    pose.rot[m_upper.Bone("Spine")] = Then(Rot(kX, -goal.spinePitch), Rot(kZ, goal.spineTwist));
    pose.rot[m_upper.Bone("Neck")] = Rot(kX, -goal.headPitch);
    if (goal.left.active)
        prv_SolveArm(pose, false, goal.left, reference);
    if (goal.right.active)
        prv_SolveArm(pose, true, goal.right, reference);
    return pose;
}

Pose Figure::LowerPose(const LegAngles& left, const LegAngles& right) const
{
    Pose pose = m_lower.Rest();
    auto leg = [&](const LegAngles& a, const char* thigh, const char* calf, const char* foot) {
        pose.rot[m_lower.Bone(thigh)] = Then(Rot(kX, -a.pitch), Rot(kY, -a.roll));
        pose.rot[m_lower.Bone(calf)] = Rot(kX, a.knee);
        pose.rot[m_lower.Bone(foot)] = Rot(kX, a.pitch - a.knee + a.toe);
    };
    leg(left, "ThighL", "CalfL", "FootL");
    leg(right, "ThighR", "CalfR", "FootR");
    return pose;
}

} // namespace crv::gen
