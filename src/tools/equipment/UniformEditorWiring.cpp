#include "tools/equipment/UniformEditorWiring.h"

#include "foundation/Codes.h"
#include "tools/equipment/ToolUniformEditor.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"

namespace {

const ToolRow kUniformEditor[] = {
    { crv::code::UNIFORM_EDITOR_TOOL, "Uniform Editor", MakeTool<ToolUniformEditor> },
};

} // namespace

namespace crv {

void WireUniformEditor()
{
    ToolSingleton::RegisterTools(kUniformEditor);
}

} // namespace crv
