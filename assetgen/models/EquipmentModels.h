#pragma once
// Shapes of the hand-held equipment and the upper-body poses with which performers carry and play it.

#include "Figure.h"
#include "MeshBuilder.h"
#include "ModelInventory.h"

#include <string>

namespace crv::gen {

class EquipmentModels {
public:
    explicit EquipmentModels(const Figure& figure);

    // The animation whose first frame the equipment mesh is modelled in ("Play" or "Set").
    static std::string ReferenceAnimation(const assets::EquipmentItem& item);
    static float Duration(const assets::EquipmentItem& item, const std::string& animation);

    // The pose of an animation at phase 0..1 (looping animations end where they start).
    Pose AnimationPose(const assets::EquipmentItem& item, const std::string& animation, float phase) const;
    Pose ReferencePose(const assets::EquipmentItem& item) const;

    // Writes the item's mesh; variant 1 is the second mesh of cymbals (left hand) and flags (raised cloth).
    void BuildMesh(MeshBuilder& mesh, const assets::EquipmentItem& item, int variant) const;

private:
    enum class Carrier { HandR, HandL, Chest };
    // What a pose asks of the body; for hand carriers the other hand keeps its grip on the item.
    struct Placement {
        Carrier carrier = Carrier::HandR;
        CalVector mainWrist { 0, 0, 0 };
        CalQuaternion turn { 0, 0, 0, 1 };
        bool otherFollows = true;
        CalVector otherDelta { 0, 0, 0 }; // in the item's frame, for sliding grips
        ArmGoal left, right; // used directly for chest carriers or a free hand
        float spinePitch = 0, spineTwist = 0, headPitch = 0;
    };

    Placement prv_Placement(const assets::EquipmentItem& item, const std::string& animation, float phase) const;
    Pose prv_Solve(const assets::EquipmentItem& item, const Placement& placement, const Pose* reference) const;
    static Carrier prv_Carrier(const assets::EquipmentItem& item);
    void prv_Place(MeshBuilder& mesh, const Pose& reference, const char* bone) const;

    const Figure& m_figure;
};

} // namespace crv::gen
