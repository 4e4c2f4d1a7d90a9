#include "motion/CountControl.h"

#include "foundation/PlainFields.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEAnimation.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CEEquipmentTexture.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CEUniformChange.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/vector.hpp>

#include <wx/log.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {
using Maker = std::function<std::unique_ptr<CountEvent>()>;
template <class Kind> std::unique_ptr<CountEvent> Make()
{
    return std::make_unique<Kind>();
}

// The kinds the factory makes, by JSON type name and type code, in the factory's order of names.
struct Kind {
    const char* name;
    int type;
    Maker make;
};
const std::vector<Kind>& FactoryKinds()
{
    static const std::vector<Kind> kinds = {
        { "angleUpperBody", CE_ANGLE_UPPER_BODY, Make<CEAngleUpperBody> },
        { "angleLowerBody", CE_ANGLE_LOWER_BODY, Make<CEAngleLowerBody> },
        { "equipmentChange", CE_EQUIPMENT_CHANGE, Make<CEEquipmentChange> },
        { "animationEvent", CE_ANIMATION, Make<CEAnimation> },
        { "equipmentPose", CE_INSTRUMENT_POSE, Make<CEInstrumentPose> },
        { "marchingTechnique", CE_MARCHING_TECHNIQUE, Make<CEMarchingTechnique> },
        { "uniformChange", CE_UNIFORM_CHANGE, Make<CEUniformChange> },
        { "equipmentTexture", CE_EQUIPMENT_TEXTURE, Make<CEEquipmentTexture> },
    };
    return kinds;
}

// The order in which the JSON reader looks for the members of an event element.
const char* const kReaderOrder[] = { "marchingTechnique", "equipmentChange", "equipmentTexture", "animationEvent",
    "equipmentPose", "uniformChange", "angleUpperBody", "angleLowerBody" };
} // namespace

CountControl::CountControl()
{
    entries.emplace(0, CountObject(0));
}

void CountControl::KeepEmptyEntryAt(short count)
{
    if (!entries.count(count))
        entries.emplace(count, CountObject(count));
}

CountControl::CountControl(const CountControl& other)
    : entries(other.entries)
{
}

CountControl& CountControl::operator=(const CountControl& other)
{
    if (this != &other) {
        entries = other.entries;
    }
    return *this;
}

CountControl::~CountControl() = default;

void CountControl::CopyRange(short first, short last, const CountControl& from)
{
    if (&from == this)
        return;
    for (int c = first; c <= last; ++c) {
        const short key = static_cast<short>(c);
        entries.erase(key);
        auto it = from.entries.find(key);
        if (it != from.entries.end())
            entries.emplace(key, it->second);
    }
}

void CountControl::AppendShifted(const CountControl& other, int offset)
{
    if (&other == this)
        return;
    for (const auto& [c, obj] : other.entries) {
        const short shifted = static_cast<short>(c + offset);
        // An entry without events means nothing; the appended control's empty start entry would only stay behind
        // as a stray entry inside this one (and make a split followed by a join differ from the drill before).
        if (!obj.HasEvents() && !entries.count(shifted))
            continue;
        CountObject copy(obj);
        copy.SetCount(shifted);
        entries.insert_or_assign(shifted, std::move(copy));
    }
}

std::unique_ptr<CountControl> CountControl::SplitOffAt(short count)
{
    auto rest = std::make_unique<CountControl>();
    rest->Clear();
    for (auto it = entries.lower_bound(count); it != entries.end();) {
        const short shifted = static_cast<short>(it->first - count);
        it->second.SetCount(shifted);
        rest->entries.insert_or_assign(shifted, std::move(it->second));
        it = entries.erase(it);
    }
    // Both halves keep the entry at count 0 that a new control has.
    rest->KeepEmptyEntryAt(0);
    KeepEmptyEntryAt(0);
    return rest;
}

void CountControl::SetEventAt(short count, std::unique_ptr<CountEvent> event)
{
    if (event)
        prv_GetOrCreateCountObject(count).SetEvent(std::move(event));
}

void CountControl::MoveEventTo(short count, int type, int index)
{
    const auto it = entries.find(count);
    if (it != entries.end())
        it->second.MoveEventTo(type, index);
}

int CountControl::GetEventPlace(short count, int type) const
{
    const auto it = entries.find(count);
    int index = -1;
    if (it != entries.end())
        it->second.FindEvent(type, index);
    return index;
}

void CountControl::SetEquipmentChangeAt(short count, int equipment)
{
    prv_GetOrCreateCountObject(count).SetEquipmentChange(equipment);
}

void CountControl::RemoveCountEvent(int type, short count)
{
    auto it = entries.find(count);
    if (it == entries.end())
        return;
    it->second.RemoveEvent(type);
    prv_EraseIfEmpty(count);
}

void CountControl::RemoveAllEventsOfType(int type)
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.HasEventOfType(type)) {
            it->second.RemoveEvent(type);
            if (!it->second.HasEvents()) {
                it = entries.erase(it);
                continue;
            }
        }
        ++it;
    }
}

CountEvent* CountControl::GetCountEvent(short count, int type) const
{
    const CountObject* obj = prv_GetCountObjectInEffect(count);
    return obj ? obj->GetEvent(type) : nullptr;
}

float CountControl::GetAngleUpperBody(short count) const
{
    const CountObject* obj = prv_GetCountObjectInEffect(count);
    return obj ? obj->GetAngleUpperBody() : 0.0f;
}

float CountControl::GetAngleLowerBody(short count) const
{
    const CountObject* obj = prv_GetCountObjectInEffect(count);
    return obj ? obj->GetAngleLowerBody() : 0.0f;
}

int CountControl::GetEquipmentChange(short count) const
{
    const CountObject* obj = prv_GetCountObjectInEffect(count);
    return obj ? obj->GetEquipmentChange() : 0;
}

bool CountControl::HasCountEvent(int type, short count) const
{
    auto it = entries.find(count);
    return it != entries.end() && it->second.HasEventOfType(type);
}

bool CountControl::HasLaterEventOfType(int type, short count) const
{
    if (entries.empty() || count >= entries.rbegin()->first)
        return false;
    for (auto it = entries.upper_bound(count); it != entries.end(); ++it)
        if (it->second.HasEventOfType(type))
            return true;
    return false;
}

bool CountControl::FindPreviousEventCount(int type, short limit, short& found) const
{
    if (entries.empty())
        return false;
    const int bound = limit == -1 ? entries.rbegin()->first + 1 : limit;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->first < bound && it->second.HasEventOfType(type)) {
            found = it->first;
            return true;
        }
    return false;
}

short CountControl::GetLastEventCount() const
{
    return entries.empty() ? -1 : entries.rbegin()->first;
}

bool CountControl::IsEmpty() const
{
    for (const auto& [c, obj] : entries)
        if (obj.HasEvents())
            return false;
    return true;
}

bool CountControl::IsAsNew() const
{
    return entries.size() == 1 && entries.begin()->first == 0 && entries.begin()->second.GetCount() == 0
        && !entries.begin()->second.HasEvents();
}

void CountControl::GetCurrentStatus(short count, CountEventState* state, bool useDelay) const
{
    auto it = entries.find(count);
    if (it != entries.end())
        it->second.GetCurrentStatus(state, useDelay);
}

bool CountControl::AddToEventTally(short count, Groups& tallyGroups) const
{
    auto it = entries.find(count);
    return it != entries.end() && it->second.AddToEventTally(tallyGroups);
}

std::unique_ptr<CountEvent> CountControl::CreateCountEvent(const wxString& typeName)
{
    for (const Kind& kind : FactoryKinds())
        if (typeName == kind.name)
            return kind.make();
    wxLogError("type Defaulted in CreateCountEvent(wxString type=%s) ", typeName);
    return nullptr;
}

std::unique_ptr<CountEvent> CountControl::CreateCountEventOfType(int type)
{
    for (const Kind& kind : FactoryKinds())
        if (kind.type == type)
            return kind.make();
    return nullptr;
}

void CountControl::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << static_cast<int>(entries.size());
    for (const auto& [c, obj] : entries) {
        out << static_cast<int>(c);
        obj.SavePlain(out);
    }
}

void CountControl::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    int n = 0;
    in >> n;
    if (n < 0)
        throw boost::archive::archive_exception(
            boost::archive::archive_exception::other_exception, "count control with a negative number of entries");
    EntryMap read;
    for (int i = 0; i < n; ++i) {
        int c = 0;
        in >> c;
        if (c < std::numeric_limits<short>::min() || c > std::numeric_limits<short>::max())
            throw boost::archive::archive_exception(
                boost::archive::archive_exception::other_exception, "count control with an impossible count");
        CountObject obj;
        obj.LoadPlain(in);
        read.try_emplace(static_cast<short>(c), std::move(obj));
    }
    entries.swap(read);
}

void CountControl::ConvertJson(const wxJSONValue& array)
{
    if (!array.IsArray())
        return;
    for (int i = 0; i < array.Size(); ++i) {
        const wxJSONValue& element = array[i];
        if (!element.IsObject() || !element["count"].IsNumber()) {
            wxLogWarning("CountControl::ConvertJson: count entry %d has no count; skipped", i);
            continue;
        }
        const short count = static_cast<short>(element["count"].AsInt64());
        const wxJSONValue& list = element["events"];
        for (int j = 0; j < list.Size() && list.IsArray(); ++j) {
            const wxJSONValue& item = list[j];
            if (!item.IsObject())
                continue;
            for (const char* name : kReaderOrder) {
                if (!item.HasMember(name))
                    continue;
                std::unique_ptr<CountEvent> event = CreateCountEvent(name);
                event->ConvertJson(item);
                SetEventAt(count, std::move(event));
            }
        }
    }
}

void CountControl::EmitJson(wxJSONValue& value) const
{
    for (const auto& [c, obj] : entries) {
        if (!obj.HasEvents())
            continue;
        wxJSONValue entry(wxJSONTYPE_OBJECT);
        entry["count"] = static_cast<int>(c);
        wxJSONValue list(wxJSONTYPE_ARRAY);
        obj.EmitJson(list);
        entry["events"] = std::move(list);
        value.Append(std::move(entry));
    }
}

const CountObject* CountControl::prv_GetCountObjectInEffect(short count) const
{
    auto it = entries.upper_bound(count);
    if (it == entries.begin())
        return nullptr;
    return &std::prev(it)->second;
}

CountObject& CountControl::prv_GetOrCreateCountObject(short count)
{
    return entries.try_emplace(count, count).first->second;
}

void CountControl::prv_EraseIfEmpty(short count)
{
    auto it = entries.find(count);
    if (it != entries.end() && !it->second.HasEvents())
        entries.erase(it);
}

std::unique_ptr<CountEvent> CloneCountEvent(const CountEvent* event)
{
    return event ? event->Clone() : nullptr;
}

template <class Archive> void CountControl::save(Archive& ar, const unsigned int /*version*/) const
{
    // The library's map form of the map from count to count-object pointer.
    std::map<short, CountObject*> raw;
    for (const auto& [c, obj] : entries)
        raw.emplace(c, const_cast<CountObject*>(&obj));
    ar << raw;
}

template <class Archive> void CountControl::load(Archive& ar, const unsigned int version)
{
    crv::motion::RefuseNewerVersion(version, 1, "CountControl");
    if (version >= 1) {
        std::map<short, CountObject*> raw;
        try {
            ar >> raw;
        } catch (...) {
            for (auto& [c, obj] : raw)
                delete obj;
            throw;
        }
        entries.clear();
        for (auto& [c, obj] : raw)
            if (obj) {
                const std::unique_ptr<CountObject> read(obj);
                entries.insert_or_assign(c, std::move(*read));
            }
        return;
    }
    // Version 0 kept a list of count objects, each under its own count.
    std::vector<CountObject*> raw;
    try {
        ar >> raw;
    } catch (...) {
        for (CountObject* obj : raw)
            delete obj;
        throw;
    }
    for (CountObject* obj : raw)
        if (obj) {
            const std::unique_ptr<CountObject> read(obj);
            entries.insert_or_assign(read->GetCount(), std::move(*read));
        }
}

template void CountControl::save(boost::archive::text_oarchive&, const unsigned int) const;
template void CountControl::load(boost::archive::text_iarchive&, const unsigned int);
