#include "motion/MotionObject.h"

#include "foundation/PlainFields.h"
#include "foundation/PlainRecords.h"
#include "foundation/VECTOR2.h"
#include "model/PerformerSetData.h"
#include "motion/MOBezier.h"
#include "motion/MOMulti.h"
#include "motion/MORotate.h"
#include "motion/MotionArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/log.h>

#include <stdexcept>

MotionObject::MotionObject(int t)
    : type(t)
{
}

MotionObject& MotionObject::operator=(const MotionObject& other)
{
    if (this != &other) {
        subset = other.subset;
        counts = other.counts;
        percentOfSet = other.percentOfSet;
        countFactor = other.countFactor;
        type = other.type;
        isSubhold = other.isSubhold;
    }
    return *this;
}

std::shared_ptr<MotionObject> MotionObject::CreateMO(int type)
{
    switch (type) {
    case kBezier:
        return MOBezier::Make();
    case kRotate:
        return std::make_shared<MORotate>();
    default:
        return nullptr;
    }
}

std::shared_ptr<MotionObject> MotionObject::CreateForRecord(int type)
{
    if (type == kMulti)
        return std::make_shared<MOMulti>();
    return CreateMO(type);
}

std::shared_ptr<MotionObject> MotionObject::LoadThisMO(boost::archive::text_iarchive& ar, const unsigned int)
{
    crv::misc::RequirePlainRecords(false, "a motion path");
    int code = -1;
    ar >> code;
    std::shared_ptr<MotionObject> path = CreateForRecord(code);
    if (!path) {
        // The record that follows has an unknown layout: reading it as another kind would put the archive out of
        // step and corrupt everything after it.
        wxLogError("MotionObject::Load Defaulted! type=%d", code);
        throw std::runtime_error("MotionObject::LoadThisMO: unknown motion path type " + std::to_string(code));
    }
    path->LoadFromArchive(ar);
    return path;
}

void MotionObject::SavePlain(crv::misc::PlainFieldsOut&) const
{
    throw std::logic_error("MotionObject::SavePlain: path type " + std::to_string(type) + " has no plain record");
}

void MotionObject::LoadPlain(crv::misc::PlainFieldsIn&)
{
    throw std::logic_error("MotionObject::LoadPlain: path type " + std::to_string(type) + " has no plain record");
}

void MotionObject::SavePlainBase(crv::misc::PlainFieldsOut& out) const
{
    out << subset << counts << percentOfSet << countFactor << isSubhold;
}

void MotionObject::LoadPlainBase(crv::misc::PlainFieldsIn& in)
{
    int readSubset = 0, readCounts = 0;
    float percent = 0.0f, factor = 1.0f;
    bool hold = false;
    in >> readSubset >> readCounts >> percent >> factor >> hold;
    subset = readSubset;
    counts = readCounts;
    percentOfSet = percent;
    countFactor = factor;
    isSubhold = hold;
}

template <class Archive> void MotionObject::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << type << subset << counts << percentOfSet << countFactor << isSubhold;
}

template <class Archive> void MotionObject::load(Archive& ar, const unsigned int version)
{
    crv::motion::RefuseNewerVersion(version, 4, "MotionObject");
    // The kind decides the type code; a record that says otherwise keeps the kind's.
    int storedType = type;
    ar >> storedType >> subset >> counts >> percentOfSet;
    if (storedType != type)
        wxLogWarning("MotionObject::load: record of type %d read into a path of type %d", storedType, type);
    PerformerSubsetData* subsetData = nullptr;
    if (version <= 1) {
        if (PerformerSetData* reading = PerformerSetData::GetReadingContext())
            subsetData = &reading->InsertSubset(subset);
    }
    if (version == 1) {
        VECTOR2 labelDirection;
        float labelLength = 0.0f;
        ar >> labelDirection >> labelLength;
        if (subsetData)
            subsetData->SetLabel(labelDirection, labelLength);
    }
    countFactor = 1.0f;
    isSubhold = false;
    if (version >= 3)
        ar >> countFactor;
    if (version >= 4)
        ar >> isSubhold;
}

template void MotionObject::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MotionObject::load(boost::archive::text_iarchive&, const unsigned int);
