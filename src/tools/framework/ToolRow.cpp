#include "tools/framework/ToolRow.h"

ToolRow ToolRow::InMenu(
    const char* menu, int after, int rank, const char* text, const char* appended, const char* help) const
{
    ToolRow row = *this;
    row.item = { menu, after, rank, item.separatorBefore, text, appended, help };
    return row;
}

ToolRow ToolRow::SeparatorBefore() const
{
    ToolRow row = *this;
    row.item.separatorBefore = true;
    return row;
}

ToolRow ToolRow::OnToolBar(const char* image, const char* tip, int rank, bool dividerBefore) const
{
    ToolRow row = *this;
    row.button = { image, tip, rank, dividerBefore };
    return row;
}

ToolRow ToolRow::AsCommand(int commandId) const
{
    ToolRow row = *this;
    row.command = commandId;
    return row;
}

ToolRow ToolRow::Opens(ToolOpening how) const
{
    ToolRow row = *this;
    row.opening = how;
    return row;
}

ToolRow ToolRow::OfferedWhen(ToolOffered when) const
{
    ToolRow row = *this;
    row.offered = when;
    return row;
}

ToolRow ToolRow::OnlyWithBuildFlag(const char* flag) const
{
    ToolRow row = *this;
    row.buildFlag = flag;
    return row;
}
