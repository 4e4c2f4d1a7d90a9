#pragma once
// The slots that stay on their default because the subsystem that provides them is not part of this build, each
// with the subsystem it waits for. The ports check fails when one of them is wired (the list is then out of date)
// and when any other slot is left unwired.

#include <map>
#include <string>

namespace crv {

// Slot name -> what it waits for.
const std::map<std::string, std::string>& AwaitedSlots();

} // namespace crv
