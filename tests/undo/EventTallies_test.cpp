// The timeline's count-event tallies on the headless model: grouping by type, the performers in question, flag
// layout and selection marks, the rebuild over idle steps, and a drop of dragged flags as one exact undo step.
// Also the focus marks of the field view, which ask the timeline through its port.

#include "UndoFixture.h"

#include "model/DrillSet.h"
#include "model/PerformanceEventRect.h"
#include "model/PerformanceEventTallies.h"
#include "model/PerformanceEventTally.h"
#include "model/TimelinePort.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEMarchingTechnique.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UAMoveCountEvent.h"
#include "undo/UAMultipleUndos.h"

#include <set>

namespace undotest {
namespace {

// Members of a tally group, as "1,2".
std::string Members(const PerformanceEventTally& tally, const std::string& type)
{
    const Group* g = tally.GetGroups()->GetGroupByName(type);
    std::string out;
    for (int i = 0; g && i < g->GetCount(); ++i)
        out += (i ? "," : "") + g->GetPerformerAt(i)->GetName();
    return out;
}

class EventTalliesTest : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        PerformanceEventTallies::ResetIdleSet();
        // Ten pixels a count over the drill's 32 counts, and the position closing the last count.
        for (int i = 0; i <= 32; ++i)
            positions.push_back(10 * i);
    }
    static void March(int performer, int set, int count, MarchingStyle style = MarchingStyle::crab)
    {
        ASSERT_TRUE(P(performer)->AddCountEvent(set, count, CEMarchingTechnique(style)));
    }
    static void Turn(int performer, int set, int count)
    {
        ASSERT_TRUE(P(performer)->AddCountEvent(set, count, CEAngleUpperBody(90.0f)));
    }
    // The set and count from the set start under a strip x of the positions above.
    static bool MomentAt(int x, int& set, int& count)
    {
        const int index = x / 10;
        for (int s = 1; s <= Sets().GetNumberOfSets(); ++s) {
            const int start = Sets().GetStartCountOfSet(s);
            if (index >= start && index < start + Sets().GetTotalCountsForSet(s)) {
                set = s;
                count = index - start;
                return true;
            }
        }
        return false;
    }
    static bool Has(int performer, int set, int count, int type = CE_MARCHING_TECHNIQUE)
    {
        return crv::misc::CountEventsOf(*P(performer), set)->HasCountEvent(type, static_cast<short>(count));
    }

    PerformanceEventTallies tallies;
    std::vector<int> positions;
};

TEST_F(EventTalliesTest, TalliesGroupThePerformersInQuestionByType)
{
    March(1, 2, 4);
    March(2, 2, 4);
    Turn(1, 2, 4);
    Turn(3, 2, 5);
    const std::string before = Snapshot();

    // Nobody selected: the performers of set 1, subset 0 (all four).
    EXPECT_EQ(Performers().GetTalliedPerformerCount(), 4);
    tallies.CalculateTally(2, false);
    ASSERT_EQ(tallies.GetTallies().size(), 2u);
    const PerformanceEventTally& four = *tallies.GetTallies()[0];
    EXPECT_EQ(four.set, 2);
    EXPECT_EQ(four.count, 4);
    EXPECT_EQ(four.totalCounts, 12) << "set 2 starts at count index 8";
    EXPECT_EQ(Members(four, "marchingTechnique"), "1,2");
    EXPECT_EQ(Members(four, "angleUpperBody"), "1");
    EXPECT_EQ(four.GetGroups()->GetGroupByName("CURRENT_PERFORMER"), nullptr);
    EXPECT_EQ(Members(*tallies.GetTallies()[1], "angleUpperBody"), "3");

    // A selection narrows the performers in question; a count nobody of them has events at gets no tally.
    Performers().SelectPerformer("2");
    EXPECT_EQ(Performers().GetTalliedPerformerCount(), 1);
    tallies.RecalculateAll();
    ASSERT_EQ(tallies.GetTallies().size(), 1u);
    EXPECT_EQ(Members(*tallies.GetTallies()[0], "marchingTechnique"), "2");
    EXPECT_EQ(tallies.GetTallies()[0]->GetGroups()->GetSize(), 1);

    // The same set again without removing the old: no second tally for a count.
    tallies.CalculateTally(2, false);
    EXPECT_EQ(tallies.GetTallies().size(), 1u);

    // Tallying leaves no trace in the drill (no group names on the performers).
    tallies.ClearTallies();
    EXPECT_TRUE(SameModel(Snapshot(), before));
}

TEST_F(EventTalliesTest, ASetOutsideThePerformersDataTalliesNothing)
{
    March(1, 1, 0);
    PerformanceEventTally tally;
    EXPECT_FALSE(P(1)->GetPerformanceEventTally(9, 0, tally));
    EXPECT_TRUE(log.Has(wxLOG_Debug, "Performer::GetPerformanceEventTally: Invalid set=9"));
    EXPECT_FALSE(P(1)->GetPerformanceEventTally(1, 3, tally)) << "no event at that count";
    EXPECT_TRUE(P(1)->GetPerformanceEventTally(1, 0, tally));
    EXPECT_FALSE(Performers().AddCountEventsToTally(3, 0, tally));
}

TEST_F(EventTalliesTest, FlagsStandOnTheirCountInTheirTypesRow)
{
    March(1, 2, 4);
    Turn(1, 2, 4);
    March(1, 3, 15); // count index 31, the drill's last count
    tallies.RecalculateAll();
    tallies.GetTallies()[0]->GetGroups()->AddToPerformerGroup("noSuchType", P(1));
    tallies.CalculatePositions(positions);

    const PerformanceEventTally& four = *tallies.GetTallies()[0];
    ASSERT_EQ(four.GetRects().size(), 2u) << "the unknown type gets no flag";
    EXPECT_TRUE(log.Has(wxLOG_Error, "Uncaptured event type=noSuchType."));
    EXPECT_EQ(four.FindRect("marchingTechnique")->rect, wxRect(120, 146, 10, 10));
    EXPECT_EQ(four.FindRect("marchingTechnique")->typeCode, CE_MARCHING_TECHNIQUE);
    EXPECT_EQ(four.FindRect("angleUpperBody")->rect, wxRect(120, 74, 10, 10));
    EXPECT_EQ(four.FindRect("angleUpperBody")->parent, &four);
    EXPECT_EQ(tallies.GetTallies()[1]->FindRect("marchingTechnique")->rect.x, 310);

    // Laid out again the flags move, none is added; past the positions they keep to the last one.
    tallies.CalculatePositions({ 0, 7 });
    EXPECT_EQ(four.GetRects().size(), 2u);
    EXPECT_EQ(four.FindRect("angleUpperBody")->rect, wxRect(7, 74, 7, 10));
    tallies.CalculatePositions({ 40 });
    EXPECT_EQ(four.FindRect("angleUpperBody")->rect, wxRect(40, 74, 15, 10)) << "a lone position";
}

TEST_F(EventTalliesTest, SelectedFlagsMarkTheirPerformersOnce)
{
    March(1, 1, 2);
    March(2, 1, 2);
    Turn(3, 1, 2);
    tallies.RecalculateAll();
    tallies.CalculatePositions(positions);
    PerformanceEventRect* march = tallies.GetTallies()[0]->FindRect("marchingTechnique");

    tallies.AddSelectedRect(march);
    tallies.AddSelectedRect(march);
    march->SetSelected(true);
    EXPECT_EQ(P(1)->GetEventSelectionCount(), 1);
    EXPECT_EQ(P(3)->GetEventSelectionCount(), 0);
    EXPECT_EQ(tallies.GetSelectedRects().size(), 1u);

    Performers().SelectPerformer("4");
    Performers().SelectMarkedPerformers();
    EXPECT_EQ(Performers().GetSelectionGroup()->GetMemberNames(), (std::vector<std::string> { "1", "2" }));

    march->SetSelected(false);
    march->SetSelected(false);
    EXPECT_EQ(P(1)->GetEventSelectionCount(), 0) << "deselecting twice lowers once";

    // Rebuilding a set forgets its selected flags without leaving marks behind.
    tallies.AddSelectedRect(march);
    tallies.CalculateTally(1, true);
    EXPECT_TRUE(tallies.GetSelectedRects().empty());
    EXPECT_EQ(P(2)->GetEventSelectionCount(), 0);

    // A flag whose tally lost its groups marks nobody and says so.
    PerformanceEventTally orphan;
    orphan.DropGroups();
    PerformanceEventRect loose;
    loose.parent = &orphan;
    loose.SetSelected(true);
    EXPECT_TRUE(loose.IsSelected());
    EXPECT_TRUE(log.Has(wxLOG_Error, "_parent->_groups does not exist"));
}

TEST_F(EventTalliesTest, TheIdleRebuildGoesSetBySetUntilTheBandEnds)
{
    March(1, 1, 1);
    March(1, 3, 1);
    bool pending = true;
    for (int set = 1; set <= 3; ++set) {
        EXPECT_TRUE(tallies.IdleStep(pending, false));
        EXPECT_EQ(PerformanceEventTallies::GetNextIdleSet(), set + 1);
    }
    EXPECT_EQ(tallies.GetTallies().size(), 2u);

    // A rubber band keeps the pass going past the last set, through sets that yield nothing.
    EXPECT_TRUE(tallies.IdleStep(pending, true));
    EXPECT_TRUE(pending);
    EXPECT_EQ(tallies.GetTallies().size(), 2u);

    EXPECT_FALSE(tallies.IdleStep(pending, false));
    EXPECT_FALSE(pending);
    EXPECT_EQ(PerformanceEventTallies::GetNextIdleSet(), 1);
    EXPECT_FALSE(tallies.IdleStep(pending, false)) << "nothing while no rebuild is pending";
}

TEST_F(EventTalliesTest, DraggedCopiesMoveTogetherAndStopAtTheLastFullCount)
{
    March(1, 1, 2);
    Turn(1, 2, 1);
    tallies.RecalculateAll();
    tallies.CalculatePositions(positions);
    tallies.AddSelectedRect(tallies.FindTally(2)->FindRect("marchingTechnique"));
    tallies.AddSelectedRect(tallies.FindTally(9)->FindRect("angleUpperBody"));

    tallies.StartDrag(9);
    tallies.MoveDraggedCopies(12, positions);
    ASSERT_EQ(tallies.GetDraggedRects().size(), 2u);
    EXPECT_EQ(tallies.GetDraggedRects()[0]->rect.x, 50);
    EXPECT_EQ(tallies.GetDraggedRects()[1]->rect.x, 120);
    EXPECT_EQ(tallies.GetDraggedRects()[1]->rect.y, 74) << "rows are kept";

    tallies.MoveDraggedCopies(40, positions);
    EXPECT_EQ(tallies.GetDraggedRects()[0]->rect.x, 310);
    EXPECT_EQ(tallies.GetDraggedRects()[1]->rect.x, 310);
    tallies.MoveDraggedCopies(3, positions);
    EXPECT_EQ(tallies.GetDraggedRects()[0]->rect.x, 0) << "kept at the first count";
    EXPECT_EQ(tallies.GetDraggedRects()[1]->rect.x, 30);
}

TEST_F(EventTalliesTest, ADropIsOneUndoStepThatRestoresExactly)
{
    // Two marching events of performers 1 and 2 three counts apart, and a turn of performer 1 in set 2.
    for (int p : { 1, 2 }) {
        March(p, 1, 2, MarchingStyle::crab);
        March(p, 1, 5, MarchingStyle::bicycle);
    }
    Turn(1, 2, 0);
    tallies.RecalculateAll();
    tallies.CalculatePositions(positions);
    for (int index : { 2, 5 })
        tallies.AddSelectedRect(tallies.FindTally(index)->FindRect("marchingTechnique"));
    tallies.AddSelectedRect(tallies.FindTally(8)->FindRect("angleUpperBody"));
    const std::string before = Snapshot();

    // Three counts to the right: the flag at 2 lands where the one at 5 stood, which moves on first.
    tallies.StartDrag(5);
    tallies.MoveDraggedCopies(8, positions);
    std::set<int> touched;
    std::unique_ptr<UndoAction> step
        = UAMoveCountEvent::MoveAll(tallies.GetDropMoves(&EventTalliesTest::MomentAt), touched);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(touched, (std::set<int> { 1, 2 }));
    for (int p : { 1, 2 }) {
        EXPECT_TRUE(Has(p, 1, 5));
        EXPECT_TRUE(Has(p, 2, 0));
        EXPECT_FALSE(Has(p, 1, 2));
    }
    EXPECT_TRUE(Has(1, 2, 3, CE_ANGLE_UPPER_BODY));
    tallies.ClearDraggedEvents();
    for (int s : touched)
        tallies.CalculateTally(s, true);
    ExpectUndoRedoUndo(std::move(step), before);
}

TEST_F(EventTalliesTest, DroppingAFlagOnItsOwnCountChangesNoEvent)
{
    March(1, 2, 3);
    tallies.RecalculateAll();
    tallies.CalculatePositions(positions);
    tallies.AddSelectedRect(tallies.FindTally(11)->FindRect("marchingTechnique"));
    const std::string before = Snapshot();
    tallies.StartDrag(11);
    tallies.MoveDraggedCopies(11, positions);
    std::set<int> touched;
    EXPECT_EQ(UAMoveCountEvent::MoveAll(tallies.GetDropMoves(&EventTalliesTest::MomentAt), touched), nullptr);
    EXPECT_EQ(touched, (std::set<int> { 2 })) << "the set is still rebuilt";
    EXPECT_TRUE(SameModel(Snapshot(), before));
}

TEST_F(EventTalliesTest, DeletingFlaggedEventsIsOneExactUndoStep)
{
    March(1, 1, 2, MarchingStyle::bicycle);
    March(1, 1, 6);
    March(2, 1, 6);
    Turn(1, 1, 6);
    Performers().SelectPerformer("1");
    tallies.RecalculateAll();
    tallies.CalculatePositions(positions);
    tallies.AddSelectedRect(tallies.FindTally(6)->FindRect("marchingTechnique"));
    const std::string before = Snapshot();

    std::unique_ptr<UAMultipleUndos> step = UACreatePerformerEvent::RemoveFlaggedEvents(tallies.GetSelectedRects());
    ASSERT_EQ(step->GetCount(), 1) << "only the selected performer is in the tally";
    EXPECT_FALSE(Has(1, 1, 6));
    EXPECT_TRUE(Has(2, 1, 6));
    EXPECT_TRUE(Has(1, 1, 6, CE_ANGLE_UPPER_BODY)) << "other types at the count stay";
    EXPECT_TRUE(Has(1, 1, 2)) << "only the event at exactly that count goes";
    ExpectUndoRedoUndo(std::move(step), before);
    EXPECT_EQ(UACreatePerformerEvent::RemoveFlaggedEvents({})->GetCount(), 0);
}

TEST_F(EventTalliesTest, FocusMarksFollowTheTimelineAndTheSubsetsNames)
{
    P(1)->SetInstrument("Trumpet");
    P(2)->SetInstrument("Trumpet");
    Performers().GetGroups().AddToPerformerGroup("Soloists", P(4));
    PerformerFocus& focus = Sets().FindDrillSet(1)->GetSubset(0)->GetFocus();
    focus.SetFocusName(PerformerFocus::kPrimaryButton, "Trumpet");
    focus.SetFocusName(PerformerFocus::kSecondaryButton, "Soloists");
    const DrillSet& set = *Sets().FindDrillSet(1);

    // Without a timeline (the slot on its default) no focus is shown.
    ports.Default(crv::ports::Timeline().IsFocusShown);
    EXPECT_TRUE(set.GetFocusMarkers().empty()) << "the timeline shows no focus";

    std::vector<int> asked;
    ports.Wire(crv::ports::Timeline().IsFocusShown, [&asked](int index) {
        asked.push_back(index);
        return true;
    });
    std::vector<DrillSet::FocusMarker> marks = set.GetFocusMarkers();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(asked, (std::vector<int> { 1, 0 })) << "secondary first";
    EXPECT_EQ(marks[0].position, P(4)->GetCurrentPosition());
    EXPECT_EQ(marks[0].colour, VECTOR4(0.9f, 0.8f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(marks[0].angle, -90.0f);
    EXPECT_EQ(marks[1].position, P(1)->GetCurrentPosition());
    EXPECT_EQ(marks[2].colour, VECTOR4(0.9f, 0.0f, 0.8f, 1.0f));
    EXPECT_FLOAT_EQ(marks[2].angle, -45.0f);

    // A name that is "None" is not looked up, and a subset group serves when no other group has the name.
    focus.SetFocusName(PerformerFocus::kPrimaryButton, "None");
    Sets().FindDrillSet(1)->GetSubset(0)->GetGroups().AddToPerformerGroup("Soloists2", P(3));
    focus.SetFocusName(PerformerFocus::kSecondaryButton, "Soloists2");
    marks = set.GetFocusMarkers();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].position, P(3)->GetCurrentPosition());
}

} // namespace
} // namespace undotest
