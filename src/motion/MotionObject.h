#pragma once
// Abstract base of the motion paths: one stretch of a performer's travel inside a set, belonging to one subset,
// taking a number of counts and ending at a fraction of the set. Kinds: 0 MOBezier, 1 MORotate, 2 MOMulti.

#include "foundation/DrillRevision.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <memory>

class wxJSONValue;

namespace boost::archive {
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

namespace crv::misc {
class PlainFieldsOut;
class PlainFieldsIn;
} // namespace crv::misc

class MotionObject {
public:
    static constexpr int kBezier = 0;
    static constexpr int kRotate = 1;
    static constexpr int kMulti = 2;

    explicit MotionObject(int type);
    virtual ~MotionObject() = default;

    // Recomputes the kind's derived geometry (samples, lengths) from its defining data.
    virtual void Recalculate() = 0;
    // Reads the kind's geometry from a move's "path" object.
    virtual void ConvertJson(const wxJSONValue& path) { }
    // GL mode 7168 draws, 7170 names for picking.
    virtual void Draw(int glMode, bool selected) = 0;
    // Direction of travel in degrees at a fraction of this path.
    virtual float GetAngleAt(float fraction) const = 0;
    // Writes the kind's "path" value into the move object.
    virtual void EmitJson(wxJSONValue& move) const { }
    // A new path of the same kind, equal to this one and independent of it.
    virtual std::shared_ptr<MotionObject> Clone() const = 0;
    virtual float GetLength() const = 0;
    virtual float GetLengthBetween(float a, float b) const = 0;
    // Cuts the path at a fraction of itself: the returned path (base fields at their defaults) holds the part up to
    // the fraction, this path keeps the rest.
    virtual std::shared_ptr<MotionObject> SplitAt(float fraction) = 0;
    virtual VECTOR3& GetPointAt(VECTOR3& out, float fraction) const = 0;
    virtual void MovePickedPoint(int nameCount, const int* names, const VECTOR3& point, bool recalculate) { }
    virtual void HandlePick(int nameCount, const int* names, const VECTOR3& point) { }
    // The type-tagged record: the type code as an int, then the kind's record.
    virtual void SaveThisMO(boost::archive::text_oarchive& ar, const unsigned int version) const = 0;
    virtual void SetColour(const VECTOR4& colour) = 0;
    virtual void SetStartPoint(const VECTOR3& point) = 0;
    virtual void SetEndPoint(const VECTOR3& point) = 0;
    // The kind's record as a plain object; drills older than 0.9 hold the kind's old layout.
    virtual void SaveToArchive(boost::archive::text_oarchive& ar) const = 0;
    virtual void LoadFromArchive(boost::archive::text_iarchive& ar) = 0;
    // Whether the path has a record of plain fields only (see crv::misc::PlainFieldsOut), which a motion writes
    // in place of the type-tagged record when all its paths have one.
    virtual bool HasPlainRecord() const { return false; }
    // That record, and reading it into a new path (both throw when the kind has none).
    virtual void SavePlain(crv::misc::PlainFieldsOut& out) const;
    virtual void LoadPlain(crv::misc::PlainFieldsIn& in);
    // Copies the base fields; each kind also copies its geometry from a path of its own kind.
    virtual MotionObject& operator=(const MotionObject& other);

    // The point at a fraction, by value.
    VECTOR3 PointAt(float fraction) const
    {
        VECTOR3 p;
        return GetPointAt(p, fraction);
    }

    int GetType() const { return type; }
    int GetSubset() const { return subset; }
    void SetSubset(int s)
    {
        subset = s;
        crv::MarkDrillChanged();
    }
    int GetCounts() const { return counts; }
    void SetCounts(int c)
    {
        counts = c;
        crv::MarkDrillChanged();
    }
    float GetPercentOfSet() const { return percentOfSet; }
    void SetPercentOfSet(float p) { percentOfSet = p; }
    float GetCountFactor() const { return countFactor; }
    void SetCountFactor(float f)
    {
        countFactor = f;
        crv::MarkDrillChanged();
    }
    bool IsSubhold() const { return isSubhold; }
    void SetSubhold(bool hold)
    {
        isSubhold = hold;
        crv::MarkDrillChanged();
    }

    // A default path of the kind (0 a straight MOBezier at the origin, 1 a MORotate); empty for other codes.
    static std::shared_ptr<MotionObject> CreateMO(int type);
    // An empty path of any kind (a chain of paths too) for a record to be read into; empty for other codes.
    static std::shared_ptr<MotionObject> CreateForRecord(int type);
    // Reads one type-tagged record; an unknown type code throws, since the record after it cannot be read.
    static std::shared_ptr<MotionObject> LoadThisMO(boost::archive::text_iarchive& ar, const unsigned int version);

protected:
    MotionObject(const MotionObject&) = default;
    // The base fields in a kind's plain record, after its own.
    void SavePlainBase(crv::misc::PlainFieldsOut& out) const;
    void LoadPlainBase(crv::misc::PlainFieldsIn& in);

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    int type;
    int subset = 0;
    int counts = 8;
    float percentOfSet = 0.0f;
    float countFactor = 1.0f;
    bool isSubhold = false;
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(MotionObject)
BOOST_CLASS_VERSION(MotionObject, 4)
BOOST_CLASS_TRACKING(MotionObject, boost::serialization::track_never)
