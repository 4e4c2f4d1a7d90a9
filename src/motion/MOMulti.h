#pragma once
// A motion path made of a chain of other paths, each covering the chain up to its own percentOfSet; questions go
// to the part that covers the asked fraction, with the fraction unchanged.

#include "motion/MotionObject.h"

#include <boost/serialization/export.hpp>

#include <vector>

class MOMulti : public MotionObject {
public:
    MOMulti();
    ~MOMulti() override;

    void Recalculate() override;
    void Draw(int glMode, bool selected) override;
    float GetAngleAt(float fraction) const override;
    // A deep copy: the parts are cloned too.
    std::shared_ptr<MotionObject> Clone() const override;
    float GetLength() const override;
    float GetLengthBetween(float a, float b) const override { return GetLength() * (b - a); }
    // Returns a new empty chain and leaves this one whole.
    std::shared_ptr<MotionObject> SplitAt(float fraction) override;
    VECTOR3& GetPointAt(VECTOR3& out, float fraction) const override;
    void SaveThisMO(boost::archive::text_oarchive& ar, const unsigned int version) const override;
    void SetColour(const VECTOR4& colour) override { }
    void SetStartPoint(const VECTOR3& point) override { }
    void SetEndPoint(const VECTOR3& point) override { }
    void SaveToArchive(boost::archive::text_oarchive& ar) const override;
    void LoadFromArchive(boost::archive::text_iarchive& ar) override;
    // A chain's plain record holds its parts' plain records, so only a chain of paths that are not chains has
    // one: how deep a plain record nests is known before it is read.
    bool HasPlainRecord() const override;
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;
    MOMulti& operator=(const MotionObject& other) override;
    MOMulti& operator=(const MOMulti& other);

    // Appends a part (owned by the chain).
    void AddPart(std::unique_ptr<MotionObject> part);
    int GetNumberOfParts() const { return static_cast<int>(parts.size()); }

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::vector<std::unique_ptr<MotionObject>> parts;
};

BOOST_CLASS_VERSION(MOMulti, 0)
BOOST_CLASS_TRACKING(MOMulti, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(MOMulti)
