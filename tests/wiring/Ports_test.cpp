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

#include <clocale>
#include <fstream>
#include <iostream>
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

// The source lines of the statement around the recorded line: a lambda assigned over several lines is recorded at
// its end, a call over several lines at its start.
std::string StatementAround(const std::string& file, int line)
{
    std::ifstream in(file);
    std::string text, read;
    for (int at = 1; std::getline(in, read) && at < line + 3; ++at)
        if (at >= line - 30)
            text += read + "\n";
    return text;
}

// Each wired slot names the statement that wired it: the line is in the program's sources, in a statement that
// mentions the slot's method. The table is printed, so the run's output says who provides what.
TEST(Ports, EveryWiredSlotNamesTheLineThatWiredIt)
{
    const std::string sources = std::string(CORVANTA_TEST_SOURCE_DIR) + "/src/";
    std::vector<std::string> wrong;
    for (const crv::PortSlotBase* slot : crv::ports::AllSlots()) {
        const std::string& name = slot->GetName();
        if (!slot->IsWired() || name.rfind("Test.", 0) == 0)
            continue;
        const crv::WiringSite& site = slot->GetSite();
        const std::string method = name.substr(name.find('.') + 1);
        const std::string path = site.SourcePath();
        if (path.rfind("tests/", 0) == 0
            || StatementAround(sources + path, site.line).find(method) == std::string::npos)
            wrong.push_back(name + " \u2192 " + site.Describe());
    }
    EXPECT_TRUE(wrong.empty()) << "slots whose recorded wiring does not name them:" << Join(wrong);

    const std::vector<std::string> table = crv::ports::WiringTable();
    EXPECT_GT(table.size(), 100u);
    std::cout << "Port wiring:" << Join(table) << "\n";
}

TEST(Ports, TheStartUpLogSaysWhoWiredEachSlot)
{
    std::string text;
    {
        // The program logs this before the toolkit sets the user's locale.
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "C");
        crvtest::LogRecorder capture;
        crv::LogPortWiring();
        text = capture.Text();
        std::setlocale(LC_ALL, locale.c_str());
    }
    for (const std::string& line : crv::ports::WiringTable())
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_NE(text.find("Undo.RecordMoveUndo \u2192 WireUndo (undo/UndoWiring.cpp:"), std::string::npos) << text;
    EXPECT_NE(text.find("Ports on their defaults:"), std::string::npos) << text;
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
