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
    for (PortSlotBase* slot : Registry())
        if (!keep || !keep(*slot))
            slot->Reset();
}

} // namespace ports

} // namespace crv
