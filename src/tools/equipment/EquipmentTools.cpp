#include "tools/equipment/EquipmentTools.h"

#include "foundation/Codes.h"
#include "tools/equipment/ToolDrumEditor.h"
#include "tools/equipment/ToolFlagEditor.h"
#include "tools/equipment/ToolProps.h"
#include "tools/equipment/ToolUniformEditor.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"

namespace {

const ToolRow kEquipmentTools[] = {
    ToolRow { crv::code::UNIFORM_EDITOR_TOOL, "Uniform Editor", MakeTool<ToolUniformEditor> }
        .InMenu("&Design", 0, 2, "Uniform Editor", "\tCtrl-Shift-3", "Edit & Save Uniforms")
        .OnToolBar("UniformEd", "Uniform Editor", 200),
    ToolRow { crv::code::FLAG_EDITOR_TOOL, "Flag Editor", MakeTool<ToolFlagEditor> }
        .InMenu("&Design", 0, 3, "Flag Editor", "\tCtrl-Shift-4", "Open Flag Editor")
        .OnToolBar("FlagEd", "Flag Editor", 210),
    ToolRow { crv::code::PROPS_TOOL, "Create & Edit Props", MakeTool<ToolProps> }
        .InMenu("&Design", 0, 4, "Props", "\tCtrl-Shift-5", "Open Prop Editor")
        .OnToolBar("Props", "Prop Editor", 220),
    ToolRow { crv::code::DRUM_EDITOR_TOOL, "Drum Editor", MakeTool<ToolDrumEditor> }.InMenu(
        "&Design", 0, 5, "Drum Editor", "\tCtrl-Shift-6", "Open Drum Editor"),
};

} // namespace

namespace crv {

void RegisterEquipmentTools()
{
    ToolSingleton::RegisterTools(kEquipmentTools);
}

} // namespace crv
