#pragma once
// The jointed performer figure: bind positions of the upper and lower skeletons, and poses built from hand goals.

#include "ModelInventory.h"
#include "Rig.h"

namespace crv::gen {

// Where one hand should be in a pose; `orient` turns the hand (and what it carries) by `turn` relative to the
// hand's orientation in the reference pose.
struct ArmGoal {
    bool active = false;
    CalVector wrist { 0, 0, 0 };
    CalVector pole { 0, 0, -1 }; // direction the elbow points to
    bool orient = false;
    CalQuaternion turn { 0, 0, 0, 1 };
};

struct UpperGoal {
    ArmGoal left, right;
    float spinePitch = 0; // degrees, forward bend
    float spineTwist = 0; // degrees, turn to the performer's left
    float headPitch = 0; // degrees, chin down
};

// Angles of one leg in degrees: thigh forward, thigh toward +x (the performer's left), knee bend, toes down.
struct LegAngles {
    float pitch = 0, roll = 0, knee = 0, toe = 0;
};

class Figure {
public:
    // `guard` selects the narrower guard build and the offset that the guard's upper-body drawing expects.
    explicit Figure(bool guard);

    const Rig& Upper() const { return m_upper; }
    const Rig& Lower() const { return m_lower; }
    bool Guard() const { return m_guard; }

    // Solves both arms; `reference` gives the hand orientations that ArmGoal::turn is relative to.
    Pose UpperPose(const UpperGoal& goal, const Pose* reference = nullptr) const;
    Pose LowerPose(const LegAngles& left, const LegAngles& right) const;

    // Centre of the palm of a hand in a pose (where a held item sits).
    CalVector Palm(const Pose& pose, bool right) const;
    // Where a bone's point of the bind pose ends up in a pose.
    CalVector Posed(const Pose& pose, int bone, const CalVector& bindPoint) const;

    // Body measurements in centimetres used by the meshes.
    float ShoulderX() const { return m_shoulderX; }
    float TorsoHalfWidth() const { return m_torso; }
    CalVector UpperOffset() const { return m_offset; }

private:
    void prv_SolveArm(Pose& pose, bool right, const ArmGoal& goal, const Pose* reference) const;

    bool m_guard;
    float m_shoulderX;
    float m_torso;
    CalVector m_offset;
    Rig m_upper;
    Rig m_lower;
};

// The rotation that turns direction a into direction b along the shortest arc.
CalQuaternion Arc(CalVector a, CalVector b);

} // namespace crv::gen
