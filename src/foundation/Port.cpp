#include "foundation/Port.h"

namespace crv {

namespace {
std::vector<PortSlotBase*>& Registry()
{
    static std::vector<PortSlotBase*> slots;
    return slots;
}
} // namespace

PortSlotBase::PortSlotBase(std::string name)
    : m_name(std::move(name))
{
    Registry().push_back(this);
}

namespace ports {

const std::vector<PortSlotBase*>& AllSlots()
{
    return Registry();
}

std::vector<std::string> UnwiredSlots()
{
    std::vector<std::string> names;
    for (const PortSlotBase* slot : Registry())
        if (!slot->IsWired())
            names.push_back(slot->GetName());
    return names;
}

void ResetAll(const std::function<bool(const PortSlotBase&)>& keep)
{
    // By index: keep may make a port's first use, which adds its slots to the registry (and may move it).
    std::vector<PortSlotBase*>& slots = Registry();
    for (size_t i = 0; i < slots.size(); ++i)
        if (!keep || !keep(*slots[i]))
            slots[i]->Reset();
}

} // namespace ports

} // namespace crv
