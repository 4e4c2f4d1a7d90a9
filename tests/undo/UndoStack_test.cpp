// The undo stack's lists, cap and saved mark, and the grouping of actions.

#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts calls into a shared journal and notes its own deletion.
class Probe : public UndoAction {
public:
    Probe(std::string name, std::vector<std::string>* journal, int* alive = nullptr)
        : m_name(std::move(name))
        , m_journal(journal)
        , m_alive(alive)
    {
        if (m_alive)
            ++*m_alive;
    }
    ~Probe() override
    {
        if (m_alive)
            --*m_alive;
    }
    void HandleUndo() override { m_journal->push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
    int* m_alive;
};

class UndoStackTest : public ::testing::Test {
protected:
    void Record(int n)
    {
        for (int i = 0; i < n; ++i)
            stack.AddUndo(std::make_unique<Probe>(std::to_string(next++), &journal, &alive));
    }
    UndoSingleton stack;
    std::vector<std::string> journal;
    int alive = 0;
    int next = 0;
};

TEST_F(UndoStackTest, NewStackIsEmptyAndSaved)
{
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_TRUE(stack.IsSaved());
    EXPECT_EQ(stack.GetUndoCount(), 0);
    EXPECT_EQ(stack.GetUndoAt(0), nullptr);
}

TEST_F(UndoStackTest, UndoAndRedoMoveActionsBetweenTheLists)
{
    Record(3);
    EXPECT_FALSE(stack.IsSaved());
    stack.Undo();
    stack.Undo();
    stack.Redo();
    EXPECT_EQ(journal, (std::vector<std::string> { "2", "1", "1" }));
    EXPECT_EQ(stack.GetUndoCount(), 2);
    EXPECT_TRUE(stack.CanRedo());
    EXPECT_EQ(alive, 3) << "moving an action neither copies nor deletes it";

    Record(1);
    EXPECT_FALSE(stack.CanRedo()) << "recording drops what could be redone";
    EXPECT_EQ(alive, 3);
    EXPECT_EQ(stack.GetUndoAt(-1), nullptr);
    EXPECT_EQ(stack.GetUndoAt(3), nullptr);
    EXPECT_NE(stack.GetUndoAt(2), nullptr);

    journal.clear();
    stack.Redo(); // nothing to redo
    EXPECT_TRUE(journal.empty());
}

TEST_F(UndoStackTest, TheHundredAndFirstActionDropsTheOldest)
{
    Record(1);
    UndoAction* first = stack.GetUndoAt(0);
    Record(100);
    EXPECT_EQ(stack.GetUndoCount(), 100);
    EXPECT_EQ(alive, 100);
    EXPECT_NE(stack.GetUndoAt(0), first);
    EXPECT_EQ(stack.GetSavedIndex(), 0);
}

TEST_F(UndoStackTest, SavedMarkFollowsUndoRedoAndThePassingOfTheCap)
{
    Record(5);
    stack.SetSaved(true);
    EXPECT_EQ(stack.GetSavedIndex(), 5);
    stack.Undo();
    EXPECT_FALSE(stack.IsSaved());
    stack.Redo();
    EXPECT_TRUE(stack.IsSaved()) << "back at the saved length";
    Record(1);
    EXPECT_FALSE(stack.IsSaved());
    stack.Undo();
    EXPECT_TRUE(stack.IsSaved());

    // Marking unsaved keeps the index, so walking back to it marks it saved again.
    stack.SetSaved(false);
    EXPECT_FALSE(stack.IsSaved());
    stack.Undo();
    stack.Redo();
    EXPECT_TRUE(stack.IsSaved());

    // 100 more actions push the saved five off the list; the index follows down to 0.
    Record(100);
    EXPECT_EQ(stack.GetUndoCount(), 100);
    EXPECT_EQ(stack.GetSavedIndex(), 0);
    for (int i = 0; i < 99; ++i)
        stack.Undo();
    EXPECT_FALSE(stack.IsSaved());
    stack.Undo();
    EXPECT_TRUE(stack.IsSaved());
}

TEST_F(UndoStackTest, ClearDeletesEverythingAndMarksSaved)
{
    Record(4);
    stack.Undo();
    stack.Clear();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_TRUE(stack.IsSaved());
    EXPECT_EQ(stack.GetSavedIndex(), 0);
}

TEST_F(UndoStackTest, RevertToSavedWalksBackOrForwardAndAlwaysEnds)
{
    Record(3);
    stack.SetSaved(true);
    Record(2);
    stack.RevertToSaved();
    EXPECT_EQ(stack.GetUndoCount(), 3);
    EXPECT_TRUE(stack.IsSaved());

    stack.Undo();
    stack.Undo();
    stack.RevertToSaved();
    EXPECT_EQ(stack.GetUndoCount(), 3);
    EXPECT_TRUE(stack.IsSaved());

    // Recording after undoing past the mark: the saved state can't be reached again.
    stack.Undo();
    stack.Undo();
    Record(1);
    stack.RevertToSaved();
    EXPECT_FALSE(stack.IsSaved());
    EXPECT_FALSE(stack.CanRedo());
}

TEST_F(UndoStackTest, AChangeNoStepTakesBackKeepsTheStackUnsaved)
{
    Record(2);
    stack.SetSaved(true);
    stack.MarkChanged();
    EXPECT_FALSE(stack.IsSaved());
    // Walking away and back along the lists no longer reaches a saved state.
    Record(1);
    stack.Undo();
    EXPECT_FALSE(stack.IsSaved());
    stack.RevertToSaved();
    EXPECT_EQ(stack.GetUndoCount(), 2) << "revert has nothing to walk to";
    stack.SetSaved(true);
    EXPECT_TRUE(stack.IsSaved());
}

TEST_F(UndoStackTest, DroppingTheNewestActionForgetsItWithoutRunningIt)
{
    Record(2);
    stack.SetSaved(true);
    Record(1);
    const UndoAction* newest = stack.GetUndoAt(2);
    EXPECT_FALSE(stack.DropNewest(stack.GetUndoAt(1))) << "only the newest may go";
    EXPECT_FALSE(stack.DropNewest(nullptr));
    ASSERT_TRUE(stack.DropNewest(newest));
    EXPECT_EQ(stack.GetUndoCount(), 2);
    EXPECT_EQ(alive, 2);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(stack.IsSaved()) << "back where the save was";

    // A save made after the dropped action named a state no walk reaches any more.
    Record(1);
    stack.SetSaved(true);
    ASSERT_TRUE(stack.DropNewest(stack.GetUndoAt(2)));
    EXPECT_FALSE(stack.IsSaved());
    stack.Undo();
    stack.Redo();
    EXPECT_FALSE(stack.IsSaved());
}

TEST_F(UndoStackTest, NullActionIsRefused)
{
    stack.AddUndo(static_cast<UndoAction*>(nullptr));
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_TRUE(stack.IsSaved());
}

TEST_F(UndoStackTest, PrivateStackDoesNotTouchTheProcessWideOne)
{
    UndoSingleton::DestroyInstance();
    Record(2);
    EXPECT_FALSE(UndoSingleton::GetInstance().CanUndo());
    UndoSingleton::GetInstance().AddUndo(std::make_unique<Probe>("drill", &journal));
    stack.Undo();
    EXPECT_EQ(journal, (std::vector<std::string> { "1" }));
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 1);
    UndoSingleton::DestroyInstance();
    EXPECT_FALSE(UndoSingleton::GetInstance().CanUndo());
}

TEST(MultipleUndosTest, UndoesInReverseAndRedoesInOrder)
{
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<UndoAction>> list;
    list.push_back(std::make_unique<Probe>("A", &journal));
    list.push_back(nullptr);
    list.push_back(std::make_unique<Probe>("B", &journal));
    UAMultipleUndos group(std::move(list));
    group.AddUndo(std::make_unique<Probe>("C", &journal));
    group.AddUndo(static_cast<UndoAction*>(nullptr));
    EXPECT_EQ(group.GetCount(), 3);
    group.HandleUndo();
    group.HandleUndo();
    group.HandleUndo();
    EXPECT_EQ(journal, (std::vector<std::string> { "C", "B", "A", "A", "B", "C", "C", "B", "A" }));

    UAMultipleUndos empty;
    empty.HandleUndo(); // only toggles
    EXPECT_EQ(empty.GetCount(), 0);
}

} // namespace
