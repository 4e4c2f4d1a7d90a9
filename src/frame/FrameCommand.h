#pragma once
// The main frame's commands as data: one row per command (id, label, accelerator, help, handler, enable and check
// rules, the tool it opens), grouped by the menu that shows it. The frame builds its menu bar, its accelerator
// table and every command and update-UI binding from these rows, so a command is added in one place. A tool's
// item is not written here: it is made from the row the tool's folder registers.

#include <optional>
#include <vector>

class DrillFrame;
struct ToolRow;
class wxCommandEvent;

namespace crv {

// What an enable or check rule reads, gathered once for each update request.
struct MenuState {
    DrillFrame& frame;
    // The command id that asks (the rows of a radio group share one rule).
    int id;
    // The drill's position: set from 1, subset from 0, the count within the subset, and the number of sets.
    int set;
    int subset;
    int countInSubset;
    int sets;
    // The number of selected performers and the tool mode.
    int selected;
    int toolMode;

    static MenuState Of(DrillFrame& frame, int id);
};

// A rule's answer: on or off, or no answer (the item keeps the state it has).
using Answer = std::optional<bool>;

// An entry of the accelerator table: modifier flags (wxACCEL_*) and key code.
struct CommandKey {
    int flags;
    int code;
};

struct FrameCommand {
    enum class Kind {
        Normal,
        Check,
        Radio,
        Separator,
        Submenu,
        // The recent-drill submenu: its items are the ids CMD_RECENT_FIRST to CMD_RECENT_LAST.
        Recent,
        // No menu item: reached by keys, tool-bar buttons or queued requests.
        Hidden
    };
    using Handler = void (*)(DrillFrame& frame, wxCommandEvent& event);
    using Opener = void (*)(DrillFrame& frame, int toolId);
    using Rule = Answer (*)(const MenuState& state);

    int id = 0;
    Kind kind = Kind::Normal;
    // The catalog key, tab and accelerator included where the key holds them; a submenu's title.
    const char* text = "";
    // The accelerator text put after the translation; it takes the place of one that the key holds.
    const char* appended = "";
    const char* help = "";
    // Entries of the accelerator table for keys that no menu label carries.
    std::vector<CommandKey> keys;
    Handler handler = nullptr;
    Rule enable = nullptr;
    Rule check = nullptr;
    // The tool it opens and how; the item is off while that tool is not in the program.
    int tool = 0;
    Opener open = nullptr;
    // Its part of the program is not in this build yet: shown, never enabled.
    bool later = false;
    // Checked when the menu is built (a radio group's first item is checked without it).
    bool checkedAtStart = false;
    // Also bound to the toggle-button event of its id (the toggle tool bar and its keyboard switch send those).
    bool fromToggle = false;
    // The menu item is shown only when this build flag is on; the command is bound either way.
    const char* buildFlag = nullptr;
    // The items of a submenu.
    std::vector<FrameCommand> items;

    // Whether the frame answers update requests for it.
    bool HasUpdateRule() const { return enable || check || tool || later || kind == Kind::Recent; }
    // The enable answer: off while its part or its tool is missing, else its rule, else on when it opens a tool.
    Answer EnableAnswer(const MenuState& state) const;

    FrameCommand Does(Handler h) &&;
    // Without an opener the frame opens the tool and redraws every view.
    FrameCommand Opens(int toolId, Opener how = nullptr) &&;
    FrameCommand EnabledWhen(Rule rule) &&;
    FrameCommand CheckedWhen(Rule rule) &&;
    FrameCommand Keys(std::vector<CommandKey> entries) &&;
    FrameCommand Later() &&;
    FrameCommand CheckedAtStart() &&;
    FrameCommand FromToggle() &&;
    FrameCommand OnlyWithBuildFlag(const char* flag) &&;
};

// Row makers: a menu item of each kind, a separator, a submenu, the recent-drill submenu, and a command without
// a menu item.
FrameCommand Item(int id, const char* text, const char* appended, const char* help);
FrameCommand CheckItem(int id, const char* text, const char* appended, const char* help);
FrameCommand RadioItem(int id, const char* text, const char* appended, const char* help);
FrameCommand Separator();
FrameCommand Submenu(const char* title, std::vector<FrameCommand> items);
FrameCommand RecentDrills(const char* title);
FrameCommand Hidden(int id);

// One menu of the bar with its rows, in the order shown; a part without a title holds commands without items.
struct CommandMenu {
    const char* title;
    std::vector<FrameCommand> rows;
};

// The whole table, menus in the order of the menu bar.
const std::vector<CommandMenu>& FrameCommandTable();
// The menus with the registered tools' items put in where their rows place them (ToolCommands.cpp).
std::vector<CommandMenu> WithToolItems(std::vector<CommandMenu> menus);
std::vector<CommandMenu> WithToolItems(std::vector<CommandMenu> menus, const std::vector<ToolRow>& rows);
// The row of a command id (searching submenus too); null for an id without one.
const FrameCommand* FindFrameCommand(int id);

// The parts of the table kept beside their handlers (DrillFrameViewCommands.cpp).
CommandMenu ViewMenuCommands();
CommandMenu HelpMenuCommands();
CommandMenu KeyCommands();
CommandMenu DisplayToggleCommands();

} // namespace crv
