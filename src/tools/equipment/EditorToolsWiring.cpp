#include "tools/equipment/EditorToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/ToolRow.h"
#include "tools/ToolSingleton.h"
#include "tools/equipment/ToolDrumEditor.h"

namespace {

const ToolRow kEditorTools[] = {
    { crv::code::DRUM_EDITOR_TOOL, "Drum Editor", MakeTool<ToolDrumEditor> },
};

} // namespace

namespace crv {

void WireEditorTools()
{
    ToolSingleton::RegisterTools(kEditorTools);
}

} // namespace crv
