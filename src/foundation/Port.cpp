#include "foundation/Port.h"

namespace crv {

namespace {
std::vector<PortSlotBase*>& Registry()
{
    static std::vector<PortSlotBase*> slots;
    return slots;
}
} // namespace

std::string WiringSite::SourcePath() const
{
    // The compiler may have been handed the file by an absolute path or one relative to the build folder.
    std::string path = std::string("/") + file;
    const size_t inSources = path.rfind("/src/");
    const size_t inTests = path.rfind("/tests/");
    if (inSources != std::string::npos && (inTests == std::string::npos || inSources > inTests))
        return path.substr(inSources + 5);
    if (inTests != std::string::npos)
        return path.substr(inTests + 1);
    return file;
}

std::string WiringSite::Describe() const
{
    if (line == 0)
        return std::string();
    return std::string(function) + " (" + SourcePath() + ":" + std::to_string(line) + ")";
}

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

std::vector<std::string> WiringTable()
{
    std::vector<std::string> lines;
    for (const PortSlotBase* slot : Registry())
        if (slot->IsWired())
            lines.push_back(slot->GetName() + " \u2192 " + slot->GetSite().Describe());
    return lines;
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
