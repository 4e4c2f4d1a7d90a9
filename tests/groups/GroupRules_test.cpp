#include "model/DrillSet.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/Subset.h"
#include "timeline/TimelineFixture.h"
#include "tools/motion/GroupNameRules.h"
#include "tools/motion/PlugSetDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using crv::groups::CheckGroupName;
using crv::groups::NameVerdict;

TEST(GroupNameRules, NamesTakenAnywhereAreRefusedButAGroupMayKeepItsOwn)
{
    const std::vector<std::string> taken = { "Trumpet", "Form 1 Set 1 Subset 0", "Front", "Back" };
    const struct {
        const char* name;
        const char* own;
        NameVerdict verdict;
    } cases[] = {
        { "", "", NameVerdict::Empty },
        { "", "Front", NameVerdict::Empty },
        { "Wings", "", NameVerdict::Free },
        { "Trumpet", "", NameVerdict::Taken },
        { "Form 1 Set 1 Subset 0", "", NameVerdict::Taken },
        { "Back", "Front", NameVerdict::Taken },
        { "Front", "Front", NameVerdict::Free },
        // Names are compared exactly.
        { "front", "", NameVerdict::Free },
        { "Front ", "", NameVerdict::Free },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckGroupName(c.name, taken, c.own), c.verdict) << '"' << c.name << "\" own \"" << c.own << '"';
}

class GroupDrillTest : public timelinetest::TimelineFixture { };

TEST_F(GroupDrillTest, TakenNamesGatherUserSetAndInstrumentGroups)
{
    Build({ { 8, 120.0f }, { 8, 120.0f } });
    auto& performers = PerformerListSingleton::GetInstance();
    std::shared_ptr<Performer> tuba = performers.AddPerformer(0.0f, 0.0f);
    tuba->SetInstrument("Tuba");
    PerformerGroup members;
    members.Insert(tuba);
    performers.GetGroups().CopyGroup(members, "Brass");
    Sets().GetSubset(-1, -1)->GetGroups().CopyGroup(members, "Opener");
    // A group of another subset does not block the name here.
    Sets().GetSubset(2, 0)->GetGroups().CopyGroup(members, "Closer");

    const std::vector<std::string> names = crv::groups::TakenGroupNames();
    for (const char* name : { "Tuba", "Brass", "Opener" })
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(std::find(names.begin(), names.end(), "Closer"), names.end());
}

TEST_F(GroupDrillTest, RangeEndTextsNameTheSetAsTheDrillNumbersIt)
{
    Build({ { 8, 120.0f }, { 8, 120.0f }, { 8, 120.0f } });
    Sets().GetDrillSetAt(3)->InsertSubset(1, std::make_unique<Subset>());
    auto halt = std::make_unique<Subset>();
    halt->SetHalt(true);
    Sets().GetDrillSetAt(3)->InsertSubset(2, std::move(halt));
    const struct {
        int startingSet, set, subset;
        const char* text;
    } cases[] = {
        { 1, 1, 0, "Set 1" },
        { 1, 3, 1, "Set 3 Subset 1" },
        { 1, 3, 2, "Set 3Halt" },
        { 5, 1, 0, "Set 5" },
        { 5, 3, 1, "Set 7 Subset 1" },
    };
    for (const auto& c : cases) {
        Sets().SetStartingSet(c.startingSet);
        EXPECT_EQ(PlugSetDisplay::RangeEndText(c.set, c.subset), c.text) << c.set << "/" << c.subset;
    }
}

} // namespace
