#include "wiring/AwaitedSlots.h"

namespace crv {

const std::map<std::string, std::string>& AwaitedSlots()
{
    static const std::map<std::string, std::string> slots = {
        { "Tools.IsEditingProp", "the prop editor tool is not built" },
    };
    return slots;
}

} // namespace crv
