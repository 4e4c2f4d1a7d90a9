#include "tools/forms/FormTools.h"

#include "foundation/Codes.h"
#include "tools/forms/ToolFormArc.h"
#include "tools/forms/ToolFormBezier.h"
#include "tools/forms/ToolFormBlock.h"
#include "tools/forms/ToolFormCircle.h"
#include "tools/forms/ToolFormClone.h"
#include "tools/forms/ToolFormLine.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"

namespace {

const ToolRow kFormTools[] = {
    ToolRow { crv::code::FORM_LINE_TOOL, "Line Tool", MakeTool<ToolFormLine> }
        .InMenu("For&ms", 0, 2, "Line", "\tAlt-L", "Open Line Tool")
        .OnToolBar("Line", "Line Form Tool", 90, true)
        .Opens(ToolOpening::NewForm),
    ToolRow { crv::code::FORM_CIRCLE_TOOL, "Circle Tool", MakeTool<ToolFormCircle> }
        .InMenu("For&ms", 0, 3, "Circle", "\tAlt-C", "Open Circle Tool")
        .OnToolBar("Circle", "Circle Form Tool", 130)
        .Opens(ToolOpening::NewForm),
    ToolRow { crv::code::FORM_ARC_TOOL, "Arc Tool", MakeTool<ToolFormArc> }
        .InMenu("For&ms", 0, 4, "Arc", "\tAlt-Shift-A", "Open Arc Tool")
        .OnToolBar("Arc", "Arc Form Tool", 110)
        .Opens(ToolOpening::NewForm),
    ToolRow { crv::code::FORM_BLOCK_TOOL, "Block Tool", MakeTool<ToolFormBlock> }
        .InMenu("For&ms", 0, 5, "Block", "\tAlt-B", "Open Block Tool")
        .OnToolBar("Block", "Block Form Tool", 120)
        .Opens(ToolOpening::NewForm),
    ToolRow { crv::code::FORM_BEZIER_TOOL, "Curve Tool", MakeTool<ToolFormBezier> }
        .InMenu("For&ms", 0, 1, "Multi-Curve", "\tAlt-Shift-M", "Open Multi-Curve Tool")
        .OnToolBar("Curve", "Multi Curve Form Tool", 100)
        .Opens(ToolOpening::NewForm),
    ToolRow { crv::code::FORM_CLONE_TOOL, "Clone Tool", MakeTool<ToolFormClone> }
        .InMenu("For&ms", 0, 6, "Clone", "", "Open Clone Tool")
        .OnToolBar("Clone", "Clone Form Tool", 140),
};

} // namespace

namespace crv {

void RegisterFormTools()
{
    ToolSingleton::RegisterTools(kFormTools);
}

} // namespace crv
