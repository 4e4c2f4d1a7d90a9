#pragma once
// The value of every count-event type a performer has at one moment: one event of each of the eight kinds, whose
// values are overwritten (never the objects replaced) as the drill moves on. The events live inside the state: a
// drill holds a state per performer and set, and one allocation each beats nine.
//
// Delayed events reach a state through DelayedCountEvents on the GUI thread. An event applied to a slot makes any
// delayed event of that slot scheduled before it stale, so a late event never overwrites a newer one; assigning
// a whole state (a jump to another moment) makes every pending event of the state stale.

#include "foundation/SlabPool.h"
#include "model/ModelExtensions.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEAnimation.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CEEquipmentTexture.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CEUniformChange.h"
#include "motion/CountEvent.h"

#include <array>
#include <cstdint>
#include <memory>

class PerformerCountEvents;
class wxJSONValue;
namespace crv {
class DelayedCountEvents;
}

class CountEventState final : public crv::PerformerEventStateBase {
public:
    // Each performer holds one, which every tick and seek writes: made in the pool, the states of performers made
    // one after another lie together.
    CRV_SLAB_ALLOCATED

    static constexpr int kSlots = 8;

    CountEventState();
    CountEventState(const CountEventState& other);
    CountEventState& operator=(const CountEventState& other);
    // Drops the delayed events still on their way to this state.
    ~CountEventState() override;

    // The event in the slot of a type code (1700-1702, 1704-1708); null for any other code. To read only: a
    // value changes through ApplyEvent, so the state knows its values changed.
    const CountEvent* GetEvent(int type) const;
    const CEAngleUpperBody* GetAngleUpperBody() const;
    const CEAngleLowerBody* GetAngleLowerBody() const;
    const CEEquipmentChange* GetEquipmentChange() const;
    const CEAnimation* GetAnimation() const;
    const CEInstrumentPose* GetInstrumentPose() const;
    const CEMarchingTechnique* GetMarchingTechnique() const;
    const CEUniformChange* GetUniformChange() const;
    const CEEquipmentTexture* GetEquipmentTexture() const;

    // The state's event of the argument's type takes the argument's values.
    void ApplyEvent(const CountEvent& event);
    // Reads the slots an "eventState" object names (each event takes the member named by its type name).
    void ConvertJson(const wxJSONValue& eventState);
    // Writes every slot, in slot order, into the caller's member "eventState".
    void EmitJson(wxJSONValue& owner) const;

    // True when the slot (every slot) holds, bit for bit, what a new state's does.
    bool IsSlotAsNew(int slot) const;
    bool IsAsNew() const;

    // The values of a new state, shared (never changed, and never destroyed: see IsSlotAsNew).
    static const CountEventState& Fresh();

    // Slot of a type code; -1 for a code of no kind.
    static int SlotOf(int type);

    // The drill model's view of a state.
    std::unique_ptr<crv::PerformerEventStateBase> Clone() const override;
    void Assign(const crv::PerformerEventStateBase& other) override;
    void ResetToDefault(int eventType, const Performer& performer) override;
    const crv::CountEventBase* GetEventOfType(int eventType) const override { return GetEvent(eventType); }

private:
    friend class crv::DelayedCountEvents;
    friend class ::PerformerCountEvents;
    // What PerformerCountEvents::StateAt made the values from: the count events, their revision and the count of
    // the entry in force (-1: the start state alone). Every other change of the values clears it, so a move to
    // a count with the same entry in force can leave the values as they are.
    struct Origin {
        const void* events = nullptr;
        std::uint64_t revision = 0;
        int entry = 0;
        bool operator==(const Origin& o) const
        {
            return events == o.events && revision == o.revision && entry == o.entry;
        }
    };
    // Makes every delayed event on its way to the state stale, as assigning a whole state does.
    void prv_StampAll();
    // The values changed: they were no longer made by StateAt, and the count events whose start state this is
    // (if it is one) changed with them.
    void prv_ValuesChanged();
    // Applies a delayed event scheduled with the stamp; false when a newer value is already in the slot.
    bool prv_Land(int slot, const CountEvent& event, uint64_t stamp);
    void prv_Stamp(int slot);
    CountEvent& prv_Slot(int slot);
    const CountEvent& prv_Slot(int slot) const;
    // Hands the slot's event, of its own type, to visit: a const state's to write its record, a scratch state's
    // to read one into (the count events' records).
    template <class State, class Visit> static void prv_VisitSlot(State& state, int slot, Visit&& visit)
    {
        switch (slot) {
        case 0:
            return visit(state.angleUpperBody);
        case 1:
            return visit(state.angleLowerBody);
        case 2:
            return visit(state.equipmentChange);
        case 3:
            return visit(state.animation);
        case 4:
            return visit(state.instrumentPose);
        case 5:
            return visit(state.marchingTechnique);
        case 6:
            return visit(state.uniformChange);
        default:
            return visit(state.equipmentTexture);
        }
    }

    CEAngleUpperBody angleUpperBody;
    CEAngleLowerBody angleLowerBody;
    CEEquipmentChange equipmentChange;
    CEAnimation animation;
    CEInstrumentPose instrumentPose;
    CEMarchingTechnique marchingTechnique;
    CEUniformChange uniformChange;
    CEEquipmentTexture equipmentTexture;
    // Sequence number of the event last applied to each slot (see DelayedCountEvents).
    std::array<uint64_t, kSlots> stamps {};
    Origin origin;
    // The count events whose start state this is; null for any other state.
    const PerformerCountEvents* owner = nullptr;
};
