// The tools' menu items, built from the rows the tool folders registered: each goes into the menu its row names,
// after the command it names, with the opener and the rule its row asks for.

#include "frame/DrillFrame.h"
#include "frame/FrameCommand.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"
#include "tools/framework/ToolRow.h"

#include <algorithm>
#include <cstring>

namespace crv {

namespace {

ports::ToolsPort& Tools()
{
    return ports::Tools();
}

// Asked of the next paint: the tool switch has frozen the window and asked for one already, and a paint drawn
// here would come before the one that shows the panes laid out, so the user would wait for two.
void RedrawViewAtNextPaint(DrillFrame& frame)
{
    if (PanelMain* panel = frame.GetPanelMain())
        panel->RefreshViewLater();
}

void OpenThenRedrawView(DrillFrame& frame, int toolId)
{
    Tools().SetTool(toolId);
    RedrawViewAtNextPaint(frame);
}

// A form tool starts a new form, also when it was open already; the forms of the subset are deselected first.
void OpenNewForm(DrillFrame& frame, int toolId)
{
    DrillSetListSingleton::GetInstance().DeSelectAllForms(std::string());
    Tools().SetTool(toolId);
    Tools().StartNewForm(toolId);
    RedrawViewAtNextPaint(frame);
}

// A tool that starts from the performer selection gets it right after it opened.
void OpenWithSelection(DrillFrame& frame, int toolId)
{
    if (PerformerListSingleton::GetInstance().GetSelectionCount() == 0)
        return;
    if (Tools().SetTool(toolId))
        Tools().HandSelectionToTool(toolId);
    RedrawViewAtNextPaint(frame);
}

// The path tools also need an earlier position for the path to start from.
void OpenWithSelectedPaths(DrillFrame& frame, int toolId)
{
    int subset = 0;
    if (DrillSetListSingleton::GetInstance().GetCurrentSet(&subset) == 1 && subset == 0)
        return;
    OpenWithSelection(frame, toolId);
}

FrameCommand::Opener OpenerOf(ToolOpening how)
{
    switch (how) {
    case ToolOpening::RedrawView:
        return OpenThenRedrawView;
    case ToolOpening::NewForm:
        return OpenNewForm;
    case ToolOpening::WithSelection:
        return OpenWithSelection;
    case ToolOpening::WithSelectedPaths:
        return OpenWithSelectedPaths;
    case ToolOpening::RedrawAll:
        break;
    }
    // The frame's own default: open, then redraw every view.
    return nullptr;
}

FrameCommand::Rule RuleOf(ToolOffered when)
{
    switch (when) {
    case ToolOffered::WithSelection:
        return [](const MenuState& s) -> Answer { return s.selected != 0; };
    case ToolOffered::WithSeveralSelected:
        return [](const MenuState& s) -> Answer { return s.selected > 1; };
    case ToolOffered::WithPathStart:
        return [](const MenuState& s) -> Answer { return s.selected != 0 && (s.set > 1 || s.subset > 0); };
    case ToolOffered::BeforeLastSet:
        return [](const MenuState& s) -> Answer { return s.set < s.sets; };
    case ToolOffered::Always:
        break;
    }
    return nullptr;
}

FrameCommand ToolCommand(const ToolRow& row)
{
    return Item(row.CommandId(), row.item.text, row.item.appended, row.item.help)
        .Opens(row.id, OpenerOf(row.opening))
        .EnabledWhen(RuleOf(row.offered))
        .OnlyWithBuildFlag(row.buildFlag);
}

// The rows of one menu with its tools' items put in: the items after each command in the order of their rank.
std::vector<FrameCommand> WithTools(std::vector<FrameCommand> rows, std::vector<const ToolRow*> tools)
{
    std::stable_sort(
        tools.begin(), tools.end(), [](const ToolRow* a, const ToolRow* b) { return a->item.rank < b->item.rank; });
    std::vector<FrameCommand> result;
    const auto putAfter = [&](int anchor) {
        for (auto it = tools.begin(); it != tools.end();) {
            if ((*it)->item.after != anchor) {
                ++it;
                continue;
            }
            if ((*it)->item.separatorBefore)
                result.push_back(Separator());
            result.push_back(ToolCommand(**it));
            it = tools.erase(it);
        }
    };
    putAfter(0);
    for (FrameCommand& row : rows) {
        const bool anchor = row.kind != FrameCommand::Kind::Separator && row.kind != FrameCommand::Kind::Submenu;
        const int id = row.id;
        result.push_back(std::move(row));
        if (anchor && id != 0)
            putAfter(id);
    }
    // A row naming a command the menu does not hold still gets its item, at the end.
    for (const ToolRow* tool : tools) {
        if (tool->item.separatorBefore)
            result.push_back(Separator());
        result.push_back(ToolCommand(*tool));
    }
    return result;
}

} // namespace

std::vector<CommandMenu> WithToolItems(std::vector<CommandMenu> menus)
{
    return WithToolItems(std::move(menus), RegisteredToolRows());
}

std::vector<CommandMenu> WithToolItems(std::vector<CommandMenu> menus, const std::vector<ToolRow>& rows)
{
    for (CommandMenu& menu : menus) {
        if (!menu.title)
            continue;
        std::vector<const ToolRow*> tools;
        for (const ToolRow& row : rows)
            if (row.item.menu && std::strcmp(row.item.menu, menu.title) == 0)
                tools.push_back(&row);
        if (!tools.empty())
            menu.rows = WithTools(std::move(menu.rows), std::move(tools));
    }
    return menus;
}

} // namespace crv
