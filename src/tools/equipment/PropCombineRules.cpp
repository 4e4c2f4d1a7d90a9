#include "tools/equipment/PropCombineRules.h"

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "foundation/VectorFunctions.h"

#include <map>

namespace crv::misc {

namespace {

struct PitSize {
    float x, y, z; // half extents in feet: across, deep, half the height
};

// The models of "data/Pit/" as they were built; "Timpani33" shares the size of "Timpani29".
const std::map<wxString, PitSize>& PitSizes()
{
    static const std::map<wxString, PitSize> sizes = {
        { "BigChair", { 2.75f, 2.5f, 1.425f } },
        { "ConcertBass", { 1.5f, 0.75f, 2.75f } },
        { "DrumKit", { 1.75f, 1.5f, 1.75f } },
        { "Gong", { 1.75f, 0.25f, 2.1f } },
        { "Marimba", { 3.25f, 1.25f, 1.5f } },
        { "Synth", { 2.5f, 0.75f, 1.4f } },
        { "Timpani20", { 0.75f, 0.75f, 1.1f } },
        { "Timpani23", { 1.0f, 1.0f, 1.1f } },
        { "Timpani26", { 1.1f, 1.1f, 1.1f } },
        { "Timpani29", { 1.25f, 1.25f, 1.1f } },
        { "Timpani33", { 1.25f, 1.25f, 1.1f } },
        { "TubeBells", { 1.4f, 0.25f, 2.75f } },
        { "Vibraphone", { 2.6f, 1.25f, 1.5f } },
        { "Xylophone", { 3.1f, 1.25f, 1.5f } },
    };
    return sizes;
}

VECTOR3 Flat(const VECTOR2& v)
{
    return VECTOR3(v.x, v.y, 0.0f);
}

} // namespace

std::optional<VECTOR3> PitModelHalfExtents(const wxString& modelName)
{
    const auto found = PitSizes().find(modelName);
    if (found == PitSizes().end())
        return std::nullopt;
    // Feet to field units of ten feet.
    return VECTOR3(found->second.x / 10.0f, found->second.y / 10.0f, found->second.z / 10.0f);
}

bool ApplyPitModelSize(Prop& prop, const wxString& modelName)
{
    const std::optional<VECTOR3> size = PitModelHalfExtents(modelName);
    if (size)
        prop.SetSize(*size);
    return size.has_value();
}

std::unique_ptr<PropBase> CloneProp(const PropBase& prop)
{
    auto reload = [](Prop& p) {
        if (p.GetType() == PROP_MODEL)
            p.SetType(PROP_MODEL, true);
    };
    if (prop.IsMulti()) {
        auto copy = std::make_unique<PropMulti>(static_cast<const PropMulti&>(prop));
        for (unsigned i = 0; i < copy->GetCount(); ++i)
            reload(*copy->GetProp(i));
        return copy;
    }
    auto copy = std::make_unique<Prop>(static_cast<const Prop&>(prop));
    reload(*copy);
    return copy;
}

VECTOR3 ToCarrierFrame(const VECTOR3& fieldPoint, const PropPlacement& carrier)
{
    const VECTOR3 d = fieldPoint - carrier.position;
    return Flat(VectorRotate(VECTOR2(d.x, d.y), -carrier.facing));
}

std::unique_ptr<PropMulti> StartCombined(std::unique_ptr<PropBase> carrierProp)
{
    if (!carrierProp)
        return nullptr;
    if (carrierProp->IsMulti())
        return std::unique_ptr<PropMulti>(static_cast<PropMulti*>(carrierProp.release()));
    auto combined = std::make_unique<PropMulti>();
    combined->AddProp(std::unique_ptr<Prop>(static_cast<Prop*>(carrierProp.release())), 0.0f, VECTOR3(0, 0, 0));
    return combined;
}

void AddToCombined(
    PropMulti& combined, std::unique_ptr<PropBase> prop, const PropPlacement& carrier, const PropPlacement& member)
{
    if (!prop)
        return;
    const float turn = member.facing - carrier.facing;
    if (!prop->IsMulti()) {
        combined.AddProp(
            std::unique_ptr<Prop>(static_cast<Prop*>(prop.release())), turn, ToCarrierFrame(member.position, carrier));
        return;
    }
    auto& parts = static_cast<PropMulti&>(*prop);
    for (unsigned i = 0; i < parts.GetCount(); ++i) {
        const Prop* part = parts.GetProp(i);
        if (!part)
            continue;
        // The part's own place on the field: its offset turned by its carrier's facing.
        const VECTOR2 along = VectorRotate(VECTOR2(part->GetPosition().x, part->GetPosition().y), member.facing);
        const VECTOR3 onField = member.position + VECTOR3(along.x, along.y, 0.0f);
        auto moved = std::unique_ptr<Prop>(static_cast<Prop*>(CloneProp(*part).release()));
        combined.AddProp(std::move(moved), part->GetAngle() + turn, ToCarrierFrame(onField, carrier));
    }
    parts.Clear();
}

} // namespace crv::misc
