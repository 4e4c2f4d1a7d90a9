#include "frame/FrameCommand.h"

#include "foundation/Codes.h"

namespace crv {

FrameCommand FrameCommand::Does(Handler h) &&
{
    handler = h;
    return std::move(*this);
}

FrameCommand FrameCommand::Opens(int toolId, Opener how) &&
{
    tool = toolId;
    open = how;
    return std::move(*this);
}

FrameCommand FrameCommand::EnabledWhen(Rule rule) &&
{
    enable = rule;
    return std::move(*this);
}

FrameCommand FrameCommand::CheckedWhen(Rule rule) &&
{
    check = rule;
    return std::move(*this);
}

FrameCommand FrameCommand::Keys(std::vector<CommandKey> entries) &&
{
    keys = std::move(entries);
    return std::move(*this);
}

FrameCommand FrameCommand::Later() &&
{
    later = true;
    return std::move(*this);
}

FrameCommand FrameCommand::CheckedAtStart() &&
{
    checkedAtStart = true;
    return std::move(*this);
}

FrameCommand FrameCommand::FromToggle() &&
{
    fromToggle = true;
    return std::move(*this);
}

FrameCommand FrameCommand::OnlyWithBuildFlag(const char* flag) &&
{
    buildFlag = flag;
    return std::move(*this);
}

namespace {
FrameCommand MenuItem(FrameCommand::Kind kind, int id, const char* text, const char* appended, const char* help)
{
    FrameCommand row;
    row.kind = kind;
    row.id = id;
    row.text = text;
    row.appended = appended;
    row.help = help;
    return row;
}

const FrameCommand* FindIn(const std::vector<FrameCommand>& rows, int id)
{
    for (const FrameCommand& row : rows) {
        if (row.kind == FrameCommand::Kind::Recent
                ? id >= code::CMD_RECENT_FIRST && id <= code::CMD_RECENT_LAST
                : row.id == id && row.kind != FrameCommand::Kind::Separator && row.kind != FrameCommand::Kind::Submenu)
            return &row;
        if (const FrameCommand* inner = FindIn(row.items, id))
            return inner;
    }
    return nullptr;
}
} // namespace

FrameCommand Item(int id, const char* text, const char* appended, const char* help)
{
    return MenuItem(FrameCommand::Kind::Normal, id, text, appended, help);
}

FrameCommand CheckItem(int id, const char* text, const char* appended, const char* help)
{
    return MenuItem(FrameCommand::Kind::Check, id, text, appended, help);
}

FrameCommand RadioItem(int id, const char* text, const char* appended, const char* help)
{
    return MenuItem(FrameCommand::Kind::Radio, id, text, appended, help);
}

FrameCommand Separator()
{
    return MenuItem(FrameCommand::Kind::Separator, 0, "", "", "");
}

FrameCommand Submenu(const char* title, std::vector<FrameCommand> items)
{
    FrameCommand row = MenuItem(FrameCommand::Kind::Submenu, 0, title, "", "");
    row.items = std::move(items);
    return row;
}

FrameCommand RecentDrills(const char* title)
{
    return MenuItem(FrameCommand::Kind::Recent, code::CMD_RECENT_FIRST, title, "", "");
}

FrameCommand Hidden(int id)
{
    return MenuItem(FrameCommand::Kind::Hidden, id, "", "", "");
}

const FrameCommand* FindFrameCommand(int id)
{
    for (const CommandMenu& menu : FrameCommandTable())
        if (const FrameCommand* row = FindIn(menu.rows, id))
            return row;
    return nullptr;
}

} // namespace crv
