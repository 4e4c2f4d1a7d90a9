#include "motion/CountObject.h"

#include <algorithm>
#include <limits>

#include "foundation/PlainFields.h"
#include "model/Group.h"
#include "model/Groups.h"
#include "model/Performer.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CountControl.h"
#include "motion/CountEventState.h"
#include "motion/DelayedCountEvents.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/vector.hpp>

#include <wx/log.h>

CountObject::CountObject(short c)
    : count(c)
{
}

CountObject::CountObject(const CountObject& other)
    : count(other.count)
{
    events.reserve(other.events.size());
    for (const auto& e : other.events)
        events.push_back(e->Clone());
}

CountObject& CountObject::operator=(const CountObject& other)
{
    if (this != &other) {
        count = other.count;
        events.clear();
        for (const auto& e : other.events)
            events.push_back(e->Clone());
    }
    return *this;
}

bool CountObject::FindEvent(int type, int& index) const
{
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i]->GetType() == type) {
            index = static_cast<int>(i);
            return true;
        }
    index = -1;
    return false;
}

bool CountObject::HasEventOfType(int type) const
{
    int index;
    return FindEvent(type, index);
}

CountEvent* CountObject::GetEvent(int type) const
{
    int index;
    return FindEvent(type, index) ? events[index].get() : nullptr;
}

void CountObject::SetEvent(std::unique_ptr<CountEvent> event)
{
    if (!event)
        return;
    int index;
    if (FindEvent(event->GetType(), index))
        events[index] = std::move(event);
    else
        events.push_back(std::move(event));
}

void CountObject::MoveEventTo(int type, int index)
{
    int from;
    if (index < 0 || !FindEvent(type, from))
        return;
    std::unique_ptr<CountEvent> event = std::move(events[from]);
    events.erase(events.begin() + from);
    const auto to = std::min(static_cast<size_t>(index), events.size());
    events.insert(events.begin() + static_cast<long>(to), std::move(event));
}

void CountObject::SetEquipmentChange(int equipment)
{
    if (auto* e = dynamic_cast<CEEquipmentChange*>(GetEvent(CE_EQUIPMENT_CHANGE)))
        e->SetEquipment(equipment);
    else
        events.push_back(std::make_unique<CEEquipmentChange>(equipment, 0.0f));
}

void CountObject::RemoveEvent(int type)
{
    int index;
    if (FindEvent(type, index))
        events.erase(events.begin() + index);
}

float CountObject::GetAngleUpperBody() const
{
    const auto* e = dynamic_cast<const CEAngleUpperBody*>(GetEvent(CE_ANGLE_UPPER_BODY));
    return e ? e->GetAngle() : 0.0f;
}

float CountObject::GetAngleLowerBody() const
{
    const auto* e = dynamic_cast<const CEAngleLowerBody*>(GetEvent(CE_ANGLE_LOWER_BODY));
    return e ? e->GetAngle() : 0.0f;
}

int CountObject::GetEquipmentChange() const
{
    const auto* e = dynamic_cast<const CEEquipmentChange*>(GetEvent(CE_EQUIPMENT_CHANGE));
    return e ? e->GetEquipment() : 0;
}

void CountObject::EmitJson(wxJSONValue& array) const
{
    for (const auto& e : events) {
        wxJSONValue element(wxJSONTYPE_OBJECT);
        e->EmitJson(element);
        array.Append(element);
    }
}

void CountObject::GetCurrentStatus(CountEventState* state, bool useDelay) const
{
    if (!state)
        return;
    for (const auto& e : events) {
        // A NaN delay counts as a delay, as it is not 0.
        if (useDelay && !(e->GetDelay() == 0.0f)) {
            wxLogDebug("CountObject::GetCurrentStatus: delay=%f", static_cast<double>(e->GetDelay()));
            crv::DelayedCountEvents::Get().Schedule(*state, *e);
        } else {
            state->ApplyEvent(*e);
        }
    }
}

bool CountObject::AddToEventTally(Groups& tallyGroups) const
{
    Group* current = tallyGroups.GetGroupByName("CURRENT_PERFORMER");
    if (!current)
        return false;
    const std::shared_ptr<Performer> performer = current->GetPerformerAt(0);
    if (!performer)
        return false;
    for (const auto& e : events)
        tallyGroups.AddToPerformerGroup(std::string(e->GetTypeName().utf8_str()), performer);
    return !events.empty();
}

void CountObject::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    const int n = static_cast<int>(events.size());
    out << static_cast<int>(count) << n;
    crv::misc::SaveTagged(out, events);
}

void CountObject::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    int readCount = 0, n = 0;
    in >> readCount >> n;
    if (readCount < std::numeric_limits<short>::min() || readCount > std::numeric_limits<short>::max() || n < 0)
        throw boost::archive::archive_exception(
            boost::archive::archive_exception::other_exception, "count-event record with an impossible count");
    std::vector<std::unique_ptr<CountEvent>> read;
    crv::misc::LoadTagged(in, n, read, &CountControl::CreateCountEventOfType, "count-event record of an unknown type");
    count = static_cast<short>(readCount);
    events = std::move(read);
}

template <class Archive> void CountObject::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << count;
    // The library's vector form of a list of event pointers, each identified by its kind's export key.
    std::vector<CountEvent*> raw;
    raw.reserve(events.size());
    for (const auto& e : events)
        raw.push_back(e.get());
    ar << raw;
}

template <class Archive> void CountObject::load(Archive& ar, const unsigned int version)
{
    crv::motion::RefuseNewerVersion(version, 0, "CountObject");
    ar >> count;
    std::vector<CountEvent*> raw;
    try {
        ar >> raw;
    } catch (...) {
        for (CountEvent* e : raw)
            delete e;
        throw;
    }
    events.clear();
    for (CountEvent* e : raw)
        if (e)
            events.emplace_back(e);
}

template void CountObject::save(boost::archive::text_oarchive&, const unsigned int) const;
template void CountObject::load(boost::archive::text_iarchive&, const unsigned int);
