#pragma once
// The motion path that carries a performer along a Bezier curve: the default and most common path (every sub-hold
// is one, a straight path whose two nodes coincide). The curve may be shared with whoever handed it in.
//
// A path made here keeps its curve inside itself, so that a drill's paths, one per performer and set, cost one
// allocation each; that curve is handed out as part of the path, which it keeps alive while held.

#include "foundation/Bezier.h"
#include "foundation/SlabPool.h"
#include "motion/MotionObject.h"

#include <boost/serialization/export.hpp>

#include <memory>
#include <utility>

class MOBezier : public MotionObject, public std::enable_shared_from_this<MOBezier> {
public:
    // Two nodes at the origin joined by a straight segment.
    MOBezier();
    // Shares the given curve (not copied).
    explicit MOBezier(std::shared_ptr<Bezier> curve);
    // A shared path from the slab pool: a drill has one per performer and set.
    template <class... Args> static std::shared_ptr<MOBezier> Make(Args&&... args)
    {
        return std::allocate_shared<MOBezier>(crv::slab::Allocator<MOBezier>(), std::forward<Args>(args)...);
    }
    // The copy owns a copy of the curve.
    MOBezier(const MOBezier& other);

    void Recalculate() override;
    void ConvertJson(const wxJSONValue& path) override;
    void Draw(int glMode, bool selected) override;
    float GetAngleAt(float fraction) const override;
    void EmitJson(wxJSONValue& move) const override;
    std::shared_ptr<MotionObject> Clone() const override;
    float GetLength() const override;
    float GetLengthBetween(float a, float b) const override { return GetLength() * (b - a); }
    std::shared_ptr<MotionObject> SplitAt(float fraction) override;
    VECTOR3& GetPointAt(VECTOR3& out, float fraction) const override;
    void MovePickedPoint(int nameCount, const int* names, const VECTOR3& point, bool recalculate) override;
    void HandlePick(int nameCount, const int* names, const VECTOR3& point) override;
    void SaveThisMO(boost::archive::text_oarchive& ar, const unsigned int version) const override;
    void SetColour(const VECTOR4& colour) override;
    void SetStartPoint(const VECTOR3& point) override;
    void SetEndPoint(const VECTOR3& point) override;
    void SaveToArchive(boost::archive::text_oarchive& ar) const override;
    void LoadFromArchive(boost::archive::text_iarchive& ar) override;
    bool HasPlainRecord() const override { return true; }
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;
    // Only from another MOBezier (a deep copy of its curve into this path's curve); another kind is logged and
    // changes nothing.
    MOBezier& operator=(const MotionObject& other) override;
    MOBezier& operator=(const MOBezier& other);

    // True when the path is what a new set's move is, a straight line in every attribute at its defaults, so that
    // its two ends, counts and share of the set are all a record needs (MakeStraight makes it again).
    bool IsPlainStraight() const;
    // The plain straight path between the points, as reading its full record would make it.
    static std::shared_ptr<MOBezier> MakeStraight(const VECTOR3& start, const VECTOR3& end, int counts, float percent);
    // Turns a plain straight path whose curve no one else holds into what MakeStraight makes; false, and nothing
    // changed, for any other path.
    bool BecomeStraight(const VECTOR3& start, const VECTOR3& end, int counts, float percent);

    // The curve in use (empty for a path made without one). A path held through a shared pointer hands out its own
    // curve as part of itself; any other path moves its curve out to a shared one first.
    std::shared_ptr<Bezier> GetBezier() const;
    // The curve itself, for reading it in place (GetBezier shares it, which costs a count's update).
    const Bezier* GetCurve() const { return bezier; }
    // Shares the given curve; an empty pointer is refused with a log line.
    void SetBezier(std::shared_ptr<Bezier> curve);

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // The own curve comes into use again (as a straight path at the origin when it is empty).
    void prv_UseOwnCurve();
    // Whether anyone besides the path's one holder has the curve in hand.
    bool prv_CurveHeldElsewhere() const;

    // GetBezier may move the own curve out to a shared one, hence mutable.
    mutable Bezier ownCurve;
    mutable std::shared_ptr<Bezier> sharedCurve;
    // The curve in use: the own one, the shared one, or none.
    mutable Bezier* bezier = nullptr;
};

BOOST_CLASS_VERSION(MOBezier, 1)
BOOST_CLASS_TRACKING(MOBezier, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(MOBezier)
