#include "tools/performers/PerformerTools.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/performers/PerformerToolIds.h"
#include "tools/performers/ToolNewPerformer.h"
#include "tools/performers/ToolPerformanceDetail.h"
#include "tools/performers/ToolPerformerEditor.h"
#include "tools/performers/ToolPerformerLabel.h"
#include "tools/performers/ToolShowManager.h"

namespace {

const ToolRow kPerformerTools[] = {
    ToolRow { crv::code::SHOW_MANAGER_TOOL, "Show Manager", MakeTool<ToolShowManager> }
        .InMenu("&File", crv::code::CMD_PRINT_TO_PDF, 1, "Show Manager", "\tCtrl-1", "")
        .SeparatorBefore()
        .OnToolBar("ShowManager", "Show Manager", 10),
    ToolRow { crv::code::NEW_PERFORMER_TOOL, "New Performers", MakeTool<ToolNewPerformer> }
        .InMenu("&Performer", 0, 2, "Add Performer", "\tCtrl-2", "Open Add Performer Tool")
        .OnToolBar("AddPerf", "Add Performer Tool", 20, true)
        .Opens(ToolOpening::RedrawView),
    ToolRow { crv::code::PERFORMER_LABEL_TOOL, "Performer Label", MakeTool<ToolPerformerLabel> }
        .InMenu("&Performer", crv::code::CMD_DELETE_PERFORMER, 2, "Labels", "\tCtrl-3", "Open Performer Labels Tool")
        .OnToolBar("Labels", "Edit Performer Labels", 30)
        .Opens(ToolOpening::RedrawView),
    ToolRow { crv::code::PERFORMER_EDITOR_TOOL, "Performer Editor", MakeTool<ToolPerformerEditor> }.InMenu(
        "&Performer", 0, 1, "Performer Editor", "\tCtrl-Shift-7", "Edit Performer Properties"),
    ToolRow { crv::code::PERFORMANCE_DETAIL_TOOL, "Performance Detail", MakeTool<ToolPerformanceDetail> }
        .InMenu("&Performer", crv::code::CMD_DELETE_PERFORMER, 1, "Performance Detail (Events)", "\tCtrl-Shift-1",
            "Open Performance Detail (Events) Editor")
        .SeparatorBefore()
        .OnToolBar("Facing", "Performance Detail (Events)", 180, true)
        .Opens(ToolOpening::RedrawView),
};

} // namespace

namespace crv {

void RegisterPerformerTools()
{
    ToolSingleton::RegisterTools(kPerformerTools);
}

} // namespace crv
