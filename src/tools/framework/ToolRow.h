#pragma once
// One tool, declared once: its id, its pane caption, how to build it, and where the main frame offers it (its menu
// item, its tool-bar button, how it opens and when it can). Every folder of tools keeps its rows in a table of its
// own and hands the table to ToolSingleton::RegisterTools at start-up; the tool framework never names a concrete
// tool, and the frame builds the tools' menu items and buttons from the registered rows.

#include <memory>
#include <vector>

class Tool;

// What the frame does when the tool's item or button is chosen.
enum class ToolOpening {
    // Opens the tool and redraws every view.
    RedrawAll,
    // Opens the tool and redraws the visible view.
    RedrawView,
    // A form tool: the subset's forms are deselected and the tool starts a new form, also when it was open.
    NewForm,
    // Opens only with performers selected, then hands the tool the selection.
    WithSelection,
    // As WithSelection, and only where an earlier position gives a path to start from.
    WithSelectedPaths,
};

// When the frame offers the tool (its item and button are enabled), besides the tool being in the program.
enum class ToolOffered {
    Always,
    WithSelection,
    WithSeveralSelected,
    // Performers selected and an earlier position than the current one.
    WithPathStart,
    // A set follows the current one.
    BeforeLastSet,
};

// The tool's item in a menu of the main frame's menu bar.
struct ToolMenuItem {
    // The menu's title as the frame's command table names it; null: the tool has no menu item.
    const char* menu = nullptr;
    // The command the tool's item comes after (0: the top of the menu); tools after the same command are in the
    // order of their rank.
    int after = 0;
    int rank = 0;
    bool separatorBefore = false;
    // The catalog key (a tab and accelerator included where the key holds them), the accelerator put after the
    // translation in place of the key's own, and the status-bar help.
    const char* text = "";
    const char* appended = "";
    const char* help = "";
};

// The tool's button on the main tool bar, after the file and undo buttons, in the order of rank.
struct ToolButton {
    // bitmaps/Tools/<image>_off.gif and its click, onover and disabled pictures; null: no button.
    const char* image = nullptr;
    const char* tip = "";
    int rank = 0;
    bool dividerBefore = false;
};

struct ToolRow {
    int id;
    // The pane's title; translated when the pane opens.
    const char* caption;
    // Builds the tool; the flag is true when it was chosen as the default tool of the print layout.
    std::unique_ptr<Tool> (*factory)(bool asDefault);
    ToolMenuItem item = {};
    ToolButton button = {};
    // The id of the item and the button when it is not the tool's own.
    int command = 0;
    ToolOpening opening = ToolOpening::RedrawAll;
    ToolOffered offered = ToolOffered::Always;
    // The item and the button are shown only when this build flag is on.
    const char* buildFlag = nullptr;

    int CommandId() const { return command ? command : id; }

    ToolRow InMenu(
        const char* menu, int after, int rank, const char* text, const char* appended, const char* help) const;
    ToolRow SeparatorBefore() const;
    ToolRow OnToolBar(const char* image, const char* tip, int rank, bool dividerBefore = false) const;
    ToolRow AsCommand(int commandId) const;
    ToolRow Opens(ToolOpening how) const;
    ToolRow OfferedWhen(ToolOffered when) const;
    ToolRow OnlyWithBuildFlag(const char* flag) const;
};

// The factory of a tool built without arguments.
template <class T> std::unique_ptr<Tool> MakeTool(bool)
{
    return std::make_unique<T>();
}

// The rows registered so far, each id once (the latest row of an id in the place of its first), in the order they
// were registered.
const std::vector<ToolRow>& RegisteredToolRows();
