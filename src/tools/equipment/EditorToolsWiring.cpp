#include "tools/equipment/EditorToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/equipment/ToolDrumEditor.h"
#include "tools/equipment/ToolFlagEditor.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"

namespace {

const ToolRow kEditorTools[] = {
    { crv::code::FLAG_EDITOR_TOOL, "Flag Editor", MakeTool<ToolFlagEditor> },
    { crv::code::DRUM_EDITOR_TOOL, "Drum Editor", MakeTool<ToolDrumEditor> },
};

} // namespace

namespace crv {

void WireEditorTools()
{
    ToolSingleton::RegisterTools(kEditorTools);
}

} // namespace crv
