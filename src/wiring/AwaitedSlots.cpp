#include "wiring/AwaitedSlots.h"

namespace crv {

const std::map<std::string, std::string>& AwaitedSlots()
{
    static const std::string page = "the page view (print layout) is not built";
    static const std::map<std::string, std::string> slots = {
        { "Views.PageSetChanged", page },
        { "Views.GetSkipHaltPages", page },
        { "Views.PositionTextBoxes", page },
        { "Views.FocusPageView", page },
        { "Models.ExportUniformPackage",
            "the uniform editor, which writes a model group's uniform packages, is not built" },
    };
    return slots;
}

} // namespace crv
