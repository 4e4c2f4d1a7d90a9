// Where the tools' rows put their menu items among the frame's own commands.

#include "frame/FrameCommand.h"
#include "tools/framework/ToolRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using crv::CommandMenu;
using crv::FrameCommand;

// The menu's rows as "id" for items and "-" for separators.
std::string Shape(const CommandMenu& menu)
{
    std::string shape;
    for (const FrameCommand& row : menu.rows)
        shape += (row.kind == FrameCommand::Kind::Separator ? std::string("-") : std::to_string(row.id)) + " ";
    return shape;
}

TEST(ToolCommands, ItemsGoAfterTheirCommandInRankOrderWhereverTheRowsCameFrom)
{
    const std::vector<ToolRow> rows = {
        ToolRow { 902, "B", nullptr }.InMenu("&M", 20, 2, "B", "", ""),
        ToolRow { 901, "A", nullptr }.InMenu("&M", 20, 1, "A", "", "").SeparatorBefore(),
        ToolRow { 903, "Top", nullptr }.InMenu("&M", 0, 1, "Top", "", ""),
        ToolRow { 904, "Lost", nullptr }.InMenu("&M", 77, 1, "Lost", "", ""),
        ToolRow { 905, "Elsewhere", nullptr }.InMenu("&Nowhere", 0, 1, "Elsewhere", "", ""),
        ToolRow { 906, "No item", nullptr },
    };
    const std::vector<CommandMenu> menus
        = crv::WithToolItems({ { "&M",
                                 { crv::Item(10, "Ten", "", ""), crv::Item(20, "Twenty", "", ""), crv::Separator(),
                                     crv::Item(30, "Thirty", "", "") } } },
            rows);
    ASSERT_EQ(menus.size(), 1u);
    // A row naming a command the menu lacks still gets its item, at the end; one naming no menu of the bar, none.
    EXPECT_EQ(Shape(menus[0]), "903 10 20 - 901 902 - 30 904 ");
}

TEST(ToolCommands, AnItemCarriesItsRowsCommandToolOpenerRuleAndFlag)
{
    const std::vector<ToolRow> rows = {
        ToolRow { 822, "Revert", nullptr }
            .InMenu("&M", 0, 1, "Revert", "\tCtrl-R", "Open Revert Tool")
            .AsCommand(1009)
            .Opens(ToolOpening::WithSelection)
            .OfferedWhen(ToolOffered::WithSelection)
            .OnlyWithBuildFlag("SOME_FLAG"),
        ToolRow { 806, "Camera", nullptr }.InMenu("&M", 0, 2, "Camera", "", ""),
    };
    const std::vector<CommandMenu> menus = crv::WithToolItems({ { "&M", {} } }, rows);
    ASSERT_EQ(menus[0].rows.size(), 2u);
    const FrameCommand& revert = menus[0].rows[0];
    EXPECT_EQ(revert.id, 1009);
    EXPECT_EQ(revert.tool, 822);
    EXPECT_STREQ(revert.text, "Revert");
    EXPECT_STREQ(revert.appended, "\tCtrl-R");
    EXPECT_STREQ(revert.help, "Open Revert Tool");
    EXPECT_NE(revert.open, nullptr);
    EXPECT_NE(revert.enable, nullptr);
    EXPECT_STREQ(revert.buildFlag, "SOME_FLAG");
    // Offered always and opened the frame's default way: no rule and no opener of its own.
    const FrameCommand& camera = menus[0].rows[1];
    EXPECT_EQ(camera.id, 806);
    EXPECT_EQ(camera.tool, 806);
    EXPECT_EQ(camera.open, nullptr);
    EXPECT_EQ(camera.enable, nullptr);
    EXPECT_EQ(camera.buildFlag, nullptr);
}

} // namespace
