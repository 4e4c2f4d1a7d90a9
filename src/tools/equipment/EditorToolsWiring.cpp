#include "tools/equipment/EditorToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/equipment/ToolDrumEditor.h"
#include "tools/equipment/ToolFlagEditor.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"

namespace {

const ToolRow kEditorTools[] = {
    ToolRow { crv::code::FLAG_EDITOR_TOOL, "Flag Editor", MakeTool<ToolFlagEditor> }
        .InMenu("&Design", 0, 3, "Flag Editor", "\tCtrl-Shift-4", "Open Flag Editor")
        .OnToolBar("FlagEd", "Flag Editor", 210),
    ToolRow { crv::code::DRUM_EDITOR_TOOL, "Drum Editor", MakeTool<ToolDrumEditor> }.InMenu(
        "&Design", 0, 5, "Drum Editor", "\tCtrl-Shift-6", "Open Drum Editor"),
};

} // namespace

namespace crv {

void WireEditorTools()
{
    ToolSingleton::RegisterTools(kEditorTools);
}

} // namespace crv
