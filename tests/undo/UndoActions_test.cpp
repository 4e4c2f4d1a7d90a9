// Every drill action on one small drill: undo gives back the whole model as it was before the change, redo the
// model after it, and undo-redo-undo stays stable.

#include "UndoFixture.h"
#include "model/FramePort.h"

#include "forms/FormPod.h"
#include "model/Groups.h"
#include "model/Subset.h"
#include "motion/CEAngleUpperBody.h"
#include "undo/UAChangeForm.h"
#include "undo/UAChangeForms.h"
#include "undo/UAChangeGroup.h"
#include "undo/UAChangePath.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateGroup.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UACreateSubset.h"
#include "undo/UADeleteSet.h"
#include "undo/UAHide.h"
#include "undo/UAInsertSetAtCount.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAMoveSubset.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAPasteForms.h"
#include "undo/UAPerformerColour.h"
#include "undo/UAPerformerLabel.h"
#include "undo/UAPerformerLabelFont.h"
#include "undo/UAPrependSet.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UARevert.h"
#include "undo/UASmoothPaths.h"
#include "undo/UASubsetChange.h"
#include "undo/UASwitchPerformers.h"
#include "undo/UndoModelOps.h"

#include <functional>
#include <iomanip>
#include <sstream>

using namespace undotest;

namespace {

// Builds the action (capturing the state about to change), makes the change, returns the action.
using Change = std::function<std::unique_ptr<UndoAction>()>;

struct Case {
    const char* name;
    Change change;
    // State the drill needs before the change (not part of it).
    std::function<void()> setup;
};

void MoveBy(int set, int subset, const std::vector<int>& members, float dx)
{
    for (int n : members) {
        auto p = PerformerListSingleton::GetInstance().FindPerformer(std::to_string(n));
        VECTOR3 at = p->GetPositionAtSubset(set, subset);
        at.x += dx;
        p->SetPosition(at, set, subset);
    }
}

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class ActionTableTest : public UndoFixture, public ::testing::WithParamInterface<Case> { };

TEST_P(ActionTableTest, UndoRestoresRedoRepeatsAndBothStayStable)
{
    if (GetParam().setup)
        GetParam().setup();
    const std::string before = Snapshot();
    std::unique_ptr<UndoAction> action = GetParam().change();
    ASSERT_NE(action, nullptr);
    const std::string after = Snapshot();
    ASSERT_NE(before, after) << "the change changed nothing";
    Stack().AddUndo(std::move(action));

    Stack().Undo();
    EXPECT_TRUE(SameModel(Snapshot(), before)) << "first undo";
    Stack().Redo();
    EXPECT_TRUE(SameModel(Snapshot(), after)) << "redo";
    Stack().Undo();
    EXPECT_TRUE(SameModel(Snapshot(), before)) << "second undo";
    Stack().Redo();
    EXPECT_TRUE(SameModel(Snapshot(), after)) << "second redo";
}

const Case kCases[] = {
    { "MovePerformersAtASetStart",
        [] {
            auto group = UndoFixture::GroupOf({ 3, 4 });
            auto a = std::make_unique<UAMovePerformer>(2, 0, *group);
            MoveBy(2, 0, { 3, 4 }, 0.5f);
            return a;
        } },
    { "MovePerformersAtALaterSubset",
        [] {
            auto group = UndoFixture::GroupOf({ 1, 4 });
            auto a = std::make_unique<UAMovePerformer>(3, 1, *group);
            MoveBy(3, 1, { 1, 4 }, -0.75f);
            return a;
        } },
    { "MovePerformersOffTheirForm",
        [] {
            auto group = UndoFixture::GroupOf({ 1, 2 });
            auto a = std::make_unique<UAMovePerformer>(1, 0, *group);
            PerformerListSingleton::GetInstance().RemoveGroupFromForms(*group, 1, 0);
            MoveBy(1, 0, { 1, 2 }, 2.0f);
            return a;
        } },
    { "ChangePaths",
        [] {
            auto group = UndoFixture::GroupOf({ 1, 2 });
            auto a = std::make_unique<UAChangePath>(2, 0, *group);
            UndoFixture::P(1)->SetSubsetStartHold(2, 0, 2);
            UndoFixture::P(2)->SetSubsetEndHold(2, 0, 3);
            return a;
        } },
    { "SmoothPathsOverARange",
        [] {
            auto group = UndoFixture::GroupOf({ 1, 2, 3, 4 });
            auto a = std::make_unique<UASmoothPaths>(CountPosition(1, 0, 0), CountPosition(3, 12, 1), *group);
            for (int n = 1; n <= 4; ++n) {
                UndoFixture::P(n)->SetSubsetStartHold(1, 0, 1);
                UndoFixture::P(n)->SetSubsetEndHold(3, 1, 2);
            }
            return a;
        } },
    { "RemoveFromSubset",
        [] {
            auto group = UndoFixture::GroupOf({ 2, 3 });
            auto a = std::make_unique<UARemoveFromSubset>(3, 1, *group, true);
            PerformerListSingleton::GetInstance().RemoveFromSubset(*group, 3, 1);
            return a;
        } },
    { "ChangeForm",
        [] {
            auto form = UndoFixture::TheForm();
            auto a = std::make_unique<UAChangeForm>(form);
            auto line = std::dynamic_pointer_cast<FormLine>(form);
            line->SetPoint(VECTOR2(1, 0), 0);
            line->SetPoint(VECTOR2(3, 0), 1);
            line->RecalculateGeometry();
            line->CalculateDots();
            line->MoveAllPerformers();
            return a;
        } },
    { "ChangeFormCountThatLetsAPerformerGo",
        [] {
            auto form = UndoFixture::TheForm();
            auto a = std::make_unique<UAChangeForm>(form);
            // Performer 2 stands on the last dot, which goes.
            auto line = std::dynamic_pointer_cast<FormLine>(form);
            line->SetNumberOfDots(line->GetDotCount() - 1);
            line->MoveAllPerformers();
            return a;
        } },
    { "ChangeFormsOfAPod",
        [] {
            FormPod pod;
            pod.GetGroup().SetNotifyMembers(false);
            pod.AddForm(UndoFixture::TheForm());
            auto a = std::make_unique<UAChangeForms>(pod);
            pod.GetGroup().SetIsCopy(true);
            UndoFixture::TheForm()->MoveBy(VECTOR3(0, 1, 0));
            UndoFixture::TheForm()->MoveAllPerformers();
            return a;
        } },
    { "DeleteForm",
        [] {
            FormPod pod;
            pod.GetGroup().SetNotifyMembers(false);
            pod.GetGroup().SetIsCopy(true);
            pod.AddForm(UndoFixture::TheForm());
            auto a = std::make_unique<UAPasteForms>(1, 0, pod, false);
            DrillSetListSingleton::GetInstance().FindDrillSet(1)->RemoveFormByName(kFormName);
            return a;
        } },
    { "PasteForm",
        [] {
            auto& sets = DrillSetListSingleton::GetInstance();
            sets.SetCurrentSubsetAndCount(2, 0, 0);
            auto copy = UndoFixture::TheForm()->Duplicate();
            copy->RemoveAllPerformers(false);
            sets.FindDrillSet(2)->AddForm(copy, 2, false);
            copy->SetInactiveState();
            FormPod pod;
            pod.GetGroup().SetNotifyMembers(false);
            pod.GetGroup().SetIsCopy(true);
            pod.AddForm(copy);
            return std::make_unique<UAPasteForms>(2, 0, pod, true);
        } },
    { "HidePerformers",
        [] {
            auto group = UndoFixture::GroupOf({ 1, 3 });
            auto a = std::make_unique<UAHide>(*group, false);
            UndoFixture::P(1)->SetHidden(true);
            UndoFixture::P(3)->SetHidden(true);
            return a;
        } },
    { "PerformerColour",
        [] {
            auto a = std::make_unique<UAPerformerColour>(*UndoFixture::P(2));
            UndoFixture::P(2)->SetColour(VECTOR4(1, 0, 0, 1));
            return a;
        } },
    { "PerformerLabel",
        [] {
            auto a = std::make_unique<UAPerformerLabel>(*UndoFixture::P(4), 3, 1);
            UndoFixture::P(4)->SetLabel(VECTOR2(1, 0), 25.0f, 3, 1);
            return a;
        } },
    { "LabelFont",
        [] {
            auto& performers = PerformerListSingleton::GetInstance();
            auto a = std::make_unique<UAPerformerLabelFont>(performers.GetLabelFont());
            performers.SetLabelFont(wxFont(wxFontInfo(23).Bold()));
            return a;
        } },
    { "ChangeGroup",
        [] {
            auto& groups = PerformerListSingleton::GetInstance().GetGroups();
            Group* g = groups.GetGroupByName("Brass");
            auto a = std::make_unique<UAChangeGroup>(g);
            g->Insert(UndoFixture::P(3));
            g->Remove("1");
            g->SetDescription("low brass");
            return a;
        },
        [] {
            auto brass = UndoFixture::GroupOf({ 1, 2 });
            brass->SetName("Brass");
            PerformerListSingleton::GetInstance().GetGroups().AddGroup(std::move(brass));
        } },
    { "CreateGroup",
        [] {
            auto& groups = PerformerListSingleton::GetInstance().GetGroups();
            auto made = UndoFixture::GroupOf({ 2, 4 });
            made->SetName("Drums");
            made->SetDescription("battery");
            groups.AddGroup(std::move(made));
            return std::make_unique<UACreateGroup>(&groups, groups.GetGroupByName("Drums"), true);
        } },
    { "AddCountEvent",
        [] {
            auto group = UndoFixture::GroupOf({ 1, 2 });
            CEAngleUpperBody event(90.0f);
            auto a = std::make_unique<UACreatePerformerEvent>(2, 4, *group, event, true);
            for (int n : { 1, 2 })
                crv::misc::AddPerformerCountEvent(*UndoFixture::P(n), 2, 4, event);
            return a;
        } },
    { "SubsetProperties",
        [] {
            Subset* s = DrillSetListSingleton::GetInstance().GetSubset(2, 0);
            auto a = std::make_unique<UASubsetChange>(*s, 2, 0);
            s->SetNotes("Horns up");
            s->SetRehearsalMark(true);
            return a;
        } },
    { "InsertSubset",
        [] {
            auto a = std::make_unique<UACreateSubset>(2, 1, 4, true);
            crv::ports::Frame().InsertSubsetAtCount(2, 1, 4);
            return a;
        } },
    { "DeleteSubset",
        [] {
            auto a = std::make_unique<UACreateSubset>(3, 1, 8, false);
            crv::ports::Frame().DeleteSet(3, 1, false, true);
            return a;
        } },
    { "DeleteMiddleSet",
        [] {
            auto a = std::make_unique<UADeleteSet>(2, 8, 0, false, true);
            crv::ports::Frame().DeleteSet(2, 0, true, true);
            return a;
        } },
    { "DeleteLastSet",
        [] {
            auto a = std::make_unique<UADeleteSet>(3, 16, 0, false, true);
            crv::ports::Frame().DeleteSet(3, 0, true, true);
            return a;
        } },
    { "DeleteFirstSet",
        [] {
            auto a = std::make_unique<UADeleteSet>(1, 8, 0, false, true);
            crv::ports::Frame().DeleteSet(1, 0, true, true);
            return a;
        } },
    { "AddSetAtAMiddleSet",
        [] {
            DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(2, 0);
            auto a = std::make_unique<UADeleteSet>(2, -1, 0, true, false);
            crv::ports::Frame().AddSetAt(2);
            return a;
        } },
    { "AddSetAfterTheLast",
        [] {
            DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(3, 0);
            auto a = std::make_unique<UADeleteSet>(4, -1, 0, true, false);
            crv::ports::Frame().AddSetAt(4);
            return a;
        } },
    { "ConvertSetToSubset",
        [] {
            auto& sets = DrillSetListSingleton::GetInstance();
            auto a = std::make_unique<UAConvertSetToSubset>(
                1, sets.FindDrillSet(1)->GetNumberOfSubsets(), true, false, nullptr);
            sets.ConvertSetToSubset(2, false);
            return a;
        } },
    { "PrependSet",
        [] {
            auto a = std::make_unique<UAPrependSet>();
            DrillSetListSingleton::GetInstance().PrependSet();
            return a;
        } },
    { "RevertSkipOver",
        [] {
            auto& sets = DrillSetListSingleton::GetInstance();
            auto& performers = PerformerListSingleton::GetInstance();
            sets.SetCurrentSetAndCount(3, 0);
            auto group = UndoFixture::GroupOf({ 1, 2 });
            performers.AddGroupToSelection(*group, true);
            auto a = std::make_unique<UARevert>(CountPosition(1, 0, 0), CountPosition(3, 0, 0), *group, false);
            performers.AddGroupToSelection(*group, true);
            sets.SetCurrentSetAndCount(3, 0);
            performers.RevertSelectionTo(1, 0, false);
            return a;
        } },
    { "RevertStepThrough",
        [] {
            auto& sets = DrillSetListSingleton::GetInstance();
            auto& performers = PerformerListSingleton::GetInstance();
            auto group = UndoFixture::GroupOf({ 3, 4 });
            auto a = std::make_unique<UARevert>(CountPosition(1, 0, 0), CountPosition(3, 8, 1), *group, true);
            performers.AddGroupToSelection(*group, true);
            sets.SetCurrentSubsetAndCount(3, 1, 0);
            performers.RevertSelectionTo(1, 0, true);
            return a;
        } },
    { "SwitchPerformers",
        [] {
            auto group = UndoFixture::GroupOf({ 1, 2, 3 });
            auto a = std::make_unique<UASwitchPerformers>(CountPosition(2, 0, 0), CountPosition(3, 0, 0), *group, 1);
            DrillSetListSingleton::GetInstance().SetCurrentSubsetAndCount(2, 0, 0);
            PerformerListSingleton::GetInstance().SwitchPerformers(*group, 1, 3, 0);
            return a;
        } },
    { "MoveSubsetStart",
        [] {
            auto a = std::make_unique<UAMoveSubset>(nullptr, 3, 1, 8);
            DrillSetListSingleton::GetInstance().MoveSubsetStart(12, 3, 1);
            return a;
        } },
    { "SetTempoAndCounts",
        [] {
            auto& sets = DrillSetListSingleton::GetInstance();
            auto a = std::make_unique<UAMoveSetFlag>(nullptr, 2);
            sets.SetTempo(120.0f, 2);
            sets.SetCountsForSet(2, 12);
            sets.SetCountsForSet(3, 20);
            return a;
        } },
    { "SeveralChangesAsOneStep",
        [] {
            auto group = UndoFixture::GroupOf({ 1, 2, 3, 4 });
            auto a = std::make_unique<UAMultipleUndos>();
            a->AddUndo(std::make_unique<UAMovePerformer>(2, 0, *group));
            MoveBy(2, 0, { 1, 2, 3, 4 }, 1.0f);
            a->AddUndo(std::make_unique<UAPerformerColour>(*UndoFixture::P(1)));
            UndoFixture::P(1)->SetColour(VECTOR4(0, 0, 1, 1));
            a->AddUndo(std::make_unique<UAMovePerformer>(2, 0, *group));
            MoveBy(2, 0, { 2 }, 1.0f);
            return a;
        } },
};

INSTANTIATE_TEST_SUITE_P(
    Drill, ActionTableTest, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// Turning a subset into a set and back is not exact in the model's record: the joined set keeps a count-event entry
// at the joint that holds the state there. These actions are compared by what a designer sees instead: the sets'
// subsets and counts, and every performer's subsets and places at each subset start.
std::string Structure()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    std::ostringstream out;
    for (int set = 1; set <= sets.GetNumberOfSets(); ++set) {
        out << "set " << set << ":";
        for (int u = 0; u < sets.FindDrillSet(set)->GetNumberOfSubsets(); ++u)
            out << " " << sets.GetSubset(set, u)->GetCounts() << (sets.GetSubset(set, u)->IsHalt() ? "h" : "");
        out << "\n";
        for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
            for (int u = 0; u < sets.FindDrillSet(set)->GetNumberOfSubsets(); ++u) {
                if (!p->HasSubset(set, u))
                    continue;
                const VECTOR3 at = p->GetPositionAtSubset(set, u);
                out << " " << p->GetName() << "@" << u << "=(" << at.x << "," << at.y << ")";
                for (int c = 0; c <= sets.GetTotalCountsForSet(set); c += 2) {
                    const VECTOR3 q = p->GetPositionAtCount(set, c);
                    out << std::fixed << std::setprecision(3) << " " << q.x << "," << q.y;
                }
                out << "\n";
            }
    }
    return out.str();
}

class StructureTableTest : public UndoFixture, public ::testing::WithParamInterface<Case> { };

TEST_P(StructureTableTest, UndoRestoresRedoRepeats)
{
    const std::string before = Structure();
    std::unique_ptr<UndoAction> action = GetParam().change();
    ASSERT_NE(action, nullptr);
    const std::string after = Structure();
    ASSERT_NE(before, after);
    Stack().AddUndo(std::move(action));
    for (int round = 0; round < 2; ++round) {
        Stack().Undo();
        EXPECT_EQ(Structure(), before) << "undo " << round;
        Stack().Redo();
        EXPECT_EQ(Structure(), after) << "redo " << round;
    }
}

const Case kStructureCases[] = {
    { "AddSetInsideASet",
        [] {
            auto& sets = DrillSetListSingleton::GetInstance();
            sets.SetCurrentSetAndCount(2, 4);
            auto a = std::make_unique<UAInsertSetAtCount>(2, 0, 4, true);
            EXPECT_TRUE(crv::ports::Frame().InsertSubsetAtCount(2, 0, 4));
            a->CreateConvertAction();
            sets.ConvertSubsetToSet(2, 1);
            return a;
        } },
    { "ConvertSubsetToSet",
        [] {
            auto& sets = DrillSetListSingleton::GetInstance();
            const bool halt = sets.GetSubset(3, 1)->IsHalt();
            std::unique_ptr<Group> group = PerformerListSingleton::GetInstance().GetPerformersInSubset(3, 1);
            auto a = std::make_unique<UAConvertSetToSubset>(4, 0, false, halt, std::move(group));
            sets.ConvertSubsetToSet(3, 1);
            return a;
        } },
};

INSTANTIATE_TEST_SUITE_P(Drill, StructureTableTest, ::testing::ValuesIn(kStructureCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
