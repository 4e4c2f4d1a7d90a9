#include "tools/equipment/UniformEditorWiring.h"

#include "foundation/Codes.h"
#include "tools/equipment/ToolUniformEditor.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"

namespace {

const ToolRow kUniformEditor[] = {
    ToolRow { crv::code::UNIFORM_EDITOR_TOOL, "Uniform Editor", MakeTool<ToolUniformEditor> }
        .InMenu("&Design", 0, 2, "Uniform Editor", "\tCtrl-Shift-3", "Edit & Save Uniforms")
        .OnToolBar("UniformEd", "Uniform Editor", 200),
};

} // namespace

namespace crv {

void WireUniformEditor()
{
    ToolSingleton::RegisterTools(kUniformEditor);
}

} // namespace crv
