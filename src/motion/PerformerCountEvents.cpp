#include "motion/PerformerCountEvents.h"

#include "foundation/ArchiveTokenReader.h"
#include "foundation/ArchiveTokenWriter.h"
#include "foundation/PlainFields.h"
#include "foundation/PlainRecords.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEAnimation.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CEEquipmentTexture.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CEUniformChange.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <atomic>
#include <climits>
#include <iterator>
#include <optional>
#include <typeinfo>

PerformerCountEvents::PerformerCountEvents(const PerformerCountEvents& other)
    : control(other.control)
    , startState(other.startState ? std::make_unique<CountEventState>(*other.startState) : nullptr)
{
    if (startState)
        startState->owner = this;
}

PerformerCountEvents& PerformerCountEvents::operator=(const PerformerCountEvents& other)
{
    if (this != &other) {
        prv_Changed();
        control = other.control;
        prv_SetStartState(other.GetStartStateValues());
    }
    return *this;
}

const CountEventState& PerformerCountEvents::GetStartStateValues() const
{
    return startState ? *startState : CountEventState::Fresh();
}

CountEventState& PerformerCountEvents::prv_OwnStartState()
{
    if (!startState) {
        startState = std::make_unique<CountEventState>();
        startState->owner = this;
    }
    return *startState;
}

void PerformerCountEvents::prv_SetStartState(const CountEventState& state)
{
    if (startState)
        *startState = state;
    else if (!state.IsAsNew()) {
        startState = std::make_unique<CountEventState>(state);
        startState->owner = this;
    }
}

std::unique_ptr<crv::PerformerCountEventsBase> PerformerCountEvents::Clone() const
{
    return std::make_unique<PerformerCountEvents>(*this);
}

void PerformerCountEvents::Assign(const crv::PerformerCountEventsBase& other)
{
    prv_Changed();
    if (const auto* o = dynamic_cast<const PerformerCountEvents*>(&other))
        *this = *o;
}

std::uint64_t PerformerCountEvents::prv_Revision() const
{
    static std::atomic<std::uint64_t> last { 0 };
    if (revision == 0)
        revision = last.fetch_add(1, std::memory_order_relaxed) + 1;
    return revision;
}

namespace {
// The state as this implementation's; null for a state of another. The class is final, so comparing the type
// is enough, and a playback tick does it for every performer.
CountEventState* AsOurs(crv::PerformerEventStateBase& state)
{
    return typeid(state) == typeid(CountEventState) ? static_cast<CountEventState*>(&state) : nullptr;
}
} // namespace

void PerformerCountEvents::StateAt(int count, crv::PerformerEventStateBase& out) const
{
    CountEventState* const state = AsOurs(out);
    if (!state)
        return;
    const auto& entries = control.GetEntries();
    // The entry in force: the last at or before the count (entries before count 0 never apply).
    const auto end
        = count < 0 ? entries.lower_bound(0) : entries.upper_bound(static_cast<short>(std::min<int>(count, SHRT_MAX)));
    const auto first = entries.lower_bound(0);
    const int entry = end == first ? -1 : std::prev(end)->first;
    const CountEventState::Origin origin { this, prv_Revision(), entry };
    // A seek or a step back within the same entry's counts gives the values the state holds already; only the
    // delayed events still on their way go stale, as they would with the state assigned.
    if (state->origin == origin) {
        state->prv_StampAll();
        return;
    }
    *state = GetStartStateValues();
    for (auto it = first; it != end; ++it)
        it->second.GetCurrentStatus(state, false);
    state->origin = origin;
}

void PerformerCountEvents::ApplyCountDuringPlayback(int count, crv::PerformerEventStateBase& state) const
{
    if (CountEventState* const s = AsOurs(state))
        control.GetCurrentStatus(static_cast<short>(count), s, true);
}

void PerformerCountEvents::CopyRange(int firstCount, int lastCount, const crv::PerformerCountEventsBase& source)
{
    prv_Changed();
    if (const auto* o = dynamic_cast<const PerformerCountEvents*>(&source))
        control.CopyRange(static_cast<short>(firstCount), static_cast<short>(lastCount), o->control);
}

void PerformerCountEvents::AppendShifted(const crv::PerformerCountEventsBase& other, int shift)
{
    prv_Changed();
    if (const auto* o = dynamic_cast<const PerformerCountEvents*>(&other))
        control.AppendShifted(o->control, shift);
}

std::unique_ptr<crv::PerformerCountEventsBase> PerformerCountEvents::SplitOffAt(int count)
{
    prv_Changed();
    auto rest = std::make_unique<PerformerCountEvents>();
    rest->control = *control.SplitOffAt(static_cast<short>(count));
    // The later part starts from the state this part reaches just before the split.
    if (count > 0) {
        CountEventState reached;
        StateAt(count - 1, reached);
        rest->prv_SetStartState(reached);
    } else
        rest->prv_SetStartState(GetStartStateValues());
    return rest;
}

void PerformerCountEvents::SetEventAt(int count, const crv::CountEventBase& event)
{
    prv_Changed();
    if (const auto* e = dynamic_cast<const CountEvent*>(&event))
        control.SetEventAt(static_cast<short>(count), e->Clone());
}

bool PerformerCountEvents::RemoveEventAt(int type, int count)
{
    prv_Changed();
    if (!control.HasCountEvent(type, static_cast<short>(count)))
        return false;
    control.RemoveCountEvent(type, static_cast<short>(count));
    return true;
}

const crv::CountEventBase* PerformerCountEvents::GetEventAt(int type, int count) const
{
    const auto& entries = control.GetEntries();
    const auto it = entries.find(static_cast<short>(count));
    return it == entries.end() ? nullptr : it->second.GetEvent(type);
}

bool PerformerCountEvents::HasLaterEvent(int type, int count) const
{
    return control.HasLaterEventOfType(type, static_cast<short>(count));
}

void PerformerCountEvents::ApplyToStartState(const crv::CountEventBase& event)
{
    prv_Changed();
    if (const auto* e = dynamic_cast<const CountEvent*>(&event))
        prv_OwnStartState().ApplyEvent(*e);
}

bool PerformerCountEvents::AddToEventTally(int count, Groups& tallyGroups) const
{
    return control.AddToEventTally(static_cast<short>(count), tallyGroups);
}

namespace {
// The layout word says which parts of the record follow; the others are what a new set's count events hold (the
// library's records of the control and of the eight start events are most of a plain drill's file). A propagated
// event changes one slot of the start states after it, so the slots are written one by one.
// The control holds only the empty entry at count 0.
constexpr int kLayoutNewControl = 1;
// Slot s of the start state follows when bit kLayoutFirstSlot << s is set.
constexpr int kLayoutFirstSlot = 2;
constexpr int kLayoutSlots = ((1 << CountEventState::kSlots) - 1) * kLayoutFirstSlot;
// The control and the slots that follow are plain fields (crv::misc::PlainFieldsOut) in place of the library's
// records. Their fields are those of the event kinds' current versions: a kind whose record changes needs a
// layout of its own (the assertions below keep that in sight).
constexpr int kLayoutPlainFields = kLayoutFirstSlot << CountEventState::kSlots;
constexpr int kLayoutKnown = kLayoutNewControl | kLayoutSlots | kLayoutPlainFields;
static_assert(boost::serialization::version<CountEvent>::value == 2
        && boost::serialization::version<CEAngleUpperBody>::value == 0
        && boost::serialization::version<CEAngleLowerBody>::value == 0
        && boost::serialization::version<CEEquipmentChange>::value == 0
        && boost::serialization::version<CEAnimation>::value == 1
        && boost::serialization::version<CEInstrumentPose>::value == 2
        && boost::serialization::version<CEMarchingTechnique>::value == 0
        && boost::serialization::version<CEUniformChange>::value == 0
        && boost::serialization::version<CEEquipmentTexture>::value == 0,
    "the plain count-event layout holds these versions' fields");

} // namespace

// One slot of a start state, saved or loaded (the archive's & does either): a const state's event is written, a
// scratch state's read into.
template <class Archive, class State> void PerformerCountEvents::prv_TransferSlot(Archive& ar, State& state, int slot)
{
    CountEventState::prv_VisitSlot(state, slot, [&ar](auto& event) { ar& event; });
}

void PerformerCountEvents::Save(crv::misc::ArchiveTokenWriter& out) const
{
    int layout = control.IsAsNew() ? kLayoutNewControl : 0;
    const CountEventState& start = GetStartStateValues();
    // A set whose start state was never made reads the new one itself: every slot is as new, nothing to compare.
    if (startState)
        for (int slot = 0; slot < CountEventState::kSlots; ++slot)
            if (!start.IsSlotAsNew(slot))
                layout |= kLayoutFirstSlot << slot;
    if (layout != kLayoutNewControl)
        layout |= kLayoutPlainFields;
    out << layout;
    crv::misc::PlainFieldsOut plain(out);
    if (!(layout & kLayoutNewControl))
        control.SavePlain(plain);
    for (int slot = 0; slot < CountEventState::kSlots; ++slot)
        if (layout & (kLayoutFirstSlot << slot))
            prv_TransferSlot(plain, start, slot);
}

void PerformerCountEvents::Load(boost::archive::text_iarchive& ar)
{
    prv_Changed();
    crv::misc::ArchiveTokenReader in(ar);
    int layout = 0;
    in >> layout;
    if (layout & ~kLayoutKnown)
        throw boost::archive::archive_exception(
            boost::archive::archive_exception::other_exception, "count-event record of an unknown layout");
    const bool plainFields = layout & kLayoutPlainFields;
    crv::misc::RequirePlainRecords(layout == kLayoutNewControl || plainFields, "count events");
    // Read into scratch objects so that a broken record leaves this holder as it was.
    std::optional<CountControl> readControl;
    std::optional<CountEventState> readState;
    crv::misc::PlainFieldsIn plain(in);
    if (!(layout & kLayoutNewControl)) {
        readControl.emplace();
        if (plainFields)
            readControl->LoadPlain(plain);
        else
            ar >> *readControl;
    }
    for (int slot = 0; slot < CountEventState::kSlots; ++slot) {
        if (!(layout & (kLayoutFirstSlot << slot)))
            continue;
        if (!readState)
            readState.emplace();
        if (plainFields)
            prv_TransferSlot(plain, *readState, slot);
        else
            prv_TransferSlot(ar, *readState, slot);
    }
    if (readControl)
        control = *readControl;
    else if (!control.IsAsNew())
        control = CountControl();
    if (readState)
        prv_OwnStartState() = *readState;
    else if (startState && !startState->IsAsNew())
        *startState = CountEventState::Fresh();
}

void PerformerCountEvents::LoadFullLayout(boost::archive::text_iarchive& ar)
{
    prv_Changed();
    crv::misc::RequirePlainRecords(false, "count events of the full layout");
    CountControl readControl;
    CountEventState readState;
    ar >> readControl;
    for (int slot = 0; slot < CountEventState::kSlots; ++slot)
        prv_TransferSlot(ar, readState, slot);
    control = readControl;
    prv_SetStartState(readState);
}

void PerformerCountEvents::EmitJson(wxJSONValue& setObject) const
{
    wxJSONValue list(wxJSONTYPE_ARRAY);
    control.EmitJson(list);
    setObject["countEvents"] = list;
    GetStartStateValues().EmitJson(setObject);
}

void PerformerCountEvents::ConvertJson(const wxJSONValue& setObject)
{
    prv_Changed();
    control.ConvertJson(setObject["countEvents"]);
    if (!setObject.HasMember("eventState"))
        return;
    if (startState) {
        startState->ConvertJson(setObject["eventState"]);
        return;
    }
    CountEventState read;
    read.ConvertJson(setObject["eventState"]);
    prv_SetStartState(read);
}
