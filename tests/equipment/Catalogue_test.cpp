// The equipment catalogue reader and its lookups.

#include "equipment/EquipmentCatalogue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Item {
    int id;
    std::string name;
    float width, height;
};

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { EquipmentCatalogue::DestroyInstance(); }
    void TearDown() override { EquipmentCatalogue::DestroyInstance(); }
    static std::vector<Item> Items()
    {
        std::vector<Item> items;
        for (const auto& e : EquipmentCatalogue::GetInstance().GetEquipmentList())
            items.push_back({ e->id, std::string(e->_name.ToUTF8()), e->width, e->height });
        return items;
    }
};

const std::string kSnare = "DrillEnum = 1801\nname = Snare\nscale = 0.5\nwidth = 2\nheight = 4\n";

} // namespace

TEST_F(CatalogueTest, FileCases)
{
    const struct {
        const char* what;
        std::string text;
        bool complete;
        std::vector<Item> items;
    } cases[] = {
        { "scale applies to later sizes", kSnare, true, { { 1801, "Snare", 1, 2 } } },
        { "scale after width", "DrillEnum = 1\nname = A\nwidth = 2\nscale = 0.5\nheight = 4\n", true,
            { { 1, "A", 2, 2 } } },
        { "width with a trailing blank counts as 1", "DrillEnum = 1\nname = A\nwidth = 2 \nheight = 3\n", true,
            { { 1, "A", 1, 3 } } },
        { "trailing blanks stay in a name", "DrillEnum = 1\nname = Snare  \nheight = 1\n", true,
            { { 1, "Snare  ", 1, 1 } } },
        { "no blanks around =", "DrillEnum=7\nname=B\nheight=1\n", true, { { 7, "B", 1, 1 } } },
        { "last line without line feed still counts", "DrillEnum = 1\nname = A\nheight = 1", true,
            { { 1, "A", 1, 1 } } },
        { "CR LF lines", "DrillEnum = 1\r\nname = A\r\nheight = 2\r\n", true, { { 1, "A", 1, 2 } } },
        { "comments and blank lines", "# c\n\n   \t\nDrillEnum = 1\n  # x\nname = A\nheight = 1\n", true,
            { { 1, "A", 1, 1 } } },
        { "missing = stops", kSnare + "DrillEnum 1802\nname = T\nheight = 1\n", false, { { 1801, "Snare", 1, 2 } } },
        { "unknown key stops", kSnare + "colour = red\n" + kSnare, false, { { 1801, "Snare", 1, 2 } } },
        { "no height, no item", "DrillEnum = 1\nname = A\nDrillEnum = 2\nname = B\nheight = 1\n", true,
            { { 2, "B", 1, 1 } } },
        { "lines before DrillEnum are ignored", "name = X\nheight = 3\n" + kSnare, true, { { 1801, "Snare", 1, 2 } } },
        { "a second height lists the item once", "DrillEnum = 1\nname = A\nheight = 1\nheight = 5\n", true,
            { { 1, "A", 1, 5 } } },
        { "a name after height renames the listed item", "DrillEnum = 1\nname = A\nheight = 1\nname = Z\n", true,
            { { 1, "Z", 1, 1 } } },
        { "DrillEnum that is not a number", "DrillEnum = abc\nname = A\nheight = 1\n", true, { { 0, "A", 1, 1 } } },
        { "key with = and no value", "DrillEnum = 3\nname =\nheight = 1\n", true, { { 3, "", 1, 1 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EquipmentCatalogue::DestroyInstance();
        EXPECT_EQ(EquipmentCatalogue::GetInstance().ParseCatalogue(c.text, "Equipment.cfg"), c.complete);
        const auto items = Items();
        ASSERT_EQ(items.size(), c.items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].id, c.items[i].id);
            EXPECT_EQ(items[i].name, c.items[i].name);
            EXPECT_FLOAT_EQ(items[i].width, c.items[i].width);
            EXPECT_FLOAT_EQ(items[i].height, c.items[i].height);
        }
    }
}

TEST_F(CatalogueTest, SyntaxMessageCountsEveryLine)
{
    testing::internal::CaptureStderr();
    EquipmentCatalogue::GetInstance().ParseCatalogue("# one\n\nDrillEnum = 1\nbad line\n", "cfg");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cfg(4): Invalid syntax."), std::string::npos);
}

TEST_F(CatalogueTest, Lookups)
{
    auto& cat = EquipmentCatalogue::GetInstance();
    cat.ParseCatalogue("DrillEnum = 1801\nname = snare\nheight = 1\nDrillEnum = 2000\nname = mid\nheight = 1\n"
                       "DrillEnum = 2001\nname = Flag\nheight = 1\nDrillEnum = 2002\nname = snare\nheight = 1\n",
        "cfg");
    ASSERT_EQ(cat.GetEquipmentTexturesForModel("James").size(), 1u);
    EXPECT_EQ(cat.GetEquipmentTexturesForModel("James")[0]->id, 1801);
    ASSERT_EQ(cat.GetEquipmentTexturesForModel("Sally").size(), 2u);
    EXPECT_EQ(cat.GetEquipmentTexturesForModel("Sally")[0]->id, 2001);
    EXPECT_TRUE(cat.GetEquipmentTexturesForModel("Bob").empty());
    EXPECT_EQ(cat.GetEquipmentName(9999), "None");
    EXPECT_EQ(cat.GetEquipmentId("None"), 0);
    EXPECT_EQ(cat.GetEquipmentId("snare"), 1801); // the first of two of that name
    EXPECT_EQ(cat.GetEquipmentTextureByName("Snare"), nullptr);
    EXPECT_EQ(cat.GetEquipmentTextureById(2001)->_name, "Flag");
}

TEST_F(CatalogueTest, ShippedCatalogueReadsOnce)
{
    // Tests run in the build folder, where the build generates the assets.
    auto& cat = EquipmentCatalogue::GetInstance();
    cat.CreateEquipmentTextures();
    const size_t n = cat.GetEquipmentList().size();
    cat.CreateEquipmentTextures();
    EXPECT_EQ(cat.GetEquipmentList().size(), n);
    ASSERT_GT(n, 0u) << "the build generates data/Equipment.cfg";
    for (int id : { 1801, 1802, 1810, 1817, 1820 })
        EXPECT_NE(cat.GetEquipmentTextureById(id), nullptr) << id;
    EXPECT_NE(cat.GetEquipmentTextureByName("Flag"), nullptr);
}

// Rosters name instruments as people write them: any case, spaces, singular or plural.
TEST_F(CatalogueTest, WrittenNamesFindTheirItem)
{
    auto& cat = EquipmentCatalogue::GetInstance();
    cat.ParseCatalogue("DrillEnum = 1901\nname = trumpet\nheight = 1\nDrillEnum = 1961\nname = altosax\nheight = 1\n"
                       "DrillEnum = 1904\nname = frenchhorn\nheight = 1\nDrillEnum = 1821\nname = bells\nheight = 1\n"
                       "DrillEnum = 1810\nname = bass14\nheight = 1\nDrillEnum = 2005\nname = Flag\nheight = 1\n",
        "cfg");
    const struct {
        const char* written;
        const char* item; // empty: none
    } cases[] = {
        { "trumpet", "trumpet" },
        { "Trumpet", "trumpet" },
        { "TRUMPETS", "trumpet" },
        { "Alto Sax", "altosax" },
        { "alto saxes", "altosax" },
        { "French Horns", "frenchhorn" },
        { "French-Horn", "frenchhorn" },
        { "Bell", "bells" },
        { "Bells", "bells" },
        { "Bass 14", "bass14" },
        { "flags", "Flag" },
        { "Kazoo", "" },
        { "Bass", "" },
        { "", "" },
        { "s", "" },
    };
    for (const auto& c : cases) {
        const EquipmentTexture* item = cat.FindWrittenName(c.written);
        EXPECT_EQ(item ? std::string(item->_name.ToUTF8()) : std::string(), c.item) << c.written;
    }
    EXPECT_EQ(cat.GetEquipmentId("Trumpets"), 1901);
    EXPECT_EQ(cat.GetEquipmentId("Kazoo"), 0);
}
