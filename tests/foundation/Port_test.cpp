// The slots ports are made of: the default until wired, wiring and putting back, and the process-wide list the
// ports check and the isolated reader work on.

#include "foundation/Port.h"
#include "support/PortOverrides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

bool Listed(const crv::PortSlotBase& slot)
{
    const auto& all = crv::ports::AllSlots();
    return std::find(all.begin(), all.end(), &slot) != all.end();
}

bool Unwired(const std::string& name)
{
    const auto names = crv::ports::UnwiredSlots();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(PortSlot, AnswersWithItsDefaultUntilWiredAndAfterAReset)
{
    static crv::PortSlot<int(int)> twice("Test.Twice", [](int n) { return 2 * n; });
    static crv::PortSlot<std::string()> name("Test.Name");
    EXPECT_TRUE(Listed(twice));
    EXPECT_EQ(twice.GetName(), "Test.Twice");
    EXPECT_EQ(twice(4), 8);
    EXPECT_EQ(name(), "") << "without a default the answer is the value-initialised type";
    EXPECT_TRUE(Unwired("Test.Twice"));

    twice = [](int n) { return n + 1; };
    EXPECT_TRUE(twice.IsWired());
    EXPECT_EQ(twice(4), 5);
    EXPECT_EQ(twice.CallDefault(4), 8) << "a provider can still answer as if it were absent";
    EXPECT_FALSE(Unwired("Test.Twice"));

    twice.Reset();
    EXPECT_FALSE(twice.IsWired());
    EXPECT_EQ(twice(4), 8);
    twice = [](int n) { return n; };
    twice = nullptr;
    EXPECT_EQ(twice(4), 8) << "an empty function puts the slot back on its default";
}

TEST(PortSlot, ReferencesPassThroughToTheWiredFunction)
{
    static crv::PortSlot<void(std::string&, const std::string&)> append("Test.Append");
    std::string text = "a";
    append(text, "b");
    EXPECT_EQ(text, "a") << "the default of a void slot does nothing";
    append = [](std::string& out, const std::string& more) { out += more; };
    append(text, "b");
    EXPECT_EQ(text, "ab");
    append.Reset();
}

TEST(PortSlot, ResetAllPutsBackEverySlotItIsNotAskedToKeep)
{
    static crv::PortSlot<int()> kept("Test.Kept");
    static crv::PortSlot<int()> dropped("Test.Dropped");
    kept = [] { return 1; };
    dropped = [] { return 2; };
    // The rest of the process's slots are kept too, so the other tests find them wired.
    crv::ports::ResetAll([](const crv::PortSlotBase& slot) { return slot.GetName() != "Test.Dropped"; });
    EXPECT_EQ(kept(), 1);
    EXPECT_EQ(dropped(), 0);
    dropped = [] { return 2; };
    crv::ports::ResetAll([](const crv::PortSlotBase& slot) { return slot.GetName().rfind("Test.", 0) != 0; });
    EXPECT_FALSE(kept.IsWired());
    EXPECT_FALSE(dropped.IsWired());
}

// The isolated reader's keep asks for a port that may not have been used yet: its slots join the registry while
// the reset walks it.
TEST(PortSlot, ResetAllSurvivesSlotsMadeWhileItRuns)
{
    static crv::PortSlot<int()> dropped("Test.DroppedLate");
    dropped = [] { return 2; };
    // Static: the registry keeps every slot for the life of the process.
    static std::vector<std::unique_ptr<crv::PortSlot<int()>>> late;
    crv::ports::ResetAll([](const crv::PortSlotBase& slot) {
        if (late.empty())
            for (int i = 0; i < 300; ++i)
                late.push_back(std::make_unique<crv::PortSlot<int()>>("Test.Late" + std::to_string(i)));
        return slot.GetName() != "Test.DroppedLate";
    });
    EXPECT_FALSE(dropped.IsWired());
    EXPECT_EQ(late.size(), 300u);
}

TEST(PortSlot, WiredToAProviderAsksItOnlyWhileItExists)
{
    static crv::PortSlot<int(int)> scaled("Test.Scaled", [](int n) { return -n; });
    static int* provider = nullptr;
    crv::WireToProvider(
        scaled, [] { return provider; }, [](int& factor, int n) { return factor * n; });
    EXPECT_EQ(scaled(3), -3) << "no provider: the default answers";
    int factor = 10;
    provider = &factor;
    EXPECT_EQ(scaled(3), 30);
    provider = nullptr;
    EXPECT_EQ(scaled(3), -3);
    scaled.Reset();
}

// A slot keeps the place that wired it: an assignment, a provider wiring, a test's override and its end.
TEST(PortSlot, RemembersTheLineThatWiredIt)
{
    static crv::PortSlot<int()> slot("Test.Sited");
    const auto at = [](int line) { return "TestBody (tests/foundation/Port_test.cpp:" + std::to_string(line) + ")"; };
    EXPECT_EQ(slot.GetSite().Describe(), "") << "on its default nothing wired it";

    slot = [] { return 1; };
    const int assigned = __LINE__ - 1;
    EXPECT_EQ(slot.GetSite().Describe(), at(assigned));
    {
        crvtest::PortOverrides ports;
        ports.Wire(slot, [] { return 2; });
        EXPECT_EQ(slot.GetSite().Describe(), at(__LINE__ - 1)) << "the override names the test, not the helper";
    }
    EXPECT_EQ(slot.GetSite().Describe(), at(assigned)) << "the end of the override puts the place back too";

    static int provider = 3;
    const int provided = __LINE__ + 1;
    crv::WireToProvider(
        slot, [] { return &provider; }, [](int& value) { return value; });
    EXPECT_EQ(slot.GetSite().Describe(), at(provided));
    EXPECT_EQ(slot(), 3);

    slot = nullptr;
    EXPECT_EQ(slot.GetSite().line, 0) << "an empty function is no wiring";
    slot = [] { return 1; };
    slot.Reset();
    EXPECT_EQ(slot.GetSite().line, 0);
}

TEST(PortOverrides, PutBackWhatWasWiredAndWhatWasOnTheDefault)
{
    static crv::PortSlot<int()> wired("Test.Overridden", [] { return 0; });
    static crv::PortSlot<int()> plain("Test.Plain", [] { return 0; });
    wired = [] { return 1; };
    {
        crvtest::PortOverrides ports;
        ports.Wire(wired, [] { return 2; });
        ports.Wire(plain, [] { return 3; });
        ports.Wire(wired, [] { return 4; });
        EXPECT_EQ(wired(), 4);
        EXPECT_EQ(plain(), 3);
    }
    EXPECT_EQ(wired(), 1);
    EXPECT_FALSE(plain.IsWired());
    {
        crvtest::PortOverrides ports;
        ports.Default(wired);
        EXPECT_EQ(wired(), 0);
    }
    EXPECT_EQ(wired(), 1);
    wired.Reset();
}

} // namespace
