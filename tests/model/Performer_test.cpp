#include "ModelFixture.h"
#include "model/SettingsPort.h"

#include <map>

namespace {

class PerformerTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        BuildDrill();
    }
};

TEST_F(PerformerTest, PositionsAlongTheDrillWithoutPaths)
{
    auto p = P(1);
    struct Case {
        int set, count;
        VECTOR3 want;
    };
    const Case cases[] = {
        { 1, 0, { 1, 1, 0 } }, { 1, 4, { 1, 1.5f, 0 } }, { 2, 0, { 1, 2, 0 } }, { 2, 6, { 1, 2.75f, 0 } },
        { 3, 4, { 1, 3.25f, 0 } }, { 3, 12, { 1, 3.5f, 0 } }, { 3, 99, { 1, 3, 0 } }, // past the set: its dot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " count " << c.count);
        ExpectNear(p->GetPositionAtCount(c.set, c.count), c.want);
    }
    ExpectNear(p->GetPositionAtSubset(3, 1), VECTOR3(1, 3.5f, 0));
    ExpectNear(p->GetPositionAtSubset(3, 7), VECTOR3(1, 3, 0)) << "a missing subset gives the set's dot";
    ExpectNear(p->GetPreviousSubsetStartPosition(3, 0), VECTOR3(1, 2, 0));
    EXPECT_NEAR(p->GetLengthOfPathForSet(1, 0), 1.0f, 1e-5f);
    EXPECT_NEAR(p->GetStepSize(2, 0), 1.0f / 8.0f, 1e-5f);
    EXPECT_EQ(p->GetLengthOfPathForSet(3, 5), 0.0f);
}

TEST_F(PerformerTest, SubsetNavigationAndLabels)
{
    auto p = P(2);
    int s = 0, u = 0;
    EXPECT_TRUE(p->GetNextSubset(3, 0, s, u));
    EXPECT_EQ(std::make_pair(s, u), std::make_pair(3, 1));
    EXPECT_FALSE(p->GetNextSubset(3, 1, s, u));
    p->GetPreviousSubset(3, 0, s, u);
    EXPECT_EQ(std::make_pair(s, u), std::make_pair(2, 0));
    p->GetPreviousSubset(2, 4, s, u);
    EXPECT_EQ(std::make_pair(s, u), std::make_pair(1, 0)) << "a subset the performer lacks";

    p->SetLabel(VECTOR2(1, 0), 20.0f, 3, 0);
    EXPECT_EQ(p->GetLabelDirection(3, 1), VECTOR2(0, 1)) << "subset 1 has its own data";
    p->DeleteSubset(3, 1);
    EXPECT_EQ(p->GetLabelDirection(3, 1), VECTOR2(1, 0)) << "the nearest earlier subset's label";
    EXPECT_EQ(p->GetLabelLength(3, 1), 20.0f);
    EXPECT_EQ(p->GetLabelDirection(9, 0), VECTOR2(0, 1));
    EXPECT_EQ(p->GetLabelLength(9, 0), 40.0f);
    EXPECT_EQ(p->GetLabelOffset(3, 0), VECTOR2(20, 0));
    p->SetLabelOffset(3, 0, VECTOR2(0, -30));
    EXPECT_EQ(p->GetLabelDirection(3, 0), VECTOR2(0, -1));
    EXPECT_EQ(p->GetLabelLength(3, 0), 30.0f);
}

TEST_F(PerformerTest, FormNames)
{
    auto p = P(1);
    p->SetFormW("Form 2 Set 3 Subset 1");
    EXPECT_EQ(p->GetFormName(3, 1), "Form 2 Set 3 Subset 1");
    EXPECT_TRUE(p->HasFormName("Form 2 Set 3 Subset 1"));
    EXPECT_FALSE(p->HasFormName("Form 3 Set 3 Subset 1"));
    p->RemoveFormWithName("Form 3 Set 3 Subset 1");
    EXPECT_EQ(p->GetFormName(3, 1), "Form 2 Set 3 Subset 1") << "another form's name is kept";
    p->RemoveFormWithName("Form 2 Set 3 Subset 1");
    EXPECT_EQ(p->GetFormName(3, 1), "");
    for (const char* bad : { "Form x Set 3 Subset 1", "Form 1 Set 9 Subset 0", "", "Form 1 Set 3 Subset 1 junk",
             "Shape 1 Set 3 Subset 1" }) {
        p->SetFormW(bad);
        EXPECT_FALSE(p->HasFormName(bad)) << bad;
    }
    // The bull pen's rows are forms of set 1, subset 0.
    int set = 0, subset = 0;
    EXPECT_TRUE(Performer::ParseFormSetAndSubset("BullPen 2 Set 1 Subset 0", set, subset));
    EXPECT_EQ(set, 1);
    EXPECT_EQ(subset, 0);
}

TEST_F(PerformerTest, RevertSkipOverAndStepThrough)
{
    auto& s = Sets();
    s.SetCurrentSetAndCount(3, 0);
    Performers().SelectPerformer("1");
    Performers().RevertSelectionTo(1, 0, false);
    ExpectNear(P(1)->GetPositionAtSubset(3, 0), VECTOR3(1, 1, 0));
    ExpectNear(P(1)->GetPositionAtSubset(2, 0), VECTOR3(1, 2, 0)) << "skip over leaves the sets between";
    ExpectNear(P(2)->GetPositionAtSubset(3, 0), VECTOR3(2, 3, 0)) << "only the selection";

    s.SetCurrentSubsetAndCount(3, 1, 0);
    Performers().SelectPerformer("2", true);
    Performers().RevertSelectionTo(1, 0, true);
    for (auto [set, subset] : { std::pair { 2, 0 }, { 3, 0 }, { 3, 1 } })
        ExpectNear(P(2)->GetPositionAtSubset(set, subset), VECTOR3(2, 1, 0));

    // Backwards: set 1 takes the current subset's position, walking back.
    s.SetCurrentSetAndCount(1, 0);
    Performers().SelectPerformer("3", true);
    Performers().RevertSelectionTo(2, 0, true);
    ExpectNear(P(3)->GetPositionAtSubset(1, 0), VECTOR3(3, 2, 0));
    Performers().RevertSelectionTo(1, 0, true);
    ExpectNear(P(3)->GetPositionAtSubset(1, 0), VECTOR3(3, 2, 0)) << "reverting to the current subset does nothing";
}

TEST_F(PerformerTest, RevertOnAChainMissingTheTargetEnds)
{
    // Performer 4 leaves subset 3.1, so a walk from it can never arrive there; it must still end.
    P(4)->DeleteSubset(3, 1);
    P(4)->Revert(1, 0, 3, 1, true, true);
    ExpectNear(P(4)->GetPositionAtSubset(3, 0), VECTOR3(4, 1, 0));
}

TEST_F(PerformerTest, SwitchPerformersRotatesDotsOverTheSpan)
{
    Sets().SetCurrentSetAndCount(2, 0);
    auto group = Performers().GetPerformersInSubset(1, 0);
    ASSERT_EQ(group->GetCount(), 4);
    Performers().SwitchPerformers(*group, 1, 3, 0);
    for (int i = 1; i <= 4; ++i) {
        const float from = float(i % 4 + 1);
        SCOPED_TRACE(i);
        ExpectNear(P(i)->GetPositionAtSubset(2, 0), VECTOR3(from, 2, 0));
        ExpectNear(P(i)->GetPositionAtSubset(3, 0), VECTOR3(from, 3, 0));
        ExpectNear(P(i)->GetPositionAtSubset(3, 1), VECTOR3(float(i), 3.5f, 0)) << "after the span";
        ExpectNear(P(i)->GetPositionAtSubset(1, 0), VECTOR3(float(i), 1, 0)) << "before the span";
    }
    Performers().SwitchPerformers(*group, 4, 3, 0);
    ExpectNear(P(1)->GetPositionAtSubset(2, 0), VECTOR3(2, 2, 0)) << "a rotation outside 1 ... n - 1 is refused";
}

TEST_F(PerformerTest, CopyPastePositionsAndMoveSelection)
{
    auto& pl = Performers();
    auto group = pl.GetPerformersInSubset(1, 0);
    pl.CopyPerformerPositions(*group, 1, 0);
    EXPECT_TRUE(pl.HasCopiedPositions());
    pl.PastePerformerPositions(2, 0);
    ExpectNear(P(3)->GetPositionAtSubset(2, 0), VECTOR3(3, 1, 0));
    ExpectNear(P(3)->GetPositionAtCount(1, 4), VECTOR3(3, 1, 0)) << "set 1 now stands";

    pl.DeletePerformer("4");
    pl.PastePerformerPositions(3, 1);
    ExpectNear(P(1)->GetPositionAtSubset(3, 1), VECTOR3(1, 1, 0));

    Sets().SetCurrentSetAndCount(2, 0);
    pl.SelectPerformer("1", true);
    pl.SelectPerformer("3");
    pl.MoveSelectedPerformers(VECTOR3(0.5f, 0, 0));
    ExpectNear(P(1)->GetCurrentPosition(), VECTOR3(1.5f, 1, 0));
    pl.FlipSelected(0);
    ExpectNear(P(1)->GetPositionAtSubset(2, 0), VECTOR3(3.5f, 1, 0));
    ExpectNear(P(3)->GetPositionAtSubset(2, 0), VECTOR3(1.5f, 1, 0));
}

// Records what the set data asks of the motion for holds.
class HoldMotion : public crv::PerformerMotionBase {
public:
    bool holdAtStart = false, holdAtEnd = false;
    std::vector<std::string>* calls = nullptr;
    void Log(const std::string& c) const { calls->push_back(c); }

    std::unique_ptr<PerformerMotionBase> Clone() const override { return std::make_unique<HoldMotion>(*this); }
    void Assign(const PerformerMotionBase&) override { }
    VECTOR3 GetPositionAtPercent(float) const override { return {}; }
    float GetAngleAtCount(int) const override { return 0; }
    float GetStepSizeAtCount(int) const override { return 0; }
    float GetMaxStepSizeOfSubset(int) const override { return 0; }
    int GetTotalCounts() const override { return 0; }
    float GetLength() const override { return 0; }
    float GetLengthOfSubsetPath(int) const override { return 0; }
    void RecalculatePercents(int) override { }
    std::vector<int> GetSubsets() const override { return { 0 }; }
    int GetNumberOfPaths() const override { return 1; }
    VECTOR3 GetSubsetStartPosition(int) const override { return {}; }
    void InsertSubsetAtCount(int, int) override { }
    bool DeleteSubset(int) override { return true; }
    void ShiftSubsets(int, int) override { }
    void MoveSubsetStart(int, int) override { }
    std::unique_ptr<PerformerMotionBase> SplitOffFromSubset(int) override { return Clone(); }
    void AppendFrom(const PerformerMotionBase&, int) override { }
    void CopyFrom(int, const PerformerMotionBase&, int, bool) override { }
    int GetStartHoldCounts(int) const override { return 0; }
    int GetEndHoldCounts(int) const override { return 0; }
    bool IsSubholdAtSubsetStart(int) const override { return holdAtStart; }
    bool IsSubholdAtSubsetEnd(int) const override { return holdAtEnd; }
    bool HasSubhold(int) const override { return holdAtStart || holdAtEnd; }
    void AddStartHold(int, int c) override { Log("AddStartHold " + std::to_string(c)); }
    void AddEndHold(int, int c) override { Log("AddEndHold " + std::to_string(c)); }
    void SetStartHoldCounts(int, int c) override { Log("SetStartHoldCounts " + std::to_string(c)); }
    void SetEndHoldCounts(int, int c) override { Log("SetEndHoldCounts " + std::to_string(c)); }
    void RemoveStartHold(int) override { Log("RemoveStartHold"); }
    void RemoveEndHold(int) override { Log("RemoveEndHold"); }
    int RemoveSubholds(int) override { return 0; }
    void SetStartPosition(const VECTOR3&) override { }
    void SetEndPosition(const VECTOR3&) override { }
    void SetSubsetStartPosition(int, const VECTOR3&) override { }
    void ResetSubsetPath(int) override { }
    void SetSubsetPath(int, const Bezier&) override { }
    float GetCountFactorForSubset(int) const override { return 1; }
    void SetCountFactorForSubset(int, float) override { }
    void Save(crv::misc::ArchiveTokenWriter&) const override { }
    void Load(boost::archive::text_iarchive&) override { }
    void EmitJson(wxJSONValue&) const override { }
    void ConvertJson(const wxJSONValue&) override { }
};

TEST(PerformerSetDataHolds, AddResizeOrRemove)
{
    struct Case {
        bool start, hasHold;
        int counts;
        const char* want;
    };
    const Case cases[] = {
        { true, false, 2, "AddStartHold 2" },
        { true, false, 0, "" },
        { true, true, 3, "SetStartHoldCounts 3" },
        { true, true, 0, "RemoveStartHold" },
        { true, true, -1, "RemoveStartHold" },
        { false, false, 2, "AddEndHold 2" },
        { false, true, 5, "SetEndHoldCounts 5" },
        { false, true, 0, "RemoveEndHold" },
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        PerformerSetData data;
        auto motion = std::make_unique<HoldMotion>();
        motion->calls = &calls;
        (c.start ? motion->holdAtStart : motion->holdAtEnd) = c.hasHold;
        data.SetMotionControl(std::move(motion));
        if (c.start)
            data.SetStartHold(1, c.counts);
        else
            data.SetEndHold(1, c.counts);
        EXPECT_EQ(calls.empty() ? std::string() : calls.front(), c.want)
            << (c.start ? "start" : "end") << " hold=" << c.hasHold << " counts=" << c.counts;
    }
}

TEST(PerformerListText, StepSizesAndMarkerLetters)
{
    EXPECT_EQ(PerformerListSingleton::GetStepSizeText(0.0f), "Halt");
    EXPECT_EQ(PerformerListSingleton::GetStepSizeText(0.1875f), "8.00 to 5");
    EXPECT_EQ(PerformerListSingleton::GetStepSizeText(0.375f), "4.00 to 5");
    {
        crvtest::PortOverrides colloquial;
        colloquial.Wire(crv::ports::Settings().GetDotSheetColloquialStepSize, [] { return true; });
        EXPECT_EQ(PerformerListSingleton::GetStepSizeText(0.125f), "Small");
        EXPECT_EQ(PerformerListSingleton::GetStepSizeText(0.1875f), "Medium");
        EXPECT_EQ(PerformerListSingleton::GetStepSizeText(0.375f), "Large");
    }

    const std::map<int, wxString> letters { { 1801, "S" }, { 1815, "D" }, { 1907, "U" }, { 1963, "Z" }, { 2000, "G" },
        { 2500, "G" }, { 1800, "" }, { 1999, "" } };
    for (const auto& [code, letter] : letters)
        EXPECT_EQ(PerformerListSingleton::GetInstrumentMarkerLetter(code), letter) << code;
}

} // namespace

namespace {

// Emptying a large drill frees its performers on the job threads before it returns: every performer no one else
// holds is gone, one held elsewhere lives on whole, and the list is ready for the next drill.
TEST_F(PerformerTest, EmptyingALargeDrillFreesEveryPerformerBeforeItReturns)
{
    while (Sets().GetNumberOfSets() < 10)
        Sets().AddNewSet(8, -1, false, true);
    for (int i = 0; i < 400; ++i) {
        auto p = Performers().AddPerformer(0.5f * static_cast<float>(i % 40), static_cast<float>(i / 40));
        for (int set = 2; set <= 10; ++set)
            p->SetPosition(VECTOR3(static_cast<float>(set), 0.0f, 0.0f), set, 0);
    }
    std::vector<std::weak_ptr<Performer>> all;
    for (const auto& p : Performers().GetPerformerList())
        all.push_back(p);
    ASSERT_GE(all.size(), 400u);
    const std::shared_ptr<Performer> kept = Performers().GetPerformerList()[123];
    const std::string keptName = kept->GetName();

    Performers().Reset();
    EXPECT_EQ(Performers().GetPerformerCount(), 0);
    size_t alive = 0;
    for (const auto& p : all)
        alive += p.expired() ? 0 : 1;
    EXPECT_EQ(alive, 1u) << "only the performer held here";
    EXPECT_EQ(kept->GetName(), keptName);
    ExpectNear(kept->GetPositionAtSubset(10, 0), VECTOR3(10, 0, 0));
    Performers().AddPerformer(1, 1);
    EXPECT_EQ(Performers().GetPerformerCount(), 1);
}

} // namespace
