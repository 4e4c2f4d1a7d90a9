// Making new performers from the equipment catalogue: model by code, tags, the catalogue tree, and the bull-pen row
// that one press of "Add" makes, undone in one step.

#include "equipment/EquipmentTexture.h"
#include "forms/FormLine.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "tools/performers/NewPerformerRules.h"
#include "tools/performers/PerformerToolsFixture.h"
#include "tools/performers/UAAddPerformers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using performertest::PerformerToolsTest;

// Catalogue items owned by the test.
struct Items {
    std::vector<std::unique_ptr<EquipmentTexture>> owned;
    std::vector<EquipmentTexture*> list;
    EquipmentTexture* Add(int id, const char* name, const char* root1, const char* root2)
    {
        owned.push_back(std::make_unique<EquipmentTexture>());
        EquipmentTexture* item = owned.back().get();
        item->id = id;
        item->_name = name;
        item->root1[0] = root1;
        item->root1[1] = root2;
        list.push_back(item);
        return item;
    }
};

TEST(NewPerformerModel, CodesFromTwoThousandAreGuards)
{
    EXPECT_EQ(crv::misc::ModelForEquipment(1999), "James");
    EXPECT_EQ(crv::misc::ModelForEquipment(2000), "Sally");
    EXPECT_EQ(crv::misc::ModelForEquipment(2001), "Sally");
    // The editor's list uses the same rule, so 2000 is listed for guards and no code is left out.
    Items items;
    items.Add(1999, "tuba", "Brass", "Low Brass");
    items.Add(2000, "Rifle", "Guard", "Weapons");
    items.Add(2001, "Flag", "Guard", "Flags");
    ASSERT_EQ(crv::misc::EquipmentForModel(items.list, "Sally").size(), 2u);
    EXPECT_EQ(crv::misc::EquipmentForModel(items.list, "Sally")[0]->id, 2000);
    EXPECT_EQ(crv::misc::EquipmentForModel(items.list, "James").size(), 1u);
    EXPECT_TRUE(crv::misc::EquipmentForModel(items.list, "Bob").empty());
}

TEST(NewPerformerTree, GroupsByCategoryThenSubcategoryAndDropsRepeatedNames)
{
    Items items;
    items.Add(1801, "snare", "Percussion", "Battery");
    items.Add(1802, "tenor", "Percussion", "Battery");
    items.Add(1810, "bass14", "Percussion", "Bass Drums");
    items.Add(1901, "trumpet", "Brass", "High Brass");
    // The same name under the same sub-category: one item, the first record.
    items.Add(1999, "trumpet", "Brass", "High Brass");
    // A sub-category met before, out of its run and under another category: it joins the first one's item.
    items.Add(1820, "cymbal", "Brass", "Battery");
    const auto tree = crv::misc::GroupEquipment(items.list);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].text, "Percussion");
    ASSERT_EQ(tree[0].branches.size(), 2u);
    EXPECT_EQ(tree[0].branches[0].text, "Battery");
    ASSERT_EQ(tree[0].branches[0].items.size(), 3u);
    EXPECT_EQ(tree[0].branches[0].items[2].text, "cymbal");
    EXPECT_EQ(tree[0].branches[1].text, "Bass Drums");
    EXPECT_EQ(tree[1].text, "Brass");
    ASSERT_EQ(tree[1].branches.size(), 1u);
    ASSERT_EQ(tree[1].branches[0].items.size(), 1u);
    EXPECT_EQ(tree[1].branches[0].items[0].record->id, 1901);
}

TEST_F(PerformerToolsTest, TagsFollowThePerformersOfTheSameEquipmentName)
{
    Items items;
    EquipmentTexture* trumpet = items.Add(1901, "trumpet", "Brass", "High Brass");
    // Same letter (G from 2000 on), different names: each counts from 1.
    EquipmentTexture* flag = items.Add(2001, "Flag", "Guard", "Flags");
    EquipmentTexture* rifle = items.Add(2002, "Rifle", "Guard", "Weapons");
    // A code without a marker letter gives bare numbers.
    EquipmentTexture* plain = items.Add(1500, "kazoo", "Other", "Other");
    struct Case {
        EquipmentTexture* item;
        int amount;
        std::vector<std::string> tags;
        const char* model;
    };
    const Case cases[] = {
        { trumpet, 3, { "T1", "T2", "T3" }, "James" },
        { trumpet, 2, { "T4", "T5" }, "James" },
        { flag, 2, { "G1", "G2" }, "Sally" },
        { rifle, 1, { "G1" }, "Sally" },
        { plain, 2, { "1", "2" }, "James" },
    };
    for (const Case& c : cases) {
        const auto added = crv::misc::AddPerformersOfEquipment(*c.item, c.amount);
        ASSERT_EQ(added.size(), c.tags.size()) << c.item->_name;
        for (size_t i = 0; i < added.size(); ++i) {
            EXPECT_EQ(added[i]->GetTag(), c.tags[i]) << c.item->_name;
            EXPECT_EQ(added[i]->GetInstrument(), c.item->_name);
            EXPECT_EQ(added[i]->GetModelName(), c.model);
        }
    }
    EXPECT_EQ(List().GetPerformerCount(), 10);
}

TEST_F(PerformerToolsTest, AddMakesOneSelectedBullPenRowInEverySet)
{
    Items items;
    EquipmentTexture* snare = items.Add(1801, "snare", "Percussion", "Battery");
    List().AddPerformer(1.0f, 1.0f);
    List().SelectPerformer("1");
    const auto added = crv::misc::AddPerformersOfEquipment(*snare, 4);
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[0]->GetName(), "2");
    ASSERT_EQ(gui->GetBullPen().GetLines().size(), 1u);
    EXPECT_EQ(gui->GetBullPen().GetLines()[0]->GetNumberOfPerformers(), 4);
    // Only the new performers are selected, in creation order.
    EXPECT_EQ(List().GetSelectionGroup(true)->GetMemberNames(), (std::vector<std::string> { "2", "3", "4", "5" }));
    for (int set = 1; set <= 3; ++set)
        EXPECT_FLOAT_EQ(added[3]->GetPositionAtSubset(set, 0).y, added[0]->GetPositionAtSubset(1, 0).y) << set;
    // The amount is held to 1 ... 100 per press.
    EXPECT_EQ(crv::misc::AddPerformersOfEquipment(*snare, 0).size(), 1u);
    EXPECT_EQ(crv::misc::AddPerformersOfEquipment(*snare, 250).size(), 100u);
}

TEST_F(PerformerToolsTest, OneUndoTakesTheRowBackAndRedoBringsItAgain)
{
    Items items;
    EquipmentTexture* snare = items.Add(1801, "snare", "Percussion", "Battery");
    EquipmentTexture* flag = items.Add(2001, "Flag", "Guard", "Flags");
    crv::misc::AddPerformersOfEquipment(*snare, 3);
    // A bull-pen performer moved in a later set: the next row's arrangement puts it back, the undo must not.
    auto moved = List().GetPerformerByName("2");
    moved->SetPosition(VECTOR3(4.0f, 2.0f, 0.0f), 3, 0);
    List().SelectPerformer("1", true);
    const std::string before = State();

    auto undo = std::make_unique<UAAddPerformers>();
    const auto added = crv::misc::AddPerformersOfEquipment(*flag, 2);
    undo->Finish(added);
    const std::string after = State();
    ASSERT_NE(after, before);
    UndoSingleton::GetInstance().AddUndo(std::move(undo));

    for (int round = 0; round < 2; ++round) {
        UndoSingleton::GetInstance().Undo();
        EXPECT_EQ(State(), before) << round;
        EXPECT_EQ(List().GetPerformerCount(), 3);
        EXPECT_FLOAT_EQ(List().GetPerformerByName("2")->GetPositionAtSubset(3, 0).x, 4.0f);
        UndoSingleton::GetInstance().Redo();
        EXPECT_EQ(State(), after) << round;
    }
    // The next performer after an undo takes the number the undone one had.
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(List().AddPerformer(0.0f, 0.0f)->GetName(), "4");
}

} // namespace
