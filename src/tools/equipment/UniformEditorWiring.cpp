#include "tools/equipment/UniformEditorWiring.h"

#include "foundation/Codes.h"
#include "tools/ToolRow.h"
#include "tools/ToolSingleton.h"
#include "tools/equipment/ToolUniformEditor.h"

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
