#include "tools/forms/FormTools.h"

#include "foundation/Codes.h"
#include "tools/ToolRow.h"
#include "tools/ToolSingleton.h"
#include "tools/forms/ToolFormArc.h"
#include "tools/forms/ToolFormCircle.h"
#include "tools/forms/ToolFormLine.h"

namespace {

const ToolRow kFormTools[] = {
    { crv::code::FORM_LINE_TOOL, "Line Tool", MakeTool<ToolFormLine> },
    { crv::code::FORM_CIRCLE_TOOL, "Circle Tool", MakeTool<ToolFormCircle> },
    { crv::code::FORM_ARC_TOOL, "Arc Tool", MakeTool<ToolFormArc> },
};

} // namespace

namespace crv {

void RegisterFormTools()
{
    ToolSingleton::RegisterTools(kFormTools);
}

} // namespace crv
