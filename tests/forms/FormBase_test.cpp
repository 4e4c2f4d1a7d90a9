// The shared behaviour of forms: bounds, names, dots, copies, and the performers standing on the dots.

#include "FormsFixture.h"
#include "forms/BoundsAccumulator.h"
#include "forms/FormLine.h"
#include "foundation/Codes.h"

#include <map>

using namespace formtest;

namespace {

// A complete line from (0, 0) to (length, 0) named kFormName; with dots > 0 it carries that many dots 1 apart
// when length is dots - 1.
std::shared_ptr<FormLine> MakeLine(float length, int dots)
{
    auto line = std::make_shared<FormLine>();
    line->SetName(kFormName);
    line->SetPoint({ 0.0f, 0.0f }, 0);
    line->SetPoint({ length, 0.0f }, 1);
    line->SetComplete(true);
    if (dots > 0)
        line->SetNumberOfDots(dots);
    return line;
}

} // namespace

TEST(BoundsAccumulatorTest, KeepsExtremePointsWithTheirTiesAndCentre)
{
    BoundsAccumulator bounds;
    bounds.AddPoint({ 0, 0, 0 });
    bounds.AddPoint({ 2, 0, 0 });
    bounds.AddPoint({ -1, 0, 0 });
    ExpectPoint(bounds.GetMinXPoint(), -1, 0);
    ExpectPoint(bounds.GetMaxXPoint(), 2, 0);
    ExpectPoint(bounds.GetMaxYPoint(), 0, 0); // the first of the equal y
    ExpectPoint(bounds.GetMinYPoint(), -1, 0); // the smallest x among the equal y
    ExpectPoint(bounds.GetCenter(), 0.5f, 0);
    EXPECT_FLOAT_EQ(bounds.GetWidth(), 3.0f);

    bounds.Reset();
    bounds.AddPoint({ 5, 7, 0 });
    ExpectPoint(bounds.GetMinXPoint(), 5, 7);
    ExpectPoint(bounds.GetMinYPoint(), 5, 7);
    ExpectPoint(bounds.GetCenter(), 5, 7);
}

TEST(ParseFormNameTest, ReadsSetSubsetAndNumberOfFormAndBullPenNames)
{
    struct Case {
        std::string name;
        bool ok;
        int set, subset, number;
    };
    const Case cases[] = {
        { "Form 3 Set 2 Subset 1", true, 2, 1, 3 },
        { "BullPen 0 Set 1 Subset 0", true, 1, 0, 0 },
        { "New Form", false, -7, -7, -7 },
        { "form 3 Set 2 Subset 1", false, -7, -7, -7 },
    };
    for (const Case& c : cases) {
        int set = -7, subset = -7, number = -7;
        EXPECT_EQ(ParseFormName(c.name, &set, &subset, &number), c.ok) << c.name;
        EXPECT_EQ(set, c.set) << c.name;
        EXPECT_EQ(subset, c.subset) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
}

TEST_F(FormsFixture, NewFormHasItsStartValues)
{
    FormLine line;
    EXPECT_EQ(line.GetName(), "New Form");
    EXPECT_EQ(line.GetDotCount(), 0);
    EXPECT_EQ(line.GetType(), FORM_LINE);
    EXPECT_TRUE(line.GetLabelSide());
    EXPECT_FALSE(line.GetAlternateSides());
    EXPECT_TRUE(line.CanPopPerformers());
    EXPECT_EQ(line.GetPickedFirst(), 0);
    EXPECT_EQ(line.GetPickedLast(), 0);
    EXPECT_FALSE(line.HasDotRange());
    EXPECT_FALSE(line.HasGroupOrder());
}

TEST_F(FormsFixture, AddFirstDotOnlyFillsAnEmptyForm)
{
    auto line = MakeLine(4.0f, 0);
    line->AddFirstDot({ 9, 9, 0 });
    ASSERT_EQ(line->GetDotCount(), 1);
    ExpectPoint(line->GetDotPosition(0), 0, 0); // the line's own first dot goes on its start point
    line->AddFirstDot({ 9, 9, 0 });
    EXPECT_EQ(line->GetDotCount(), 1);
}

TEST_F(FormsFixture, RemoveEmptyDotsKeepsTwoDotsAndEveryOccupiedOne)
{
    struct Case {
        int dots;
        std::map<int, int> occupied;
        std::vector<std::string> expected;
    };
    // A form without performers has nothing to fit and keeps its dots.
    const Case cases[] = {
        { 3, {}, { "", "", "" } },
        { 5, { { 1, 1 }, { 3, 2 } }, { "1", "2" } },
        { 4, { { 2, 1 } }, { "", "1" } },
        { 2, {}, { "", "" } },
    };
    for (const Case& c : cases) {
        auto line = MakeLine(static_cast<float>(c.dots - 1), c.dots);
        for (const auto& [dot, performer] : c.occupied)
            ASSERT_TRUE(line->PutPerformerOnDot(P(performer)->GetName(), dot));
        line->RemoveEmptyDots();
        EXPECT_EQ(Names(*line), c.expected) << c.dots << " dots";
        EXPECT_FALSE(line->HasGroupOrder());
    }
}

TEST_F(FormsFixture, FindNearestDotTakesTheFirstOfEquallyNearDots)
{
    auto line = MakeLine(2.0f, 3);
    int index = -1;
    ExpectPoint(line->FindNearestDot({ 0.5f, 1.0f, 0 }, &index), 0, 0);
    EXPECT_EQ(index, 0);
    ExpectPoint(line->FindNearestDot({ 1.9f, 0, 0 }, &index), 2, 0);
    EXPECT_EQ(index, 2);

    FormLine empty;
    ExpectPoint(empty.FindNearestDot({ 1, 1, 0 }, &index), 0, 0);
    EXPECT_EQ(index, 0);
}

TEST_F(FormsFixture, ACopyNeverTakesTheFormOffItsPerformersButTheSourceDoes)
{
    auto line = MakeLine(2.0f, 3);
    ASSERT_TRUE(line->PutPerformerOnDot("1", 0));
    ASSERT_TRUE(line->PutPerformerOnDot("2", 2));
    {
        std::shared_ptr<Form> copy = line->Duplicate();
        EXPECT_FALSE(copy->CanPopPerformers());
        EXPECT_EQ(Names(*copy), Names(*line));
        copy->RemoveAllPerformers(false);
    }
    EXPECT_EQ(P(1)->GetFormName(1, 0), kFormName);
    EXPECT_EQ(P(2)->GetFormName(1, 0), kFormName);
    line.reset();
    EXPECT_EQ(P(1)->GetFormName(1, 0), "");
    EXPECT_EQ(P(2)->GetFormName(1, 0), "");
}

TEST_F(FormsFixture, RenamingRewritesThePerformersRecordsOnlyForANewName)
{
    auto line = MakeLine(2.0f, 3);
    ASSERT_TRUE(line->PutPerformerOnDot("1", 1));
    line->SetCanPopPerformers(false);
    line->SetName(kFormName);
    EXPECT_FALSE(line->CanPopPerformers());

    line->SetName("Form 2 Set 1 Subset 0");
    EXPECT_TRUE(line->CanPopPerformers());
    EXPECT_EQ(P(1)->GetFormName(1, 0), "Form 2 Set 1 Subset 0");
}

// Putting groups on dots: a table of starting dots, taken dots, picked range and group.
TEST_F(FormsFixture, InsertGroupFillsTheRangeOrInsertsAfterIt)
{
    struct Case {
        const char* what;
        int dots;
        std::map<int, int> occupied;
        int r0, r1;
        std::vector<int> group;
        std::vector<std::string> names;
        std::vector<int> indices;
        std::vector<int> released;
    };
    const Case cases[] = {
        { "free range", 5, { { 2, 7 }, { 3, 8 } }, 1, 1, { 1, 2, 3 }, { "", "1", "2", "3", "" }, { 1, 2, 3 },
            { 7, 8 } },
        { "taken start", 5, { { 1, 7 }, { 3, 8 } }, 1, 1, { 1, 2, 3 }, { "", "7", "1", "2", "3", "8", "" }, { 2, 3, 4 },
            {} },
        { "no dots", 0, {}, 0, 0, { 1, 2, 3, 4 }, { "1", "2", "3", "4" }, { 0, 1, 2, 3 }, {} },
        { "range at the end", 5, {}, 3, 4, { 1, 2, 3 }, { "", "", "", "1", "2", "3" }, { 3, 4, 5 }, {} },
        { "range past the end", 2, {}, 6, 9, { 1, 2 }, { "", "", "1", "2" }, { 2, 3 }, {} },
    };
    for (const Case& c : cases) {
        auto line = MakeLine(4.0f, c.dots);
        for (const auto& [dot, performer] : c.occupied)
            ASSERT_TRUE(line->PutPerformerOnDot(P(performer)->GetName(), dot));
        line->SetPickedDotRange(c.r0, c.r1);
        auto group = GroupOf(c.group);
        line->InsertGroup(group.get());
        EXPECT_EQ(Names(*line), c.names) << c.what;
        EXPECT_EQ(line->GetGroupDotIndices(), c.indices) << c.what;
        EXPECT_TRUE(line->HasGroupOrder()) << c.what;
        for (int n : c.group)
            EXPECT_EQ(P(n)->GetFormName(1, 0), kFormName) << c.what;
        for (int n : c.released)
            EXPECT_EQ(P(n)->GetFormName(1, 0), "") << c.what << " performer " << n;
        // The line spreads its performers over its whole length, each at its dot.
        for (int i = 0; i < line->GetDotCount(); ++i) {
            if (auto performer = line->GetDot(i)->GetPerformer())
                ExpectPoint(performer->GetPositionAtSubset(1, 0), line->GetDotPosition(i).x, 0);
        }
        ExpectPoint(line->GetDotPosition(line->GetDotCount() - 1), 4, 0);
    }
}

TEST_F(FormsFixture, ShiftingSlidesNamesAndKeepsTheGroupListOnItsPerformers)
{
    struct Case {
        int places;
        std::vector<std::string> names;
        std::vector<int> indices;
    };
    const Case cases[] = {
        { 1, { "2", "3", "4", "1" }, { 0, 1 } }, { -1, { "4", "1", "2", "3" }, { 2, 3 } },
        { 5, { "2", "3", "4", "1" }, { 0, 1 } }, // more than the dot count wraps
    };
    for (const Case& c : cases) {
        auto line = MakeLine(3.0f, 4);
        ASSERT_TRUE(line->PutPerformerOnDot("1", 0));
        ASSERT_TRUE(line->PutPerformerOnDot("4", 3));
        line->SetPickedDotRange(1, 2);
        auto group = GroupOf({ 2, 3 });
        line->InsertGroup(group.get());
        ASSERT_EQ(line->GetGroupDotIndices(), (std::vector<int> { 1, 2 }));
        line->ShiftPerformers(c.places);
        EXPECT_EQ(Names(*line), c.names) << c.places;
        EXPECT_EQ(line->GetGroupDotIndices(), c.indices) << c.places;
        for (int i = 0; i < 4; ++i)
            ExpectPoint(P(std::stoi(c.names[i]))->GetPositionAtSubset(1, 0), static_cast<float>(i), 0);
    }
}

TEST_F(FormsFixture, ReversingAllAndTheLastSelection)
{
    auto line = MakeLine(4.0f, 5);
    line->SetPickedDotRange(0, 0);
    auto all = GroupOf({ 1, 2, 3, 4, 5 });
    line->InsertGroup(all.get());
    line->ReversePerformers();
    EXPECT_EQ(Names(*line), (std::vector<std::string> { "5", "4", "3", "2", "1" }));
    EXPECT_EQ(line->GetGroupDotIndices(), (std::vector<int> { 4, 3, 2, 1, 0 }));
    ExpectPoint(P(5)->GetPositionAtSubset(1, 0), 0, 0);

    auto other = MakeLine(4.0f, 5);
    other->SetName("Form 2 Set 1 Subset 0");
    other->SetPickedDotRange(2, 2);
    auto three = GroupOf({ 6, 7, 8 });
    other->InsertGroup(three.get());
    other->ReverseSelectedPerformers();
    EXPECT_EQ(Names(*other), (std::vector<std::string> { "", "", "8", "7", "6" }));
    EXPECT_EQ(other->GetGroupDotIndices(), (std::vector<int> { 2, 3, 4 }));
}

TEST_F(FormsFixture, SwappingPerformersOnDots)
{
    auto line = MakeLine(2.0f, 3);
    ASSERT_TRUE(line->PutPerformerOnDot("1", 0));
    ASSERT_TRUE(line->PutPerformerOnDot("2", 2));

    EXPECT_FALSE(line->SwapPerformerOnDot(P(3), P(1)));
    EXPECT_TRUE(log.Has(wxLOG_Error, "Could not find performer 3"));
    EXPECT_EQ(Names(*line), (std::vector<std::string> { "1", "", "2" }));

    EXPECT_TRUE(line->SwapPerformerOnDot(P(1), P(2)));
    EXPECT_EQ(Names(*line), (std::vector<std::string> { "2", "", "1" }));

    EXPECT_FALSE(line->SwapPerformerOnDot(P(2), P(3)));
    EXPECT_EQ(Names(*line), (std::vector<std::string> { "3", "", "1" }));
    EXPECT_EQ(P(2)->GetFormName(1, 0), "");
}

TEST_F(FormsFixture, PutPerformerOnDotRefusesBadOrTakenDots)
{
    auto line = MakeLine(2.0f, 3);
    ASSERT_TRUE(line->PutPerformerOnDot("1", 1));
    EXPECT_FALSE(line->PutPerformerOnDot("2", -1));
    EXPECT_FALSE(line->PutPerformerOnDot("2", 3));
    EXPECT_FALSE(line->PutPerformerOnDot("2", 1));
    EXPECT_EQ(Names(*line), (std::vector<std::string> { "", "1", "" }));
    EXPECT_EQ(P(2)->GetFormName(1, 0), "");
}

TEST_F(FormsFixture, SettingTheSamePerformerAgainOnlyWarns)
{
    auto line = MakeLine(2.0f, 3);
    ASSERT_TRUE(line->PutPerformerOnDot("1", 1));
    line->GetDot(1)->SetPerformer("1");
    EXPECT_TRUE(log.Has(wxLOG_Warning, "performer is already on this dot"));
    EXPECT_EQ(P(1)->GetFormName(1, 0), kFormName);
}

TEST_F(FormsFixture, MoveAllPerformersLetsGoAPerformerRecordingAnotherForm)
{
    auto line = MakeLine(2.0f, 3);
    ASSERT_TRUE(line->PutPerformerOnDot("1", 0));
    ASSERT_TRUE(line->PutPerformerOnDot("2", 2));
    P(1)->SetFormW("Form 9 Set 1 Subset 0");
    line->MoveAllPerformers();
    EXPECT_TRUE(log.Has(wxLOG_Error, "performer 1 doesn't have this form"));
    EXPECT_EQ(Names(*line), (std::vector<std::string> { "", "", "2" }));
    EXPECT_EQ(P(1)->GetFormName(1, 0), "Form 9 Set 1 Subset 0");
    ExpectPoint(P(2)->GetPositionAtSubset(1, 0), 2, 0);
}

TEST_F(FormsFixture, ADotWhosePerformerIsGoneReadsAsFree)
{
    auto line = MakeLine(2.0f, 3);
    line->GetDot(1)->SetPerformerName("99");
    EXPECT_EQ(line->GetNumberOfPerformers(), 0);
    EXPECT_EQ(line->GetDot(1)->GetStoredPerformerName(), "");
}

TEST_F(FormsFixture, CreatePerformerGroupListsPerformersInDotOrder)
{
    auto line = MakeLine(2.0f, 3);
    ASSERT_TRUE(line->PutPerformerOnDot("2", 0));
    ASSERT_TRUE(line->PutPerformerOnDot("1", 2));
    std::unique_ptr<PerformerGroup> group(line->CreatePerformerGroup());
    EXPECT_EQ(group->GetName(), kFormName);
    EXPECT_EQ(group->GetMemberNames(), (std::vector<std::string> { "2", "1" }));
}

TEST_F(FormsFixture, TakingPerformersOffByNameOrOutsideAGroup)
{
    auto line = MakeLine(3.0f, 4);
    line->SetPickedDotRange(0, 0);
    auto all = GroupOf({ 1, 2, 3, 4 });
    line->InsertGroup(all.get());

    line->RemovePerformerByName("2");
    EXPECT_EQ(Names(*line), (std::vector<std::string> { "1", "", "3", "4" }));
    EXPECT_EQ(P(2)->GetFormName(1, 0), "");

    auto keep = GroupOf({ 3 });
    line->RemoveAllPerformersExceptGroup(keep.get(), true);
    EXPECT_EQ(Names(*line), (std::vector<std::string> { "", "", "3", "" }));
    EXPECT_EQ(P(1)->GetFormName(1, 0), "");
    EXPECT_EQ(P(3)->GetFormName(1, 0), kFormName);

    line->RemoveAllPerformers(false);
    EXPECT_EQ(line->GetNumberOfPerformers(), 0);
    EXPECT_EQ(P(3)->GetFormName(1, 0), ""); // a live form lets go even without pop
}

// The field view's hover over a form in the current subset: an unselected form takes its normal state while the
// mouse is over it and its inactive state again when the mouse leaves; a selected form keeps its state.
TEST_F(FormsFixture, HoverShowsTheNormalStateAndLeavingGivesBackTheInactiveOne)
{
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(0.0f, 0.0f), 0);
    line->SetPoint(VECTOR2(1.0f, 0.0f), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(3);
    ASSERT_TRUE(sets.FindDrillSet(1)->AddForm(line, 1, false));
    line->SetInactiveState();
    const unsigned int overBody[] = { crv::code::PICK_FORM, 0, crv::code::PICK_BODY };

    sets.HoverHits(3, overBody);
    EXPECT_EQ(line->GetFormState(), crv::code::FORM_STATE_NORMAL);
    sets.ClearHover();
    EXPECT_EQ(line->GetFormState(), crv::code::FORM_STATE_INACTIVE);

    line->SetSelectedState();
    sets.HoverHits(3, overBody);
    EXPECT_EQ(line->GetFormState(), crv::code::FORM_STATE_SELECTED);
    sets.ClearHover();
    EXPECT_EQ(line->GetFormState(), crv::code::FORM_STATE_SELECTED);
}
