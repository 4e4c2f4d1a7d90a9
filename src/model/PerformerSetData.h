#pragma once
// A performer's data for one set: its dot, its subset data, and the set's motion paths and count events.

#include "foundation/DrillRevision.h"
#include "foundation/SlabPool.h"
#include "foundation/SmallVector.h"
#include "model/FieldPosition.h"
#include "model/ModelExtensions.h"
#include "model/PerformerSubsetData.h"

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <memory>
#include <vector>

class wxJSONValue;

namespace boost::archive {
class text_iarchive;
class text_oarchive;
} // namespace boost::archive

class PerformerSetData {
public:
    // A drill has one per performer and set.
    CRV_SLAB_ALLOCATED

    // Nearly every set data has the one subset: it is held inside the set data.
    using SubsetList = crv::SmallVector<PerformerSubsetData, 1>;

    // A dot at the origin, subset 0, and the registered motion and count events (null without them).
    PerformerSetData();
    explicit PerformerSetData(const VECTOR3& dot);
    // An empty set data for a record to be read into (no motion or count events are made only to be replaced).
    struct ForReading { };
    explicit PerformerSetData(ForReading);
    PerformerSetData(const PerformerSetData& other);
    PerformerSetData& operator=(const PerformerSetData& other);
    ~PerformerSetData();

    // The dot: where the performer stands at count 0 of the set.
    VECTOR3 GetPosition() const;
    // Sets the dot (and subset 0's start); the caller carries it into the motion paths.
    void SetPosition(const VECTOR3& point);
    const Position& GetFieldPosition() const { return m_position; }

    // Subset data, kept in subset order; subset 0 is always there.
    const SubsetList& GetSubsetDataList() const { return m_subsets; }
    PerformerSubsetData* GetSubsetData(int subset);
    const PerformerSubsetData* GetSubsetData(int subset) const;
    bool HasSubset(int subset) const { return GetSubsetData(subset) != nullptr; }
    // The subset's data, inserted in subset order when there is none.
    PerformerSubsetData& InsertSubset(int subset);
    bool RemoveSubsetData(int subset);
    // Adds amount to the number of every subset data of subset first or later.
    void ShiftSubsetData(int firstSubset, int amount);
    // The highest subset number with data.
    int GetLastSubset() const;
    // Drops the data of subsets the set no longer has (set numbered from 1).
    void DeleteOrphanedSubsets(int set);

    crv::PerformerMotionBase* GetMotionControl() const { return m_motion.get(); }
    void SetMotionControl(std::unique_ptr<crv::PerformerMotionBase> motion)
    {
        m_motion = std::move(motion);
        crv::MarkDrillChanged();
    }
    crv::PerformerCountEventsBase* GetCountEvents() const { return m_countEvents.get(); }
    void SetCountEvents(std::unique_ptr<crv::PerformerCountEventsBase> events) { m_countEvents = std::move(events); }
    // The count-event state at the start of the set (not the performer's current state); null without events.
    crv::PerformerEventStateBase* GetCountEventState() const;

    // Start / end sub-holds of a subset: 0 or less removes one, more resizes or adds one.
    void SetStartHold(int subset, int counts);
    void SetEndHold(int subset, int counts);

    // Copies the source's count events of firstCount ... lastCount and its paths of the subset range (or only the
    // first subset's start); from subset 0 also the start state and the subset data.
    void CopyFrom(int set, int firstSubset, int firstCount, const PerformerSetData& source, int lastSubset,
        int lastCount, bool copyPaths);

    // A performer's set object of the drill JSON: "setId" (set - 1), "dot", "subsets", "moves"/"dots",
    // "countEvents".
    void EmitJson(wxJSONValue& setObject, int set) const;
    // Reads what EmitJson writes; bad members keep their defaults.
    void ConvertJson(const wxJSONValue& setObject);

    // The set data whose record is being read (motion-path records of old versions ask for it); stays set.
    static PerformerSetData* GetReadingContext();

    // The set list's answers the set data needs (the bridge of the set list).
    static int GetSetCountForSubset(int set, int subset);
    static bool IsValidSubset(int set, int subset);

    // Record (version 1): the dot's three numbers, the number of subset data and each one's subset, label direction
    // and length, form name and start, then a flag and the record of the motion paths, then a flag and the record
    // of the count events. Version 0 held the dot through a Position pointer ("FieldPosition") and the subset data
    // as the library's vector, and the count events in their full layout.
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
    // The record as `ar >> data` and `ar << data` read and write it, with the same bytes, but past the library
    // once it has framed a first one in the archive (see ArchiveStreamScope::KnownVersion). A run of records is
    // written through one token writer: the records past the library then go to the stream a block at a time.
    void LoadRecord(boost::archive::text_iarchive& ar);
    void SaveRecord(crv::misc::ArchiveTokenWriter& out) const;

private:
    // The record's fields after its framing.
    void prv_SaveFields(crv::misc::ArchiveTokenWriter& out) const;

    // Held in place: the dot is always a FieldPosition, and a drill has one per performer and set.
    FieldPosition m_position;
    SubsetList m_subsets;
    std::unique_ptr<crv::PerformerMotionBase> m_motion;
    std::unique_ptr<crv::PerformerCountEventsBase> m_countEvents;
};

BOOST_CLASS_VERSION(PerformerSetData, 1)
BOOST_CLASS_TRACKING(PerformerSetData, boost::serialization::track_never)
