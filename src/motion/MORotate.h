#pragma once
// The motion path that turns a performer about a centre by an angle while the centre glides in a straight line
// from a first to a second position; evaluated on a polyline of 51 samples rebuilt by Recalculate.

#include "foundation/VECTOR2.h"
#include "motion/MotionObject.h"

#include <boost/serialization/export.hpp>

#include <vector>

class MORotate : public MotionObject {
public:
    static constexpr int kSteps = 50;

    MORotate();

    void Recalculate() override;
    void ConvertJson(const wxJSONValue& path) override;
    void Draw(int glMode, bool selected) override;
    float GetAngleAt(float fraction) const override;
    void EmitJson(wxJSONValue& move) const override;
    std::shared_ptr<MotionObject> Clone() const override;
    float GetLength() const override { return length; }
    float GetLengthBetween(float a, float b) const override { return length * (b - a); }
    std::shared_ptr<MotionObject> SplitAt(float fraction) override;
    VECTOR3& GetPointAt(VECTOR3& out, float fraction) const override;
    void SaveThisMO(boost::archive::text_oarchive& ar, const unsigned int version) const override;
    void SetColour(const VECTOR4& c) override { colour = c; }
    void SetStartPoint(const VECTOR3& point) override;
    void SetEndPoint(const VECTOR3& point) override;
    void SaveToArchive(boost::archive::text_oarchive& ar) const override;
    void LoadFromArchive(boost::archive::text_iarchive& ar) override;
    bool HasPlainRecord() const override { return true; }
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;
    // Only from another MORotate; another kind changes nothing.
    MORotate& operator=(const MotionObject& other) override;
    MORotate& operator=(const MORotate& other);

    // Both centres take the points' x and y; recalculates.
    void SetCenters(const VECTOR3& first, const VECTOR3& second);
    // The total turn in degrees (positive from +x towards +y); takes effect at the next Recalculate.
    void SetAngle(float degrees) { angle = degrees; }
    float GetAngle() const { return angle; }
    // Set on the first part of a split: a moved start then carries the first centre along.
    void SetMovingCentre(bool moving) { movingCentre = moving; }
    bool GetMovingCentre() const { return movingCentre; }
    const VECTOR2& GetCenter1() const { return center1; }
    const VECTOR2& GetCenter2() const { return center2; }
    const VECTOR2& GetStart() const { return start; }
    const VECTOR2& GetEnd() const { return end; }
    const std::vector<VECTOR2>& GetSamples() const { return points; }
    const VECTOR4& GetColour() const { return colour; }

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::vector<VECTOR2> points;
    VECTOR2 center1;
    VECTOR2 center2;
    VECTOR2 start;
    VECTOR2 end;
    bool movingCentre = false;
    float length = 0.0f;
    float angle = 0.0f;
    VECTOR4 colour { 1.0f, 1.0f, 1.0f, 1.0f };
};

BOOST_CLASS_VERSION(MORotate, 0)
BOOST_CLASS_TRACKING(MORotate, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(MORotate)
