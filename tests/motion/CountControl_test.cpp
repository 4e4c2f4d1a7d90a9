#include "MotionTestSupport.h"

#include "model/Groups.h"
#include "model/Performer.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CEUniformChange.h"
#include "motion/CountControl.h"
#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONValue.h"

#include <gtest/gtest.h>

namespace {
std::vector<short> Counts(const CountControl& c)
{
    std::vector<short> counts;
    for (const auto& [count, obj] : c.GetEntries()) {
        EXPECT_EQ(obj.GetCount(), count);
        counts.push_back(count);
    }
    return counts;
}

std::unique_ptr<CountEvent> Upper(float angle)
{
    return std::make_unique<CEAngleUpperBody>(angle);
}

wxJSONValue Parse(const char* text)
{
    wxJSONValue value;
    wxJSONReader reader;
    EXPECT_EQ(reader.Parse(wxString::FromUTF8(text), &value), 0) << text;
    return value;
}
} // namespace

TEST(CountControl, NewAndClearedControls)
{
    CountControl c;
    EXPECT_EQ(Counts(c), std::vector<short>({ 0 }));
    EXPECT_EQ(c.GetLastEventCount(), 0);
    EXPECT_FALSE(c.HasLaterEventOfType(1700, -5));
    wxJSONValue out(wxJSONTYPE_ARRAY);
    c.EmitJson(out);
    EXPECT_EQ(out.Size(), 0);

    c.SetEventAt(3, Upper(10));
    c.Clear();
    EXPECT_EQ(c.GetLastEventCount(), -1);
    EXPECT_EQ(c.GetCountEvent(3, 1700), nullptr);
    EXPECT_FALSE(c.HasLaterEventOfType(1700, 0));
}

TEST(CountControl, EntryInEffectIsChosenByCountAlone)
{
    CountControl c;
    c.SetEventAt(2, Upper(90));
    c.SetEventAt(4, std::make_unique<CEUniformChange>("Red"));
    struct Case {
        short count;
        float upper;
        bool hasUniform;
    } cases[] = { { 1, 0, false }, { 2, 90, false }, { 3, 90, false }, { 4, 0, true }, { 100, 0, true } };
    for (const auto& k : cases) {
        EXPECT_EQ(c.GetAngleUpperBody(k.count), k.upper) << k.count;
        EXPECT_EQ(c.GetCountEvent(k.count, 1707) != nullptr, k.hasUniform) << k.count;
    }

    CountControl only3;
    only3.Clear();
    only3.SetEventAt(3, std::make_unique<CEAngleLowerBody>(45));
    EXPECT_EQ(only3.GetCountEvent(2, 1701), nullptr);
    EXPECT_EQ(only3.GetAngleLowerBody(3), 45);
    EXPECT_EQ(only3.GetAngleLowerBody(100), 45);
}

TEST(CountControl, SetReplacesAndRemoveDropsEmptyEntries)
{
    CountControl c;
    c.SetEventAt(4, Upper(10));
    c.SetEventAt(4, Upper(20));
    ASSERT_EQ(c.GetEntries().at(4).GetEventList().size(), 1u);
    EXPECT_EQ(c.GetAngleUpperBody(4), 20);

    c.SetEventAt(2, Upper(5));
    c.RemoveCountEvent(1700, 4);
    EXPECT_FALSE(c.HasCountEvent(1700, 4));
    EXPECT_EQ(Counts(c), std::vector<short>({ 0, 2 }));
    EXPECT_EQ(c.GetAngleUpperBody(5), 5);
    // The empty entry at 0 goes too when asked for.
    c.RemoveCountEvent(1700, 0);
    EXPECT_EQ(Counts(c), std::vector<short>({ 2 }));

    CountControl all;
    all.SetEventAt(1, Upper(1));
    all.SetEventAt(5, Upper(5));
    all.SetEventAt(5, std::make_unique<CEMarchingTechnique>(MarchingStyle::crab));
    all.RemoveAllEventsOfType(1700);
    EXPECT_EQ(Counts(all), std::vector<short>({ 0, 5 }));
}

TEST(CountControl, SearchesForEarlierAndLaterEvents)
{
    CountControl c;
    c.SetEventAt(2, Upper(1));
    c.SetEventAt(6, Upper(2));
    c.SetEventAt(8, std::make_unique<CEUniformChange>("x"));
    short found = 99;
    EXPECT_TRUE(c.FindPreviousEventCount(1700, -1, found));
    EXPECT_EQ(found, 6);
    EXPECT_TRUE(c.FindPreviousEventCount(1700, 5, found));
    EXPECT_EQ(found, 2);
    found = 99;
    EXPECT_FALSE(c.FindPreviousEventCount(1700, 2, found));
    EXPECT_EQ(found, 99);
    EXPECT_TRUE(c.HasLaterEventOfType(1700, 2));
    EXPECT_FALSE(c.HasLaterEventOfType(1700, 6));
    EXPECT_FALSE(c.HasLaterEventOfType(1707, 8));
}

TEST(CountControl, CopyRangeAppendShiftedAndSplit)
{
    CountControl from;
    from.Clear();
    from.SetEventAt(2, Upper(2));
    from.SetEventAt(4, Upper(4));
    CountControl into;
    into.Clear();
    for (short c : { 1, 3, 5 })
        into.SetEventAt(c, Upper(100 + c));
    into.CopyRange(2, 4, from);
    EXPECT_EQ(Counts(into), std::vector<short>({ 1, 2, 4, 5 }));
    EXPECT_EQ(into.GetAngleUpperBody(4), 4);
    // Copies, not shared events.
    EXPECT_NE(into.GetCountEvent(2, 1700), from.GetCountEvent(2, 1700));

    CountControl other;
    other.SetEventAt(0, Upper(7));
    other.SetEventAt(3, Upper(8));
    CountControl base;
    base.SetEventAt(8, Upper(-1));
    base.SetEventAt(11, Upper(-2));
    base.AppendShifted(other, 8);
    EXPECT_EQ(Counts(base), std::vector<short>({ 0, 8, 11 }));
    EXPECT_EQ(base.GetAngleUpperBody(8), 7);
    EXPECT_EQ(base.GetAngleUpperBody(11), 8);

    auto rest = base.SplitOffAt(8);
    EXPECT_EQ(Counts(base), std::vector<short>({ 0 }));
    EXPECT_EQ(Counts(*rest), std::vector<short>({ 0, 3 }));
    EXPECT_EQ(rest->GetAngleUpperBody(3), 8);
}

TEST(CountControl, JsonReadsEveryTypeMemberAndWritesInOrderSet)
{
    CountControl c;
    c.ConvertJson(Parse(R"([{"count": 2, "events": [{"angleUpperBody": {"angle": 90},
        "marchingTechnique": {"style": "crab"}, "somethingElse": {}}]},
        {"count": 65537, "events": [{"angleLowerBody": {"angle": 1}}]},
        {"count": 5, "events": []}, {"events": [{"angleLowerBody": {}}]}])"));
    // 65537 keeps its low 16 bits; the element without a count is skipped; an empty list gives no entry.
    EXPECT_EQ(Counts(c), std::vector<short>({ 0, 1, 2 }));
    const auto& list = c.GetEntries().at(2).GetEventList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetType(), 1706);
    EXPECT_EQ(list[1]->GetType(), 1700);

    wxJSONValue out(wxJSONTYPE_ARRAY);
    c.EmitJson(out);
    ASSERT_EQ(out.Size(), 2);
    EXPECT_EQ(out[1]["count"].AsInt(), 2);
    EXPECT_TRUE(out[1]["events"][0].HasMember("marchingTechnique"));
    EXPECT_TRUE(out[1]["events"][1].HasMember("angleUpperBody"));

    CountControl back;
    back.ConvertJson(out);
    EXPECT_EQ(Counts(back), Counts(c));
    EXPECT_EQ(*back.GetCountEvent(2, 1700), *c.GetCountEvent(2, 1700));
}

TEST(CountControl, ArchiveRoundTripAndOldListLayout)
{
    CountControl c;
    c.SetEventAt(2, Upper(45));
    c.SetEventAt(2, std::make_unique<CEUniformChange>("Gold", 1.0f));
    c.SetEventAt(7, std::make_unique<CEAngleLowerBody>(180));
    CountControl back;
    motiontest::Load(motiontest::Save(c), back);
    EXPECT_EQ(Counts(back), Counts(c));
    EXPECT_EQ(*back.GetCountEvent(2, 1707), *c.GetCountEvent(2, 1707));
    EXPECT_EQ(back.GetAngleLowerBody(7), 180);

    // Version 1 without an entry at 0 yields none at 0.
    CountControl noZero;
    noZero.Clear();
    noZero.SetEventAt(3, Upper(1));
    CountControl readNoZero;
    motiontest::Load(motiontest::Save(noZero), readNoZero);
    EXPECT_EQ(Counts(readNoZero), std::vector<short>({ 3 }));

    // Version 0 kept a list of count objects; each lands under its own count.
    CountControl old;
    motiontest::Load(motiontest::ReadFixture("countcontrol_v0.txt"), old);
    EXPECT_EQ(Counts(old), std::vector<short>({ 0, 6 }));
    EXPECT_EQ(old.GetAngleUpperBody(6), 90);
}

TEST(CountControl, EventTallyGroupsThePerformerByEventType)
{
    CountControl c;
    c.SetEventAt(4, Upper(10));
    c.SetEventAt(4, std::make_unique<CEUniformChange>("Red"));
    Groups tally;
    EXPECT_FALSE(c.AddToEventTally(4, tally));
    auto performer = std::make_shared<Performer>("12");
    tally.AddToPerformerGroup("CURRENT_PERFORMER", performer);
    EXPECT_TRUE(c.AddToEventTally(4, tally));
    EXPECT_EQ(tally.GetGroupMemberCount("angleUpperBody"), 1);
    EXPECT_EQ(tally.GetGroupMemberCount("uniformChange"), 1);
    EXPECT_EQ(tally.GetGroupMemberCount("angleLowerBody"), 0);
    // No entry at the count, or an entry without events: nothing to tally.
    EXPECT_FALSE(c.AddToEventTally(3, tally));
    EXPECT_FALSE(c.AddToEventTally(0, tally));
}
