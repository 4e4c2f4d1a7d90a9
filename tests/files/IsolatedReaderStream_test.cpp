// The reading child's streamed reply: what the child writes arrives whole and in order while it writes, and only
// a child that wrote all of it and exited normally counts; a reader that stops early neither hangs nor leaves
// the child behind. A signal does in the child what it does by default, never what the program's handler does.

#include "files/IsolatedReader.h"
#include "files/IsolatedReaderStream.h"
#include "support/ReadingJobs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Bytes that show a lost, doubled or reordered block: each position's byte depends on its position.
char PatternAt(size_t i)
{
    return static_cast<char>('a' + (i * 7 + i / 4099) % 26);
}

void WritePattern(std::ostream& out, size_t bytes)
{
    std::string block(64 * 1024, '\0');
    for (size_t done = 0; done < bytes;) {
        const size_t n = std::min(block.size(), bytes - done);
        for (size_t i = 0; i < n; ++i)
            block[i] = PatternAt(done + i);
        out.write(block.data(), static_cast<std::streamsize>(n));
        done += n;
    }
}

// How many bytes arrived, up to the first that breaks the pattern (or up to limit).
size_t ReadPattern(std::istream& in, size_t limit = ~size_t(0))
{
    size_t n = 0;
    for (int c; n < limit && (c = in.rdbuf()->sbumpc()) != std::char_traits<char>::eof(); ++n)
        if (static_cast<char>(c) != PatternAt(n))
            return n;
    return n;
}

// Children of this process that ended and are not waited for within a second (a child that told its work ended
// well is waited for on a thread of its own, while it ends).
bool ChildLeftBehind()
{
    for (int i = 0; i < 1000; ++i) {
        siginfo_t info {};
        if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

size_t SizeIn(std::string_view input)
{
    return std::stoull(std::string(input));
}

// The jobs of these tests; an input names a number of bytes of the pattern, or the text of a refusal.
const crvtest::TestReadingJob g_jobs[] = {
    { "test.pattern", [](std::string_view input, std::ostream& out) { WritePattern(out, SizeIn(input)); } },
    { "test.pattern-then-fail",
        [](std::string_view input, std::ostream& out) {
            WritePattern(out, SizeIn(input));
            out.flush();
            throw std::runtime_error("late");
        } },
    { "test.pattern-then-stall",
        [](std::string_view input, std::ostream& out) {
            WritePattern(out, SizeIn(input));
            out.flush();
            std::this_thread::sleep_for(std::chrono::seconds(5));
            WritePattern(out, 10);
        } },
    { "test.pattern-then-refuse",
        [](std::string_view input, std::ostream& out) {
            WritePattern(out, 3u << 20);
            out.flush();
            throw crv::IsolatedReader::Refusal(std::string(input));
        } },
    { "test.endless",
        [](std::string_view, std::ostream& out) {
            while (out)
                WritePattern(out, 1u << 20);
        } },
    { "test.touch-mebibytes",
        [](std::string_view input, std::ostream& out) {
            std::vector<char> held(SizeIn(input) << 20);
            for (size_t i = 0; i < held.size(); i += 4096)
                held[i] = 1;
            out << static_cast<int>(held[held.size() / 2]);
        } },
    { "test.pid-then-sleep",
        [](std::string_view, std::ostream& out) {
            out << getpid() << std::endl;
            std::this_thread::sleep_for(std::chrono::seconds(4));
        } },
};

class IsolatedReaderStreamTest : public ::testing::Test {
protected:
    void SetUp() override { m_limit = crv::IsolatedReader::GetTimeLimit(); }
    void TearDown() override { crv::IsolatedReader::SetTimeLimit(m_limit); }
    int m_limit = 0;
    crvtest::ReadThroughThisProgram m_reader;
};

TEST_F(IsolatedReaderStreamTest, OnlyAWholeReplyOfANormalExitCounts)
{
    constexpr size_t kBig = 6u << 20; // well past the pipe and both sides' blocks
    struct Case {
        const char* name;
        const char* job;
        size_t bytes;
        size_t arrives;
        bool whole;
    };
    const Case cases[] = {
        { "a reply of megabytes", "test.pattern", kBig, kBig, true },
        { "nothing", "test.pattern", 0, 0, true },
        { "a failure after writing", "test.pattern-then-fail", kBig, kBig, false },
        { "killed by the time limit while writing", "test.pattern-then-stall", kBig, kBig, false },
        { "a job this program does not know", "test.unknown", kBig, 0, false },
    };
    crv::IsolatedReader::SetTimeLimit(1);
    for (const Case& c : cases) {
        const std::string input = std::to_string(c.bytes);
        const auto child = crv::IsolatedReader::Start(c.job, input);
        ASSERT_NE(child, nullptr) << c.name;
        EXPECT_EQ(ReadPattern(child->In()), c.arrives) << c.name;
        EXPECT_EQ(child->Finish(), c.whole) << c.name;
        EXPECT_FALSE(ChildLeftBehind()) << c.name;
    }
}

TEST_F(IsolatedReaderStreamTest, ARefusalAfterPartOfTheReplyComesApartFromItAndFailsTheChild)
{
    constexpr size_t kBig = 3u << 20;
    const std::string longText(crv::IsolatedReader::kMaxRefusal + 100, 'r');
    struct Case {
        const char* name;
        std::string text;
        std::string told;
    };
    const Case cases[] = {
        { "a refusal", "ARCHIVE 3\ninput stream error", "ARCHIVE 3\ninput stream error" },
        { "one longer than told", longText, longText.substr(0, crv::IsolatedReader::kMaxRefusal) },
    };
    for (const Case& c : cases) {
        const auto child = crv::IsolatedReader::Start("test.pattern-then-refuse", c.text);
        ASSERT_NE(child, nullptr) << c.name;
        // The reply ends where it was cut, untouched by the refusal.
        EXPECT_EQ(ReadPattern(child->In()), kBig) << c.name;
        EXPECT_EQ(child->In().rdbuf()->sgetc(), std::char_traits<char>::eof()) << c.name;
        EXPECT_FALSE(child->Finish()) << c.name;
        EXPECT_EQ(child->GetRefusal(), c.told) << c.name;
    }
    // A child that exits normally told nothing.
    const auto child = crv::IsolatedReader::Start("test.pattern", "10");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->Finish());
    EXPECT_TRUE(child->GetRefusal().empty());
}

TEST_F(IsolatedReaderStreamTest, AReaderThatStopsEarlyNeitherHangsNorLeavesTheChild)
{
    // No time limit ends a child that waits: a hang fails the test by its time limit in the test run.
    const int limit = crv::IsolatedReader::GetTimeLimit();
    crv::IsolatedReader::SetTimeLimit(24 * 3600);
    {
        // Finish reads what is left, so the child can write to its end and exit normally.
        const auto child = crv::IsolatedReader::Start("test.pattern", std::to_string(8u << 20));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(ReadPattern(child->In(), 100), 100u);
        EXPECT_TRUE(child->Finish());
    }
    {
        // Without Finish the pipe closes under the writing child, whose stream then fails.
        const auto child = crv::IsolatedReader::Start("test.endless", "");
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(ReadPattern(child->In(), 100), 100u);
    }
    crv::IsolatedReader::SetTimeLimit(limit);
    EXPECT_FALSE(ChildLeftBehind());
}

int g_handlerPipe = -1;

TEST_F(IsolatedReaderStreamTest, ASignalDoesInTheChildWhatItDoesByDefaultNotWhatTheProgramsHandlerDoes)
{
    // A handler of the program's writes to a pipe the child shares with it, as the toolkit's wakes its event loop.
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    g_handlerPipe = told[1];
    struct sigaction handler { };
    handler.sa_handler = [](int) {
        const int error = errno;
        [[maybe_unused]] const ssize_t n = write(g_handlerPipe, "X", 1);
        errno = error;
    };
    struct sigaction kept { };
    ASSERT_EQ(sigaction(SIGUSR1, &handler, &kept), 0);
    // The child would then end well after its sleep: only the signal ends it badly.
    const auto child = crv::IsolatedReader::Start("test.pid-then-sleep", "");
    ASSERT_NE(child, nullptr);
    std::string line;
    std::getline(child->In(), line);
    ASSERT_FALSE(line.empty());
    kill(static_cast<pid_t>(std::stol(line)), SIGUSR1);
    EXPECT_FALSE(child->Finish()) << "ended by the signal";
    pollfd written { told[0], POLLIN, 0 };
    EXPECT_EQ(poll(&written, 1, 0), 0) << "the program's handler ran in the child";
    sigaction(SIGUSR1, &kept, nullptr);
    close(told[0]);
    close(told[1]);
}

} // namespace

// A reading process that ended well tells its peak memory with its end; one that failed tells nothing.
TEST_F(IsolatedReaderStreamTest, AReadTellsItsPeakMemory)
{
    crv::IsolatedReaderStream::TakeChildPeakKiB();
    for (const char* mebibytes : { "8", "96" }) {
        const auto child = crv::IsolatedReader::Start("test.touch-mebibytes", mebibytes);
        ASSERT_NE(child, nullptr);
        ASSERT_TRUE(child->Finish());
    }
    const long long peakKiB = crv::IsolatedReaderStream::TakeChildPeakKiB();
    EXPECT_GE(peakKiB, 96 << 10) << "the larger of the two reads";
    EXPECT_LT(peakKiB, 4 << 20);
    EXPECT_EQ(crv::IsolatedReaderStream::TakeChildPeakKiB(), 0) << "taken once";
    const auto failing = crv::IsolatedReader::Start("test.pattern-then-fail", "10");
    ASSERT_NE(failing, nullptr);
    EXPECT_FALSE(failing->Finish());
    EXPECT_EQ(crv::IsolatedReaderStream::TakeChildPeakKiB(), 0);
}

namespace {

// The processes this one started and has not waited for.
size_t Children()
{
    size_t count = 0;
    const std::string tasks = "/proc/self/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream in(task.path() / "children");
        for (long pid; in >> pid;)
            ++count;
    }
    return count;
}

} // namespace

// The program starts the service before its first read; asking twice starts one service, which then serves.
TEST_F(IsolatedReaderStreamTest, AServiceStartedAheadIsStartedOnceAndServesTheFirstRead)
{
    const size_t before = Children();
    crv::IsolatedReader::StartServiceEarly();
    crv::IsolatedReader::StartServiceEarly();
    EXPECT_EQ(Children(), before + 1);
    const auto child = crv::IsolatedReader::Start("test.pattern", "70000");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(ReadPattern(child->In()), 70000u);
    EXPECT_TRUE(child->Finish());
}
