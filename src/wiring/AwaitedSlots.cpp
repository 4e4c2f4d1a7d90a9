#include "wiring/AwaitedSlots.h"

namespace crv {

const std::map<std::string, std::string>& AwaitedSlots()
{
    static const std::map<std::string, std::string> slots = {
    };
    return slots;
}

} // namespace crv
