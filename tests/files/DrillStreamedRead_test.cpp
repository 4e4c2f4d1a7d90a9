// The drill as this process reads it from the reading child, which streams it back while this process reads:
// a child that dies half-way through its reply, a failure of this process's own read and a refusal by the child
// each give their load error, told once, and the next read of the same file is whole.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/IsolatedReader.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

using namespace filestest;

namespace {

class DrillStreamedRead : public FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        m_limit = crv::IsolatedReader::GetTimeLimit();
    }
    void TearDown() override
    {
        crv::IsolatedReader::SetTimeLimit(m_limit);
        crv::IsolatedReader::SetEnabled(true);
        FilesFixture::TearDown();
    }
    int m_limit = 0;
};

TEST_F(DrillStreamedRead, AFailureWhileTheReplyStreamsGivesItsLoadErrorOnce)
{
    // Large enough that most of it is in the pipe, and read here, before the child reaches the timeline.
    BuildDrill(400, 80);
    // A drill from elsewhere: this program holds no fingerprint of it, so it is read through the child.
    WriteBytes(Path("big.drl"), DrillDocument::WriteToString(show));
    const std::string good = ReadBytes(Path("big.drl"));
    ASSERT_GT(good.size(), 1u << 20);
    WriteBytes(Path("cut.drl"), good.substr(0, good.size() / 2));
    const std::string before = Snapshot();

    crv::ports::TimelinePort& timeline = crv::ports::Timeline();
    const auto save = timeline.SaveTimeline.GetWired();
    const auto reset = timeline.ResetTimeline.GetWired();
    ASSERT_TRUE(save && reset);
    const char* const archiveLine = "DrillFrame::LoadDrl EXCEPTION CAUGHT WHILE LOADING";
    const char* const otherLine = "An unknown Error occurred while trying to load this file";
    struct Case {
        const char* name;
        const char* file;
        std::function<void(crvtest::PortOverrides&)> arrange;
        DrillReadResult::Status status;
        const char* text;
        const char* logLine;
        bool halfRead; // this process had read performers before the failure
    };
    const Case cases[] = {
        { "the child killed by its time limit while writing", "big.drl",
            [&](crvtest::PortOverrides& ports) {
                crv::IsolatedReader::SetTimeLimit(1);
                ports.Wire(timeline.SaveTimeline, [&save](boost::archive::text_oarchive& ar) {
                    if (crv::IsolatedReader::InChild()) {
                        // Pushes all that came before through the child's block into the pipe, then outlives the limit.
                        ar << std::string(512 * 1024, 'x');
                        std::this_thread::sleep_for(std::chrono::seconds(4));
                    }
                    save(ar);
                });
            },
            DrillReadResult::ArchiveError, "the file is damaged: reading it failed or did not end", archiveLine, true },
        { "this process's own read failing", "big.drl",
            [&](crvtest::PortOverrides& ports) {
                ports.Wire(timeline.ResetTimeline, [&reset] {
                    if (!crv::IsolatedReader::InChild())
                        throw std::runtime_error("refused here");
                    reset();
                });
            },
            DrillReadResult::OtherError, "refused here", otherLine, true },
        { "the child's archive refusing the file", "cut.drl", [](crvtest::PortOverrides&) {},
            DrillReadResult::ArchiveError, "input stream error", archiveLine, false },
    };
    for (const Case& c : cases) {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        const int told = log.Count(c.logLine, wxLOG_Error);
        {
            crvtest::PortOverrides ports;
            c.arrange(ports);
            ProductionInfo read;
            const DrillReadResult r = DrillDocument::ReadFile(Path(c.file), read);
            EXPECT_EQ(r.status, c.status) << c.name;
            EXPECT_TRUE(r.errorText.Contains(c.text)) << c.name << ": " << r.errorText;
            EXPECT_FALSE(r.message.empty()) << c.name;
        }
        crv::IsolatedReader::SetTimeLimit(m_limit);
        EXPECT_EQ(log.Count(c.logLine, wxLOG_Error), told + 1) << c.name;
        EXPECT_EQ(Performers().GetPerformerCount() > 0, c.halfRead) << c.name;
    }

    // What a failed read left is replaced whole by the next read, isolated or not.
    for (const bool isolated : { true, false }) {
        crv::IsolatedReader::SetEnabled(isolated);
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        ProductionInfo read;
        const DrillReadResult r = DrillDocument::ReadFile(Path("big.drl"), read);
        ASSERT_TRUE(r.IsOk()) << r.errorText;
        EXPECT_EQ(r.loadFileVersion, DrillDocument::kDrillVersion);
        EXPECT_TRUE(SameRecords(Snapshot(), before)) << "isolated " << isolated;
    }
}

} // namespace

// With no descriptor left for the pipe no child can start: the drill is read here, directly, and says so.
TEST_F(DrillStreamedRead, NoChildToStartMeansAReadHere)
{
    BuildRichDrill();
    const std::string text = DrillDocument::WriteToString(show);
    const std::string before = Snapshot();
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    const char* const warning = "DrillFrame::LoadDrl cannot start the reading process; reading directly";
    const int told = log.Count(warning, wxLOG_Warning);

    rlimit kept {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &kept), 0);
    // Every descriptor below the lowest free one is taken, so a limit just above it leaves one: a pipe needs two.
    const int lowest = dup(0);
    ASSERT_GE(lowest, 0);
    close(lowest);
    rlimit tight = kept;
    tight.rlim_cur = static_cast<rlim_t>(lowest) + 1;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    ProductionInfo read;
    const DrillReadResult r = DrillDocument::ReadString(text, read);
    setrlimit(RLIMIT_NOFILE, &kept);

    ASSERT_TRUE(r.IsOk()) << r.errorText;
    EXPECT_EQ(log.Count(warning, wxLOG_Warning), told + 1);
    EXPECT_TRUE(SameRecords(Snapshot(), before));
}
