// The drill as this process reads it from the reading child, which streams it back while this process reads:
// a child that dies half-way through its reply, a failure of this process's own read and a refusal by the child
// each give their load error, told once, and the next read of the same file is whole. The child writes its reply
// while it still reads: the bytes are the drill as this program writes what the child read, each performer's
// block named where it lies in the file, the performers leave before the child's read ends, a read that fails once they
// began to leave still gives its own load error, and what the child wrote before its read's fix-ups gives the drill a
// direct read gives.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/DrillDocumentStream.h"
#include "files/IsolatedReader.h"
#include "files/IsolatedReaderStream.h"
#include "support/ReadingJobs.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// What the reading process meets, told through its environment (this test program is then the reader program):
// a timeline that stalls it past its time limit once its reply is under way, or that waits for word from this
// process on a named pipe.
constexpr char kStallAtTimeline[] = "CORVANTA_TEST_STALL_AT_TIMELINE";
constexpr char kGateAtTimeline[] = "CORVANTA_TEST_GATE_AT_TIMELINE";

void ArrangeTheReadingProcess()
{
    crv::ports::TimelinePort& timeline = crv::ports::Timeline();
    if (std::getenv(kStallAtTimeline)) {
        const auto save = timeline.SaveTimeline.GetWired();
        timeline.SaveTimeline = [save](boost::archive::text_oarchive& ar) {
            // Pushes all that came before through the block into the pipe, then outlives the limit.
            ar << std::string(512 * 1024, 'x');
            std::this_thread::sleep_for(std::chrono::seconds(4));
            save(ar);
        };
    }
    if (const char* gate = std::getenv(kGateAtTimeline)) {
        const auto load = timeline.LoadTimeline.GetWired();
        const std::string path = gate;
        timeline.LoadTimeline = [load, path](boost::archive::text_iarchive& ar, bool mayBePlaceholder) {
            const int fd = open(path.c_str(), O_RDONLY);
            char go = 0;
            if (fd < 0 || read(fd, &go, 1) != 1)
                throw std::runtime_error("no word to go on");
            close(fd);
            load(ar, mayBePlaceholder);
        };
    }
}

const crvtest::ArrangeInReadingProcess g_arranged(&ArrangeTheReadingProcess);

// Set while it lives, for the reading processes started meanwhile.
class ChildEnvironment {
public:
    ChildEnvironment(const char* name, const std::string& value)
        : m_name(name)
    {
        setenv(name, value.c_str(), 1);
    }
    ~ChildEnvironment() { unsetenv(m_name); }

private:
    const char* m_name;
};

void ClearDrill()
{
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
}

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
        const char* inChild; // what the reading process meets, if anything
        DrillReadResult::Status status;
        const char* text;
        const char* logLine;
        bool halfRead; // this process had read performers before the failure
    };
    const Case cases[] = {
        { "the child killed by its time limit while writing", "big.drl",
            [&](crvtest::PortOverrides&) { crv::IsolatedReader::SetTimeLimit(1); }, kStallAtTimeline,
            DrillReadResult::ArchiveError, "the file is damaged: reading it failed or did not end", archiveLine, true },
        { "this process's own read failing", "big.drl",
            [&](crvtest::PortOverrides& ports) {
                ports.Wire(timeline.ResetTimeline, [&reset] {
                    if (!crv::IsolatedReader::InChild())
                        throw std::runtime_error("refused here");
                    reset();
                });
            },
            nullptr, DrillReadResult::OtherError, "refused here", otherLine, true },
        { "the child's archive refusing the file", "cut.drl", [](crvtest::PortOverrides&) {}, nullptr,
            DrillReadResult::ArchiveError, "input stream error", archiveLine, false },
    };
    for (const Case& c : cases) {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        const int told = log.Count(c.logLine, wxLOG_Error);
        {
            const ChildEnvironment meets(c.inChild ? c.inChild : "CORVANTA_TEST_NOTHING", "1");
            const crvtest::ReadThroughThisProgram reader;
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

// With no descriptor left for the pipe no child can start: the outside drill is refused, saying why, and the
// drill in the program is left as it was.
TEST_F(DrillStreamedRead, NoChildToStartMeansTheDrillIsRefused)
{
    BuildRichDrill();
    const std::string text = DrillDocument::WriteToString(show);
    const std::string before = Snapshot();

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

    EXPECT_FALSE(r.IsOk());
    EXPECT_NE(r.errorText.Find(crv::IsolatedReader::CannotStartText()), wxNOT_FOUND) << r.errorText;
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(SameRecords(Snapshot(), before));
}

TEST_F(DrillStreamedRead, TheReplyIsTheDrillThisProgramWritesWithEachBlockNamedWhereItLies)
{
    const std::function<void()> drills[] = { [this] { BuildRichDrill(); }, [] { BuildDrill(60, 12); } };
    for (const auto& build : drills) {
        ClearDrill();
        build();
        const std::string text = DrillDocument::WriteToString(show);
        // In a reading child, as in the program.
        const std::optional<std::string> answer = crv::IsolatedReader::Run("drill", text);
        ASSERT_TRUE(answer.has_value());
        std::string streamed = *answer;
        const std::string head = "OK " + std::to_string(DrillDocument::kDrillVersion) + " 1\n";
        ASSERT_EQ(streamed.compare(0, head.size(), head), 0) << streamed.substr(0, 40);
        // The file ends right after its last token; the archive ends its stream with a line end.
        ASSERT_EQ(streamed.back(), '\n');
        streamed.pop_back();
        EXPECT_EQ(ReferredBlocks(streamed).size(), Performers().GetPerformerCount());
        EXPECT_TRUE(SameRecords(WithReferredBlocks(streamed.substr(head.size()), text), text));
    }
}

TEST_F(DrillStreamedRead, ThePerformersLeaveBeforeTheChildsReadEnds)
{
    BuildDrill(400, 80);
    const std::string text = DrillDocument::WriteToString(show);
    // The child's read stops at the timeline, the drill's last record, until this process has every performer.
    const std::string gate = std::string(Path("gate").utf8_str());
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    const ChildEnvironment meets(kGateAtTimeline, gate);
    const crvtest::ReadThroughThisProgram reader;
    // A child that held its reply back would be ended by this limit, and the half would never come.
    crv::IsolatedReader::SetTimeLimit(5);
    const auto child = crv::IsolatedReader::Start("drill", text);
    ASSERT_NE(child, nullptr);
    // Up to the blank after the last performer's block, named as "@offset length sets".
    std::string arrived;
    for (int marks = 0, blanks = 0; marks < 400 || blanks < 3;) {
        char c = 0;
        if (child->In().rdbuf()->sgetn(&c, 1) != 1)
            break;
        arrived += c;
        marks += c == '@';
        blanks += marks == 400 && c == ' ';
    }
    const int go = open(gate.c_str(), O_WRONLY);
    EXPECT_EQ(write(go, "g", 1), 1);
    close(go);
    EXPECT_EQ(ReferredBlocks(arrived).size(), 400u);
    EXPECT_TRUE(child->Finish());
}

TEST_F(DrillStreamedRead, AReadFailingOnceThePerformersStreamedGivesItsOwnLoadError)
{
    BuildDrill(400, 80);
    P(301)->SetPersonName("BROKEN-RECORD");
    const std::string good = DrillDocument::WriteToString(show);
    // Performer 301's name claims 3 bytes: the rest of it is read as the next field, which it cannot be.
    std::string broken = good;
    const size_t at = broken.find(" 13 BROKEN-RECORD ");
    ASSERT_NE(at, std::string::npos);
    ASSERT_GT(at, (1u << 20) + (256u << 10)) << "past what the pipe and the child's block hold";
    broken.replace(at, 3, " 3");
    WriteBytes(Path("broken.drl"), broken);
    WriteBytes(Path("good.drl"), good);
    ClearDrill();
    BuildRichDrill();
    const std::string before = Snapshot();

    crv::ports::TimelinePort& timeline = crv::ports::Timeline();
    const auto load = timeline.LoadTimeline.GetWired();
    ASSERT_TRUE(load);
    struct Case {
        const char* name;
        const char* file;
        bool timelineRefused;
        DrillReadResult::Status status;
        bool unchanged; // the failure came before this process had the whole list of performers
    };
    const Case cases[] = {
        { "a performer's record broken after 300 were streamed", "broken.drl", false, DrillReadResult::ArchiveError,
            true },
        { "the timeline refused once the performers and sets were streamed", "good.drl", true,
            DrillReadResult::OtherError, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crvtest::PortOverrides refusing;
        if (c.timelineRefused)
            refusing.Wire(timeline.LoadTimeline,
                [](boost::archive::text_iarchive&, bool) { throw std::runtime_error("the timeline refused"); });
        DrillReadResult results[2];
        for (const bool isolated : { false, true }) {
            crv::IsolatedReader::SetEnabled(isolated);
            const int told = log.Count("", wxLOG_Error);
            ProductionInfo read;
            results[isolated] = DrillDocument::ReadFile(Path(c.file), read);
            EXPECT_EQ(log.Count("", wxLOG_Error), told + 1) << "told once";
            if (c.unchanged)
                EXPECT_TRUE(SameRecords(Snapshot(), before)) << "isolated " << isolated;
        }
        crv::IsolatedReader::SetEnabled(true);
        // The child's own error, as a direct read gives it, not the cut reply's.
        EXPECT_EQ(results[1].status, c.status);
        EXPECT_EQ(results[1].status, results[0].status);
        EXPECT_EQ(results[1].errorCode, results[0].errorCode);
        EXPECT_EQ(results[1].errorText, results[0].errorText);
        EXPECT_EQ(results[1].message, results[0].message);
        ClearDrill();
        BuildRichDrill();
    }
    EXPECT_TRUE(DrillDocument::ReadFile(Path("good.drl"), show).IsOk());
    EXPECT_EQ(Performers().GetPerformerCount(), 400);
}

TEST_F(DrillStreamedRead, SetDataNoSetHasIsDroppedAsADirectReadDropsIt)
{
    BuildDrill(6, 10);
    // Performers with data for sets 11 and 12 and for a subset of set 2, none of which the drill has.
    for (int i = 1; i <= 6; ++i)
        for (int extra = 0; extra < 2; ++extra)
            P(i)->AppendSetData(std::make_unique<PerformerSetData>(P(i)->GetSetData(10)->GetPosition()));
    P(1)->GetSetData(2)->InsertSubset(1);
    ASSERT_EQ(P(1)->GetSetDataCount(), 12);
    const std::string orphaned = DrillDocument::WriteToString(show);

    std::string json[2];
    for (const bool isolated : { false, true }) {
        ClearDrill();
        crv::IsolatedReader::SetEnabled(isolated);
        ProductionInfo read;
        const DrillReadResult r = DrillDocument::ReadString(orphaned, read);
        ASSERT_TRUE(r.IsOk()) << r.errorText;
        ASSERT_EQ(Sets().GetNumberOfSets(), 10);
        EXPECT_EQ(P(1)->GetSetDataCount(), 10) << "isolated " << isolated;
        EXPECT_FALSE(P(1)->GetSetData(2)->HasSubset(1)) << "isolated " << isolated;
        json[isolated] = Json(read, false);
    }
    EXPECT_TRUE(SameRecords(json[1], json[0]));
}
