#include "tools/performers/PerformerToolsWiring.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/performers/ToolNewPerformer.h"
#include "tools/performers/ToolPerformerEditor.h"
#include "tools/performers/ToolPerformerLabel.h"

namespace {

const ToolRow kPerformerTools[] = {
    { crv::code::NEW_PERFORMER_TOOL, "New Performers", MakeTool<ToolNewPerformer> },
    { crv::code::PERFORMER_LABEL_TOOL, "Performer Label", MakeTool<ToolPerformerLabel> },
    { crv::code::PERFORMER_EDITOR_TOOL, "Performer Editor", MakeTool<ToolPerformerEditor> },
};

} // namespace

namespace crv {

void WirePerformerTools()
{
    ToolSingleton::RegisterTools(kPerformerTools);
}

} // namespace crv
