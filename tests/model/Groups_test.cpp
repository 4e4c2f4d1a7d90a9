#include "ModelFixture.h"

#include "model/Groups.h"
#include "model/ObjectGroup.h"
#include "model/PerformerGroup.h"

#include <algorithm>
#include <functional>

namespace {

class GroupsTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        for (int i = 0; i < 5; ++i)
            Performers().AddPerformer(0, 0)->SetCurrentPosition(VECTOR3(float(i), float(4 - i), 0));
    }
    // A group of performers 1 ... n.
    static PerformerGroup Members(int n)
    {
        PerformerGroup g("g");
        for (int i = 1; i <= n; ++i)
            g.Insert(P(i));
        return g;
    }
    static std::string Order(const Group& g)
    {
        std::string out;
        for (const auto& name : g.GetMemberNames())
            out += name;
        return out;
    }
};

TEST_F(GroupsTest, Orderings)
{
    struct Case {
        const char* what;
        int members;
        std::function<void(PerformerGroup&)> apply;
        const char* want;
    };
    const Case cases[] = {
        { "reverse", 5, [](PerformerGroup& g) { g.Reverse(); }, "54321" },
        { "rotate 2", 5, [](PerformerGroup& g) { g.RotateOrder(2); }, "34512" },
        { "rotate -1", 5, [](PerformerGroup& g) { g.RotateOrder(-1); }, "51234" },
        { "rotate n", 5, [](PerformerGroup& g) { g.RotateOrder(5); }, "12345" },
        { "rotate out of range", 5, [](PerformerGroup& g) { g.RotateOrder(6); }, "12345" },
        { "ab straight odd", 5, [](PerformerGroup& g) { g.ABStraightOrder(); }, "13524" },
        { "ab straight even", 4, [](PerformerGroup& g) { g.ABStraightOrder(); }, "1324" },
        { "ab loop odd", 5, [](PerformerGroup& g) { g.ABLoopOrder(); }, "13542" },
        { "ab loop even", 4, [](PerformerGroup& g) { g.ABLoopOrder(); }, "1342" },
        { "ab under three", 2, [](PerformerGroup& g) { g.ABLoopOrder(); }, "12" },
        { "move up", 3, [](PerformerGroup& g) { g.MoveUp(2); }, "132" },
        { "move up first", 3, [](PerformerGroup& g) { g.MoveUp(0); }, "123" },
        { "move down", 3, [](PerformerGroup& g) { g.MoveDown(0); }, "213" },
        { "move down last", 3, [](PerformerGroup& g) { g.MoveDown(2); }, "123" },
        { "sort vertical", 5, [](PerformerGroup& g) { g.SortVertical(); }, "54321" },
        { "sort horizontal", 5,
            [](PerformerGroup& g) {
                g.Reverse();
                g.SortHorizontal();
            },
            "12345" },
    };
    for (const auto& c : cases) {
        PerformerGroup g = Members(c.members);
        c.apply(g);
        EXPECT_EQ(Order(g), c.want) << c.what;
    }
}

TEST_F(GroupsTest, MembershipAndDestroyedMembers)
{
    PerformerGroup g = Members(3);
    EXPECT_FALSE(g.Insert(P(2))) << "a name already there";
    EXPECT_FALSE(g.Insert(nullptr));
    EXPECT_FALSE(g.Insert(std::make_shared<GroupableObject>("9"))) << "only performers";
    EXPECT_TRUE(g.Contains("2"));
    EXPECT_EQ(g.GetPerformerAt(1), P(2));
    EXPECT_EQ(g.GetPerformerAt(3), nullptr);
    EXPECT_EQ(g.GetPerformerAt(-1), nullptr);
    EXPECT_FALSE(g.RemoveAt(3));

    Performers().DeletePerformer("2");
    EXPECT_EQ(g.GetCount(), 2) << "a deleted performer drops out";
    EXPECT_EQ(Order(g), "13");
    EXPECT_EQ(g.GetLastPerformer(), P(3));

    // A performer replaced under the same name is found again.
    auto replaced = std::make_shared<Performer>(*P(3));
    Performers().DeletePerformer("3");
    Performers().AddPerformer(replaced);
    EXPECT_EQ(g.GetLastPerformer(), replaced);

    g.InsertGroup(Members(5));
    EXPECT_EQ(Order(g), "1345");
    g.Clear();
    EXPECT_TRUE(g.IsEmpty());
}

// Membership is looked up through an index beside the member list: after each change, every name's position
// and every absent name must read as a scan of the list would give them.
TEST_F(GroupsTest, MembershipLookupsFollowEveryChange)
{
    const auto inStep = [](const Group& g, const char* step) {
        const auto names = g.GetMemberNames();
        for (size_t i = 0; i < names.size(); ++i) {
            const auto first = std::find(names.begin(), names.end(), names[i]) - names.begin();
            EXPECT_EQ(g.IndexOf(names[i]), first) << step << ": " << names[i];
        }
        for (int i = 1; i <= 9; ++i) {
            const std::string name = std::to_string(i);
            const bool listed = std::find(names.begin(), names.end(), name) != names.end();
            EXPECT_EQ(g.Contains(name), listed) << step << ": " << name;
        }
        EXPECT_EQ(g.GetCount(), static_cast<int>(names.size())) << step;
    };
    struct Step {
        const char* what;
        std::function<void(PerformerGroup&)> apply;
        const char* want;
    };
    const Step steps[] = {
        { "remove the first", [](PerformerGroup& g) { g.Remove("1"); }, "2345678" },
        { "remove in the middle", [](PerformerGroup& g) { g.RemoveAt(2); }, "235678" },
        { "insert after removals", [](PerformerGroup& g) { g.Insert(P(1)); }, "2356781" },
        { "a member's performer deleted", [](PerformerGroup&) { Performers().DeletePerformer("5"); }, "236781" },
        { "reverse", [](PerformerGroup& g) { g.Reverse(); }, "187632" },
        { "rotate", [](PerformerGroup& g) { g.RotateOrder(2); }, "763218" },
        { "move up", [](PerformerGroup& g) { g.MoveUp(1); }, "673218" },
        { "sort vertical", [](PerformerGroup& g) { g.SortVertical(); }, "876321" },
        { "ab order", [](PerformerGroup& g) { g.ABStraightOrder(); }, "862731" },
        { "remove the members of another group",
            [](PerformerGroup& g) {
                PerformerGroup other;
                other.Insert(P(8));
                other.Insert(P(7));
                other.Insert(P(4));
                g.RemoveMembersOf(other);
            },
            "6231" },
        { "a name read from a record", [](PerformerGroup& g) { g.InsertName("9"); }, "62319" },
        { "a name with no performer", [](PerformerGroup& g) { g.InsertName("77"); }, "62319" },
        { "copied", [](PerformerGroup& g) { g = PerformerGroup(g); }, "62319" },
        { "clear", [](PerformerGroup& g) { g.Clear(); }, "" },
    };
    // Performers 6 ... 9 continue the fixture's diagonal.
    for (int i = 6; i <= 9; ++i)
        Performers().AddPerformer(0, 0)->SetCurrentPosition(VECTOR3(float(i - 1), float(5 - i), 0));
    PerformerGroup g;
    for (int i = 1; i <= 8; ++i)
        g.Insert(P(i));
    for (const auto& step : steps) {
        step.apply(g);
        EXPECT_EQ(Order(g), step.want) << step.what;
        inStep(g, step.what);
    }
}

TEST_F(GroupsTest, ObjectGroupReplacementsKeepLookupsRight)
{
    ObjectGroup g("objects");
    for (const char* name : { "a", "b", "c" })
        g.Insert(std::make_shared<GroupableObject>(name));
    g.Replace("b", std::make_shared<GroupableObject>("c"));
    EXPECT_EQ(g.IndexOf("b"), -1);
    EXPECT_EQ(g.IndexOf("c"), 1) << "the first of two members of one name";
    EXPECT_TRUE(g.RemoveAt(1));
    EXPECT_EQ(g.IndexOf("c"), 1) << "the other one is still there";
    EXPECT_TRUE(g.Remove("c"));
    EXPECT_FALSE(g.Contains("c"));
    EXPECT_EQ(g.GetCount(), 1);
}

TEST_F(GroupsTest, NotifiedMembersKnowTheirGroups)
{
    Groups groups(true);
    groups.AddToPerformerGroup("Trumpets", P(1));
    groups.AddToPerformerGroup("Trumpets", P(2));
    EXPECT_EQ(P(1)->GetGroupNames(), std::vector<std::string> { "Trumpets" });
    groups.RemoveFromGroup("Trumpets", "1");
    EXPECT_TRUE(P(1)->GetGroupNames().empty());
    groups.RemoveGroup("Trumpets");
    EXPECT_TRUE(P(2)->GetGroupNames().empty()) << "a deleted group tells its members";
}

TEST_F(GroupsTest, GroupListOperations)
{
    Groups groups;
    EXPECT_TRUE(groups.AddToPerformerGroup("A", P(1)));
    EXPECT_FALSE(groups.AddToPerformerGroup("A", P(1)));
    EXPECT_TRUE(groups.AddGroupToPerformerGroup(Members(3), "B"));
    EXPECT_FALSE(groups.AddGroupToPerformerGroup(Members(3), "B")) << "members already there";
    EXPECT_EQ(groups.GetGroupMemberCount("B"), 3);
    EXPECT_EQ(groups.GetGroupMemberCount("none"), 0);

    PerformerGroup source = Members(2);
    source.SetDescription("front");
    source.SetIsSubsetGroup(true);
    EXPECT_TRUE(groups.CopyGroup(source, "B"));
    EXPECT_EQ(groups.GetGroupMemberCount("B"), 2) << "the old group of that name is replaced";
    EXPECT_EQ(groups.GetGroupByName("B")->GetDescription(), "front");
    groups.RemoveSubsetGroups();
    EXPECT_EQ(groups.GetGroupByName("B"), nullptr);

    EXPECT_TRUE(groups.AddToObjectGroup("callbacks", std::make_shared<GroupableObject>("draw")));
    EXPECT_FALSE(groups.AddToObjectGroup(std::make_shared<GroupableObject>("draw"), "callbacks"));
    EXPECT_FALSE(groups.AddToPerformerGroup("callbacks", P(1))) << "not a performer group";
    ObjectGroup* callbacks = groups.GetObjectGroup("callbacks");
    ASSERT_NE(callbacks, nullptr);
    EXPECT_EQ(callbacks->GetAt(0)->GetName(), "draw") << "object groups keep their members alive";

    Groups copy = groups;
    groups.Clear();
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.GetGroupMemberCount("A"), 1);
}

TEST_F(GroupsTest, SelectionKeepsTheOrderOfSelecting)
{
    auto& pl = Performers();
    EXPECT_EQ(pl.GetSelectionGroup(false), nullptr);
    EXPECT_TRUE(pl.SelectPerformer("3"));
    EXPECT_TRUE(pl.SelectPerformer("1"));
    EXPECT_FALSE(pl.SelectPerformer("1"));
    EXPECT_FALSE(pl.SelectPerformer("77"));
    EXPECT_EQ(Order(*pl.GetSelectionGroup(false)), "31");
    EXPECT_TRUE(P(3)->IsSelected());
    pl.AddGroupToSelection(Members(2), false);
    EXPECT_EQ(Order(*pl.GetSelectionGroup(false)), "312");
    pl.RemoveGroupFromSelection(Members(1));
    EXPECT_EQ(Order(*pl.GetSelectionGroup(false)), "32");
    pl.AddGroupToSelection(Members(1), true);
    EXPECT_EQ(Order(*pl.GetSelectionGroup(false)), "1");
    pl.DeleteSelectedPerformers();
    EXPECT_EQ(pl.GetPerformerCount(), 4);
    EXPECT_EQ(pl.GetSelectionCount(), 0);
}

// A group deleted at once (the Delete command on a large selection) leaves the others as one by one would: in
// their order, found by name, still selected, their copied positions kept; a name of nobody is passed over.
TEST_F(GroupsTest, DeletingAGroupLeavesTheOthersWhole)
{
    auto& pl = Performers();
    for (int i = 6; i <= 12; ++i)
        pl.AddPerformer(float(i), 0);
    for (const char* name : { "2", "5", "6", "9", "11" })
        ASSERT_TRUE(pl.SelectPerformer(name));
    PerformerGroup everyone;
    for (const auto& p : pl.GetPerformerList())
        everyone.Insert(p);
    pl.CopyPerformerPositions(everyone, 1, 0);
    PerformerGroup doomed;
    for (int n : { 11, 2, 6, 12 })
        doomed.Insert(P(n));
    doomed.InsertName("77");

    pl.DeleteGroupPerformers(doomed);

    std::string order;
    for (const auto& p : pl.GetPerformerList())
        order += p->GetName() + " ";
    EXPECT_EQ(order, "1 3 4 5 7 8 9 10 ");
    for (int n : { 2, 6, 11, 12 })
        EXPECT_EQ(P(n), nullptr) << n;
    for (int n : { 1, 3, 5, 10 })
        ASSERT_NE(P(n), nullptr) << n;
    EXPECT_EQ(P(10)->GetName(), "10");
    EXPECT_EQ(Order(*pl.GetSelectionGroup(false)), "59");
    std::string copied;
    for (const auto& [name, position] : pl.GetCopiedPositions())
        copied += name + " ";
    EXPECT_EQ(copied, "1 10 3 4 5 7 8 9 ");
}

} // namespace
