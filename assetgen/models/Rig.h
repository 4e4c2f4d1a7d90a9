#pragma once
// A skeleton described by bone names, parents and bind positions, with forward kinematics for poses and keyframes.

#include <cal3d/cal3d.h>
#include <string>
#include <utility>
#include <vector>

namespace crv::gen {

// Right-hand rotation about an axis (degrees), expressed in cal3d's quaternion convention.
CalQuaternion Rot(CalVector axis, float degrees);
// Rotations applied one after the other (first a, then b, in the parent's frame).
CalQuaternion Then(const CalQuaternion& a, const CalQuaternion& b);
CalVector Rotated(CalVector v, const CalQuaternion& q);

inline const CalVector kX(1, 0, 0);
inline const CalVector kY(0, 1, 0);
inline const CalVector kZ(0, 0, 1);

// A rigid transform: rotate, then translate.
struct Xf {
    CalQuaternion r { 0, 0, 0, 1 };
    CalVector t { 0, 0, 0 };

    CalVector Apply(const CalVector& v) const { return Rotated(v, r) + t; }
    CalVector ApplyDir(const CalVector& v) const { return Rotated(v, r); }
    Xf Then(const Xf& next) const;
    Xf Inverse() const;
    static Xf Rotation(CalVector axis, float degrees);
    static Xf Translation(const CalVector& t);
};

// Local rotation of every bone plus an offset added to the root's bind translation.
struct Pose {
    std::vector<CalQuaternion> rot;
    CalVector rootOffset { 0, 0, 0 };
};

class Rig {
public:
    Rig(const std::vector<std::pair<const char*, int>>& bones, std::vector<CalVector> bindPositions);

    int Bone(const std::string& name) const;
    int BoneCount() const { return static_cast<int>(m_names.size()); }
    int Parent(int bone) const { return m_parents[bone]; }
    const CalVector& BindPosition(int bone) const { return m_bind[bone]; }
    Pose Rest() const;

    // Local translation of a bone relative to its parent in the given pose.
    CalVector LocalTranslation(const Pose& pose, int bone) const;
    // Maps a point of the bind pose (model space) to where the bone carries it in the pose.
    Xf Skin(const Pose& pose, int bone) const;

    bool SaveSkeleton(const std::string& path) const;
    CalCoreSkeletonPtr BuildSkeleton() const;

private:
    std::vector<std::string> m_names;
    std::vector<int> m_parents;
    std::vector<CalVector> m_bind;
};

// Collects keyframes of whole poses and writes them as one cal3d animation.
class AnimationWriter {
public:
    AnimationWriter(const Rig& rig, float duration);
    void Key(float time, const Pose& pose);
    bool Save(const std::string& path) const;

private:
    const Rig& m_rig;
    float m_duration;
    std::vector<std::pair<float, Pose>> m_keys;
};

} // namespace crv::gen
