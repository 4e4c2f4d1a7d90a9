#include "motion/CountEventState.h"

#include <utility>

#include "model/Performer.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEAnimation.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CEEquipmentTexture.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CEUniformChange.h"
#include "motion/CountControl.h"
#include "motion/DelayedCountEvents.h"
#include "motion/EquipmentPort.h"
#include "motion/MotionArchive.h"
#include "motion/PerformerCountEvents.h"
#include "platform/json/wxJSONValue.h"

#include <wx/log.h>
#include <wx/strconv.h>

namespace {
const int kSlotTypes[CountEventState::kSlots] = { CE_ANGLE_UPPER_BODY, CE_ANGLE_LOWER_BODY, CE_EQUIPMENT_CHANGE,
    CE_ANIMATION, CE_INSTRUMENT_POSE, CE_MARCHING_TECHNIQUE, CE_UNIFORM_CHANGE, CE_EQUIPMENT_TEXTURE };
} // namespace

CountEventState::CountEventState() = default;

// A copy's slots carry no stamps: nothing delayed is on its way to it yet.
CountEventState::CountEventState(const CountEventState& other)
    : crv::PerformerEventStateBase(other)
    , angleUpperBody(other.angleUpperBody)
    , angleLowerBody(other.angleLowerBody)
    , equipmentChange(other.equipmentChange)
    , animation(other.animation)
    , instrumentPose(other.instrumentPose)
    , marchingTechnique(other.marchingTechnique)
    , uniformChange(other.uniformChange)
    , equipmentTexture(other.equipmentTexture)
{
}

CountEventState& CountEventState::operator=(const CountEventState& other)
{
    if (this == &other)
        return *this;
    // Each slot by its own type: a seek assigns a state per performer, and the slots' virtual assignment
    // checked every event's type on the way.
    angleUpperBody = other.angleUpperBody;
    angleLowerBody = other.angleLowerBody;
    equipmentChange = other.equipmentChange;
    animation = other.animation;
    instrumentPose = other.instrumentPose;
    marchingTechnique = other.marchingTechnique;
    uniformChange = other.uniformChange;
    equipmentTexture = other.equipmentTexture;
    prv_ValuesChanged();
    prv_StampAll();
    return *this;
}

void CountEventState::prv_ValuesChanged()
{
    origin = {};
    if (owner)
        owner->prv_Changed();
}

void CountEventState::prv_StampAll()
{
    // One stamp for every slot: a delayed event scheduled before it is stale in any slot.
    stamps.fill(crv::DelayedCountEvents::NextStamp());
}

CountEventState::~CountEventState()
{
    crv::DelayedCountEvents::ForgetState(*this);
}

int CountEventState::SlotOf(int type)
{
    if (type >= CE_ANGLE_UPPER_BODY && type <= CE_EQUIPMENT_CHANGE)
        return type - 1700;
    if (type >= CE_ANIMATION && type <= CE_EQUIPMENT_TEXTURE)
        return type - 1701;
    return -1;
}

bool CountEventState::IsSlotAsNew(int slot) const
{
    const CountEventState* const fresh = &Fresh();
    using crv::motion::SameBits;
    const CountEvent& mine = prv_Slot(slot);
    const CountEvent& theirs = fresh->prv_Slot(slot);
    if (!(mine == theirs) || !SameBits(mine.GetDelay(), theirs.GetDelay()))
        return false;
    // The kinds' equality takes -0 for 0; their float fields must match to the bit as well.
    switch (slot) {
    case 0:
        return SameBits(GetAngleUpperBody()->GetAngle(), fresh->GetAngleUpperBody()->GetAngle());
    case 1:
        return SameBits(GetAngleLowerBody()->GetAngle(), fresh->GetAngleLowerBody()->GetAngle());
    case 3:
        return SameBits(GetAnimation()->GetFadeInTime(), fresh->GetAnimation()->GetFadeInTime());
    default:
        return true;
    }
}

const CountEventState& CountEventState::Fresh()
{
    // Never destroyed: a state's destructor reaches for the delayed events, which may be gone at exit.
    static const CountEventState* const fresh = new CountEventState();
    return *fresh;
}

bool CountEventState::IsAsNew() const
{
    for (int i = 0; i < kSlots; ++i)
        if (!IsSlotAsNew(i))
            return false;
    return true;
}

const CountEvent* CountEventState::GetEvent(int type) const
{
    const int slot = SlotOf(type);
    if (slot < 0) {
        wxLogDebug("CountEventState::GetEvent: no slot for type %d", type);
        return nullptr;
    }
    return &prv_Slot(slot);
}

const CEAngleUpperBody* CountEventState::GetAngleUpperBody() const
{
    return &angleUpperBody;
}

const CEAngleLowerBody* CountEventState::GetAngleLowerBody() const
{
    return &angleLowerBody;
}

const CEEquipmentChange* CountEventState::GetEquipmentChange() const
{
    return &equipmentChange;
}

const CEAnimation* CountEventState::GetAnimation() const
{
    return &animation;
}

const CEInstrumentPose* CountEventState::GetInstrumentPose() const
{
    return &instrumentPose;
}

const CEMarchingTechnique* CountEventState::GetMarchingTechnique() const
{
    return &marchingTechnique;
}

const CEUniformChange* CountEventState::GetUniformChange() const
{
    return &uniformChange;
}

const CEEquipmentTexture* CountEventState::GetEquipmentTexture() const
{
    return &equipmentTexture;
}

void CountEventState::ApplyEvent(const CountEvent& event)
{
    const int slot = SlotOf(event.GetType());
    if (slot < 0)
        return;
    prv_Slot(slot) = event;
    prv_Stamp(slot);
    prv_ValuesChanged();
}

void CountEventState::ConvertJson(const wxJSONValue& eventState)
{
    for (int i = 0; i < kSlots; ++i) {
        // A type the object does not name keeps its value rather than reading defaults from nothing.
        CountEvent& event = prv_Slot(i);
        if (!eventState.HasMember(event.GetJsonName()))
            continue;
        event.ConvertJson(eventState);
        prv_Stamp(i);
        prv_ValuesChanged();
    }
}

void CountEventState::EmitJson(wxJSONValue& owner) const
{
    wxJSONValue& target = owner["eventState"];
    if (!target.IsObject())
        target = wxJSONValue(wxJSONTYPE_OBJECT);
    for (int i = 0; i < kSlots; ++i)
        prv_Slot(i).EmitJson(target);
}

std::unique_ptr<crv::PerformerEventStateBase> CountEventState::Clone() const
{
    return std::make_unique<CountEventState>(*this);
}

void CountEventState::Assign(const crv::PerformerEventStateBase& other)
{
    if (const auto* state = dynamic_cast<const CountEventState*>(&other))
        *this = *state;
}

void CountEventState::ResetToDefault(int eventType, const Performer& performer)
{
    std::unique_ptr<CountEvent> fresh = CountControl::CreateCountEvent(CountEvent::GetTypeNameOf(eventType));
    if (!fresh)
        return;
    if (auto* uniform = dynamic_cast<CEUniformChange*>(fresh.get()))
        uniform->SetUniform(std::string(performer.GetUniform().mb_str(wxConvLibc)));
    else if (auto* equipment = dynamic_cast<CEEquipmentChange*>(fresh.get()))
        equipment->SetEquipment(crv::ports::Equipment().GetEquipmentId(performer.GetInstrument()));
    ApplyEvent(*fresh);
}

bool CountEventState::prv_Land(int slot, const CountEvent& event, uint64_t stamp)
{
    if (slot < 0 || stamp < stamps[slot])
        return false;
    prv_Slot(slot) = event;
    stamps[slot] = stamp;
    prv_ValuesChanged();
    return true;
}

void CountEventState::prv_Stamp(int slot)
{
    stamps[slot] = crv::DelayedCountEvents::NextStamp();
}

CountEvent& CountEventState::prv_Slot(int slot)
{
    return const_cast<CountEvent&>(std::as_const(*this).prv_Slot(slot));
}

const CountEvent& CountEventState::prv_Slot(int slot) const
{
    switch (slot) {
    case 0:
        return angleUpperBody;
    case 1:
        return angleLowerBody;
    case 2:
        return equipmentChange;
    case 3:
        return animation;
    case 4:
        return instrumentPose;
    case 5:
        return marchingTechnique;
    case 6:
        return uniformChange;
    default:
        return equipmentTexture;
    }
}
