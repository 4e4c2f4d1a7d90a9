#pragma once
// The count events standing at one count of a performer's set, at most one of each type, in the order added.

#include "motion/CountEvent.h"

#include <boost/serialization/split_member.hpp>

#include <memory>
#include <vector>

class CountEventState;
class Groups;
class wxJSONValue;

class CountObject {
public:
    explicit CountObject(short count = 0);
    // Copies the count and a clone of every event.
    CountObject(const CountObject& other);
    CountObject& operator=(const CountObject& other);
    CountObject(CountObject&& other) noexcept = default;
    CountObject& operator=(CountObject&& other) noexcept = default;
    // Entries are identified by their count.
    bool operator==(const CountObject& other) const { return count == other.count; }

    short GetCount() const { return count; }
    void SetCount(short c) { count = c; }
    const std::vector<std::unique_ptr<CountEvent>>& GetEventList() const { return events; }
    bool HasEvents() const { return !events.empty(); }

    // Index of the first event of the type; -1 and false when there is none.
    bool FindEvent(int type, int& index) const;
    bool HasEventOfType(int type) const;
    CountEvent* GetEvent(int type) const;
    // Takes the event over; it replaces (and deletes) an event of the same type, else it is appended.
    void SetEvent(std::unique_ptr<CountEvent> event);
    void SetEquipmentChange(int equipment);
    void RemoveEvent(int type);
    // Moves the event of the type to that place in the list (the others keep their order); an index past the end
    // moves it to the end, a missing type does nothing.
    void MoveEventTo(int type, int index);
    void Clear() { events.clear(); }

    float GetAngleUpperBody() const;
    float GetAngleLowerBody() const;
    int GetEquipmentChange() const;

    // Appends one element per event, in list order.
    void EmitJson(wxJSONValue& array) const;
    // Applies the events to the state: at once, or after their delay when useDelay is set.
    void GetCurrentStatus(CountEventState* state, bool useDelay) const;
    // Adds the tally's "CURRENT_PERFORMER" to the group named by each event's type name; false when there is no
    // such performer or no event.
    bool AddToEventTally(Groups& tallyGroups) const;

    // The record as plain fields (see crv::misc::PlainFieldsOut): the count, the number of events, and each
    // event's type code and plain record. Reading it reads all of it before it changes this object.
    void SavePlain(crv::misc::PlainFieldsOut& out) const;
    void LoadPlain(crv::misc::PlainFieldsIn& in);

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    short count;
    std::vector<std::unique_ptr<CountEvent>> events;
};

BOOST_CLASS_VERSION(CountObject, 0)
BOOST_CLASS_TRACKING(CountObject, boost::serialization::track_never)
