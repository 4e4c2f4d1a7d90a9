#pragma once
// The count events of one performer in one set: a map from the count (from the set start) to the count object
// holding the events standing there. The entry in effect at a count is the one at the greatest count not above it.

#include "foundation/SlabPool.h"
#include "motion/CountObject.h"

#include <boost/serialization/split_member.hpp>

#include <map>
#include <memory>

class CountEventState;
class Groups;
class wxJSONValue;

class CountControl {
public:
    // One empty entry at count 0.
    CountControl();
    CountControl(const CountControl& other);
    CountControl& operator=(const CountControl& other);
    ~CountControl();

    // No entry is left, not even count 0.
    void Clear() { entries.clear(); }
    // Replaces the entries of counts first ... last by copies of those of the source.
    void CopyRange(short first, short last, const CountControl& from);
    // Copies of the other's entries, their counts raised by offset, replace this control's entries there.
    void AppendShifted(const CountControl& other, int offset);
    // Puts an entry without events at the count when there is none (what a fresh control holds at count 0).
    void KeepEmptyEntryAt(short count);
    // Removes the entries at count and later and returns them with their counts lowered by count.
    std::unique_ptr<CountControl> SplitOffAt(short count);

    // Takes the event over into the entry at exactly this count (made when missing).
    void SetEventAt(short count, std::unique_ptr<CountEvent> event);
    void SetEquipmentChangeAt(short count, int equipment);
    // Drops the event of the type at exactly this count, and the entry when it is left without events.
    void RemoveCountEvent(int type, short count);
    void RemoveAllEventsOfType(int type);
    // CountObject::MoveEventTo in the entry at exactly this count; its place in that list, -1 when there is none.
    void MoveEventTo(short count, int type, int index);
    int GetEventPlace(short count, int type) const;

    // The event of the type in the entry in effect at the count; null when that entry has none.
    CountEvent* GetCountEvent(short count, int type) const;
    float GetAngleUpperBody(short count) const;
    float GetAngleLowerBody(short count) const;
    int GetEquipmentChange(short count) const;
    bool HasCountEvent(int type, short count) const;
    bool HasLaterEventOfType(int type, short count) const;
    // The greatest count below the limit (-1: no limit) holding an event of the type.
    bool FindPreviousEventCount(int type, short limit, short& found) const;
    // The greatest count of the map, or -1 when it is empty.
    short GetLastEventCount() const;
    // True when no entry holds an event.
    bool IsEmpty() const;
    // True when the control holds what a new one does: only the empty entry at count 0.
    bool IsAsNew() const;
    // The entries' nodes come from the slab pool: a drill has two controls per performer and set.
    using EntryMap
        = std::map<short, CountObject, std::less<short>, crv::slab::Allocator<std::pair<const short, CountObject>>>;
    const EntryMap& GetEntries() const { return entries; }

    // Applies the events of the entry at exactly this count (nothing when there is none).
    void GetCurrentStatus(short count, CountEventState* state, bool useDelay) const;
    bool AddToEventTally(short count, Groups& tallyGroups) const;
    // Some entry stands at exactly the count.
    bool HasEntryAt(short count) const { return entries.find(count) != entries.end(); }

    // A new event of the kind named by a JSON type name; null with an error line for any other name.
    static std::unique_ptr<CountEvent> CreateCountEvent(const wxString& typeName);
    // A new event of the kind with the type code (CE_...); null for any other code.
    static std::unique_ptr<CountEvent> CreateCountEventOfType(int type);
    // Adds the entries of a "countEvents" array; existing entries stay unless replaced.
    void ConvertJson(const wxJSONValue& array);
    // Appends one element per entry that holds events; nothing when none does.
    void EmitJson(wxJSONValue& value) const;

    // The record as plain fields (see crv::misc::PlainFieldsOut): the number of entries and each entry's count and
    // plain record. Reading it reads all of it before it changes this control; of two entries at one count the
    // first stays, as in the full record.
    void SavePlain(crv::misc::PlainFieldsOut& out) const;
    void LoadPlain(crv::misc::PlainFieldsIn& in);

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    const CountObject* prv_GetCountObjectInEffect(short count) const;
    CountObject& prv_GetOrCreateCountObject(short count);
    void prv_EraseIfEmpty(short count);

    // The entries in place: a drill has two controls per performer and set, most holding the one empty entry.
    EntryMap entries;
};

// A new event with the same kind and values, owned by the caller.
std::unique_ptr<CountEvent> CloneCountEvent(const CountEvent* event);

BOOST_CLASS_VERSION(CountControl, 1)
BOOST_CLASS_TRACKING(CountControl, boost::serialization::track_never)
