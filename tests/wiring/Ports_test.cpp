// The ports after start-up's wiring (the test entry wires them as the program's main does): every slot is wired
// except those that wait for a subsystem this build does not have, and the list of those stays honest both ways.

#include "files/IsolatedReader.h"
#include "foundation/Port.h"
#include "model/TimelinePort.h"
#include "support/LogRecorder.h"
#include "support/PortOverrides.h"
#include "support/ReadingJobs.h"
#include "wiring/AwaitedSlots.h"
#include "wiring/WirePorts.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Join(const std::vector<std::string>& names)
{
    std::ostringstream out;
    for (const std::string& name : names)
        out << "\n    " << name;
    return out.str();
}

const crv::PortSlotBase* Find(const std::string& name)
{
    for (const crv::PortSlotBase* slot : crv::ports::AllSlots())
        if (slot->GetName() == name)
            return slot;
    return nullptr;
}

TEST(Ports, EverySlotIsWiredButThoseAwaitingASubsystem)
{
    const auto& awaited = crv::AwaitedSlots();
    std::vector<std::string> unlisted;
    for (const std::string& name : crv::ports::UnwiredSlots())
        if (!awaited.count(name))
            unlisted.push_back(name);
    EXPECT_TRUE(unlisted.empty()) << "on their defaults but not listed as awaiting a subsystem:" << Join(unlisted);

    std::vector<std::string> stale;
    for (const auto& [name, reason] : awaited) {
        const crv::PortSlotBase* slot = Find(name);
        EXPECT_FALSE(reason.empty()) << name;
        if (!slot || slot->IsWired())
            stale.push_back(name + (slot ? " (wired)" : " (no such slot)"));
    }
    EXPECT_TRUE(stale.empty()) << "listed as awaiting a subsystem:" << Join(stale);
}

TEST(Ports, EachUpCallIsOneSlotOfOnePort)
{
    std::map<std::string, std::string> portOfMethod;
    std::vector<std::string> twice;
    for (const crv::PortSlotBase* slot : crv::ports::AllSlots()) {
        const std::string& name = slot->GetName();
        const size_t dot = name.find('.');
        ASSERT_NE(dot, std::string::npos) << name;
        if (name.compare(0, dot, "Test") == 0)
            continue;
        const auto [at, fresh] = portOfMethod.emplace(name.substr(dot + 1), name.substr(0, dot));
        if (!fresh)
            twice.push_back(name + " and " + at->second + "." + at->first);
    }
    EXPECT_TRUE(twice.empty()) << "one up-call under two names:" << Join(twice);
}

TEST(Ports, TheStartUpLogNamesTheSlotsOnTheirDefaults)
{
    std::string text;
    {
        crvtest::LogRecorder capture;
        crv::LogUnwiredSlots();
        text = capture.Text();
    }
    for (const crv::UnwiredSlot& slot : crv::ListUnwiredSlots())
        EXPECT_NE(text.find(slot.name), std::string::npos) << slot.name;
    EXPECT_EQ(text.find("Views.RefreshViews"), std::string::npos) << "a wired slot is not named";
}

// What the reading process has wired when its job runs: its wiring is the program's (WirePorts), reset.
const crvtest::TestReadingJob g_wiredSlots { "test.wired-slots", [](std::string_view, std::ostream& out) {
                                                for (const crv::PortSlotBase* slot : crv::ports::AllSlots())
                                                    if (slot->IsWired())
                                                        out << slot->GetName() << "\n";
                                            } };

// The process that reads a file first keeps only the timeline record of the program's wiring.
TEST(Ports, TheIsolatedReaderKeepsOnlyTheTimelineRecord)
{
    const crvtest::ReadThroughThisProgram reader;
    bool started = false;
    const std::optional<std::string> reply = crv::IsolatedReader::Run("test.wired-slots", "", &started);
    ASSERT_TRUE(started);
    ASSERT_TRUE(reply);
    EXPECT_EQ(
        *reply, "Timeline.SaveTimeline\nTimeline.LoadTimeline\nTimeline.ResetTimeline\nTimeline.LoadLegacyTimeline\n");
}

} // namespace
