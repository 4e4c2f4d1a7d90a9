// The performer editor's rules: stepping wraps at both ends, chairs are kept as their untranslated items, changes
// bound to a model reach only that model's performers, tags keep every character, and the tinted marker.

#include "field/FieldTestSupport.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "tools/performers/PerformerEditorRules.h"

#include <gtest/gtest.h>

#include <wx/image.h>

namespace {

TEST(PerformerEditorStepping, ArrowsWrapAtBothEnds)
{
    struct Case {
        int index, count;
        bool forward;
        int expected;
    };
    const Case cases[] = {
        { 1, 3, true, 2 },
        { 2, 3, true, 0 },
        { 0, 3, false, 2 },
        { 2, 3, false, 1 },
        { 5, 3, true, 0 }, // out of range after the selection shrank: the first member
        { -1, 3, false, 0 },
        { 0, 0, true, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(crv::misc::StepDisplayIndex(c.index, c.count, c.forward), c.expected)
            << c.index << " of " << c.count << (c.forward ? " ->" : " <-");
}

TEST(PerformerEditorChairs, StoredAsTheUntranslatedItem)
{
    ASSERT_EQ(crv::misc::ChairItems().size(), 5u);
    EXPECT_EQ(crv::misc::ChairItems()[0], "Soloist");
    EXPECT_EQ(crv::misc::ChairItemIndex("3rd"), 3);
    EXPECT_EQ(crv::misc::ChairItemIndex("Principal"), -1);
    EXPECT_EQ(crv::misc::ChairItemIndex(""), -1);
    EXPECT_EQ(crv::misc::AbilityItems()[5], "5 - Strong");
}

TEST(PerformerEditorModels, ModelBoundChangesReachOnlyTheShownPerformersModel)
{
    PerformerGroup group;
    std::vector<std::shared_ptr<Performer>> all;
    for (const char* model : { "James", "Sally", "James", "Sally" }) {
        all.push_back(std::make_shared<Performer>(std::to_string(all.size() + 1)));
        all.back()->SetModelName(model);
        group.Insert(all.back());
    }
    const auto musicians = crv::misc::SameModelMembers(group, *all[2]);
    ASSERT_EQ(musicians.size(), 2u);
    EXPECT_EQ(musicians[0], all[0]);
    EXPECT_EQ(musicians[1], all[2]);
    EXPECT_EQ(crv::misc::SameModelMembers(group, *all[1]).size(), 2u);
}

TEST(PerformerEditorTags, KeepEveryCharacter)
{
    for (const char* text : { "小号", "Zoë", "T12", "" }) {
        const wxString shown = wxString::FromUTF8(text);
        EXPECT_EQ(crv::misc::TagFromText(shown), text);
        EXPECT_EQ(crv::misc::TagToText(crv::misc::TagFromText(shown)), shown);
    }
}

class MarkerBitmapTest : public fieldtest::CanvasTest { };

TEST_F(MarkerBitmapTest, TheMarkerIsTintedByTheColourAndOnlyMarkerNamesAreRead)
{
    const wxImage white = gui->CreatePerformerMarkerBitmap("A.png", VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(white.IsOk()) << "the build generates the marker images";
    const wxImage red = gui->CreatePerformerMarkerBitmap("A.png", VECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(red.IsOk());
    ASSERT_EQ(red.GetSize(), white.GetSize());
    bool anyRed = false;
    for (int y = 0; y < red.GetHeight(); ++y)
        for (int x = 0; x < red.GetWidth(); ++x) {
            EXPECT_EQ(red.GetGreen(x, y), 0);
            EXPECT_EQ(red.GetRed(x, y), white.GetRed(x, y));
            anyRed = anyRed || red.GetRed(x, y) > 0;
        }
    EXPECT_TRUE(anyRed);
    EXPECT_FALSE(gui->CreatePerformerMarkerBitmap("none.png", VECTOR4()).IsOk());
    EXPECT_FALSE(gui->CreatePerformerMarkerBitmap("../Markers/A.png", VECTOR4()).IsOk());
}

} // namespace
