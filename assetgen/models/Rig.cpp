#include "Rig.h"

#include <cal3d/corekeyframe.h>
#include <cal3d/coretrack.h>
#include <cmath>

namespace crv::gen {

CalQuaternion Rot(CalVector axis, float degrees)
{
    axis.normalize();
    const float h = degrees * static_cast<float>(M_PI) / 360.0f;
    const float s = std::sin(h);
    // cal3d rotates a vector v by q as conj(q) v q, so the right-hand quaternion is conjugated.
    return CalQuaternion(-axis.x * s, -axis.y * s, -axis.z * s, std::cos(h));
}

CalQuaternion Then(const CalQuaternion& a, const CalQuaternion& b)
{
    CalQuaternion q = a;
    q *= b;
    return q;
}

CalVector Rotated(CalVector v, const CalQuaternion& q)
{
    v *= q;
    return v;
}

Xf Xf::Then(const Xf& next) const
{
    Xf x;
    x.r = crv::gen::Then(r, next.r);
    x.t = Rotated(t, next.r) + next.t;
    return x;
}

Xf Xf::Inverse() const
{
    Xf x;
    x.r = r;
    x.r.conjugate();
    x.t = Rotated(t, x.r) * -1.0f;
    return x;
}

Xf Xf::Rotation(CalVector axis, float degrees)
{
    Xf x;
    x.r = Rot(axis, degrees);
    return x;
}

Xf Xf::Translation(const CalVector& t)
{
    Xf x;
    x.t = t;
    return x;
}

Rig::Rig(const std::vector<std::pair<const char*, int>>& bones, std::vector<CalVector> bindPositions)
    : m_bind(std::move(bindPositions))
{
    for (const auto& [name, parent] : bones) {
        m_names.emplace_back(name);
        m_parents.push_back(parent);
    }
}

int Rig::Bone(const std::string& name) const
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name)
            return static_cast<int>(i);
    return -1;
}

Pose Rig::Rest() const
{
    Pose p;
    p.rot.assign(m_names.size(), CalQuaternion(0, 0, 0, 1));
    return p;
}

CalVector Rig::LocalTranslation(const Pose& pose, int bone) const
{
    const int parent = m_parents[bone];
    if (parent < 0)
        return m_bind[bone] + pose.rootOffset;
    return m_bind[bone] - m_bind[parent];
}

Xf Rig::Skin(const Pose& pose, int bone) const
{
    // Absolute transform of the bone in the pose (cal3d's own composition rule).
    std::vector<int> chain;
    for (int b = bone; b >= 0; b = m_parents[b])
        chain.insert(chain.begin(), b);
    CalQuaternion rot(0, 0, 0, 1);
    CalVector pos(0, 0, 0);
    for (int b : chain) {
        pos = Rotated(LocalTranslation(pose, b), rot) + pos;
        rot = Then(pose.rot[b], rot);
    }
    // Bind rotations are identity: a bind-space point is first expressed relative to the bone's bind position.
    Xf x;
    x.r = rot;
    x.t = pos - Rotated(m_bind[bone], rot);
    return x;
}

CalCoreSkeletonPtr Rig::BuildSkeleton() const
{
    CalCoreSkeletonPtr skeleton = new CalCoreSkeleton();
    const Pose rest = Rest();
    for (size_t i = 0; i < m_names.size(); ++i) {
        auto* bone = new CalCoreBone(m_names[i]);
        bone->setCoreSkeleton(skeleton.get());
        bone->setParentId(m_parents[i]);
        bone->setTranslation(LocalTranslation(rest, static_cast<int>(i)));
        bone->setRotation(CalQuaternion(0, 0, 0, 1));
        bone->setTranslationBoneSpace(m_bind[i] * -1.0f);
        bone->setRotationBoneSpace(CalQuaternion(0, 0, 0, 1));
        const int id = skeleton->addCoreBone(bone);
        skeleton->mapCoreBoneName(id, m_names[i]);
        if (m_parents[i] >= 0)
            skeleton->getCoreBone(m_parents[i])->addChildId(id);
    }
    skeleton->calculateState();
    return skeleton;
}

bool Rig::SaveSkeleton(const std::string& path) const
{
    CalCoreSkeletonPtr skeleton = BuildSkeleton();
    return CalSaver::saveCoreSkeleton(path, skeleton.get());
}

AnimationWriter::AnimationWriter(const Rig& rig, float duration)
    : m_rig(rig)
    , m_duration(duration)
{
}

void AnimationWriter::Key(float time, const Pose& pose)
{
    m_keys.emplace_back(time, pose);
}

bool AnimationWriter::Save(const std::string& path) const
{
    CalCoreAnimationPtr anim = new CalCoreAnimation();
    anim->setDuration(m_duration);
    for (int b = 0; b < m_rig.BoneCount(); ++b) {
        auto* track = new CalCoreTrack();
        track->create();
        track->setCoreBoneId(b);
        for (const auto& [time, pose] : m_keys) {
            auto* key = new CalCoreKeyframe();
            key->create();
            key->setTime(time);
            key->setTranslation(m_rig.LocalTranslation(pose, b));
            key->setRotation(pose.rot[b]);
            track->addCoreKeyframe(key);
        }
        anim->addCoreTrack(track);
    }
    return CalSaver::saveCoreAnimation(path, anim.get());
}

} // namespace crv::gen
