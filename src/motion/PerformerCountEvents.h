#pragma once
// The count events of one performer in one set as the drill model holds them: the set's count control and the
// count-event state at the start of the set. The start state is made when something changes it or asks for it to
// change it: most sets start from a new state, and a state is most of a set's bytes.

#include "foundation/SlabPool.h"
#include "model/ModelExtensions.h"
#include "motion/CountControl.h"
#include "motion/CountEventState.h"

#include <cstdint>
#include <memory>

class PerformerCountEvents : public crv::PerformerCountEventsBase {
public:
    // A drill has one per performer and set.
    CRV_SLAB_ALLOCATED

    PerformerCountEvents() = default;
    PerformerCountEvents(const PerformerCountEvents& other);
    PerformerCountEvents& operator=(const PerformerCountEvents& other);

    // The control to change: the count events count as changed from here on.
    CountControl& GetCountControl()
    {
        prv_Changed();
        return control;
    }
    const CountControl& GetCountControl() const { return control; }

    std::unique_ptr<crv::PerformerCountEventsBase> Clone() const override;
    void Assign(const crv::PerformerCountEventsBase& other) override;
    // The start state with the events of counts 0 ... count applied in order, without delays.
    void StateAt(int count, crv::PerformerEventStateBase& out) const override;
    // Only the events at exactly this count, each after its delay (a count reached during playback).
    void ApplyCountDuringPlayback(int count, crv::PerformerEventStateBase& state) const override;
    // Handed out to change, so the count events count as changed.
    crv::PerformerEventStateBase& GetStartState() override
    {
        prv_Changed();
        return prv_OwnStartState();
    }
    // The start state to read: a new state's values until the set has one of its own.
    const CountEventState& GetStartStateValues() const;
    bool IsEmpty() const override { return control.IsEmpty(); }
    void CopyRange(int firstCount, int lastCount, const crv::PerformerCountEventsBase& source) override;
    void AppendShifted(const crv::PerformerCountEventsBase& other, int shift) override;
    std::unique_ptr<crv::PerformerCountEventsBase> SplitOffAt(int count) override;

    // Single events; an event of another implementation than CountEvent is ignored.
    void SetEventAt(int count, const crv::CountEventBase& event) override;
    bool RemoveEventAt(int type, int count) override;
    const crv::CountEventBase* GetEventAt(int type, int count) const override;
    bool HasLaterEvent(int type, int count) const override;
    void ApplyToStartState(const crv::CountEventBase& event) override;
    bool AddToEventTally(int count, Groups& tallyGroups) const override;
    bool MayHaveEventAt(int count) const override { return control.HasEntryAt(static_cast<short>(count)); }

    // Record: a layout word, then the count control's record unless it is a new one's, then, in slot order, the
    // events of the start state that are not a new state's.
    void Save(crv::misc::ArchiveTokenWriter& out) const override;
    void Load(boost::archive::text_iarchive& ar) override;
    // The record of set data before version 1: the control's record and the eight start events, always.
    void LoadFullLayout(boost::archive::text_iarchive& ar) override;
    // "countEvents" and the start state's "eventState" of the set object.
    void EmitJson(wxJSONValue& setObject) const override;
    void ConvertJson(const wxJSONValue& setObject) override;

private:
    friend class CountEventState;
    // What StateAt's values are known by: a number no other count events and no earlier content of these had.
    std::uint64_t prv_Revision() const;
    void prv_Changed() const { revision = 0; }
    CountEventState& prv_OwnStartState();
    // Takes the values of the state as the start state, making one only when they are not a new state's.
    void prv_SetStartState(const CountEventState& state);
    template <class Archive, class State> static void prv_TransferSlot(Archive& ar, State& state, int slot);

    CountControl control;
    // Null while the start state is a new state; once made it stays, so that a pointer handed out stays good.
    std::unique_ptr<CountEventState> startState;
    // 0 until StateAt needs one after a change.
    mutable std::uint64_t revision = 0;
};
