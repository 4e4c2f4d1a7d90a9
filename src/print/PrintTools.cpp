#include "print/PrintTools.h"

#include "foundation/Codes.h"
#include "print/DrillPanel.h"
#include "print/ToolPrintArrow.h"
#include "print/ToolPrintDotSheet.h"
#include "print/ToolPrintMode.h"
#include "print/ToolPrintTxtCtrl.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"

namespace {

const ToolRow kPrintTools[] = {
    { crv::code::PRINT_MODE_TOOL, "Print Mode",
        [](bool asDefault) -> std::unique_ptr<Tool> { return std::make_unique<ToolPrintMode>(asDefault); } },
    { crv::code::PRINT_TEXT_TOOL, "Text Boxes",
        [](bool) -> std::unique_ptr<Tool> { return std::make_unique<ToolPrintTxtCtrl>(DrillPanel::GetInstance()); } },
    { crv::code::PRINT_ARROW_TOOL, "Arrows",
        [](bool) -> std::unique_ptr<Tool> { return std::make_unique<ToolPrintArrow>(DrillPanel::GetInstance()); } },
    { crv::code::PRINT_DOT_SHEET_TOOL, "Dot Sheets",
        [](bool) -> std::unique_ptr<Tool> { return std::make_unique<ToolPrintDotSheet>(DrillPanel::GetInstance()); } },
};

} // namespace

namespace crv {

void RegisterPrintTools()
{
    ToolSingleton::RegisterTools(kPrintTools);
}

} // namespace crv
