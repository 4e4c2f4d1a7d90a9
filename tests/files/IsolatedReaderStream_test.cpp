// The reading child's streamed reply: what the child writes arrives whole and in order while it writes, and only
// a child that wrote all of it and exited normally counts; a reader that stops early neither hangs nor leaves
// the child behind. A spare child made ahead reads the file it is handed as a child made then would, holds none
// of the program's descriptors, and is replaced by a child made now when it died or its wiring is out of date.

#include "files/IsolatedReader.h"
#include "files/IsolatedReaderStream.h"
#include "foundation/MappedFile.h"
#include "foundation/Port.h"
#include "model/TimelinePort.h"
#include "support/PortOverrides.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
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

// Children of this process not yet waited for.
bool ChildLeftBehind()
{
    return waitpid(-1, nullptr, WNOHANG) > 0;
}

class IsolatedReaderStreamTest : public ::testing::Test {
protected:
    void SetUp() override { m_limit = crv::IsolatedReader::GetTimeLimit(); }
    void TearDown() override
    {
        crv::IsolatedReader::SetTimeLimit(m_limit);
        crv::IsolatedReader::DropSpare();
        crv::IsolatedReader::SetSpareScheduler(nullptr);
    }
    int m_limit = 0;
};

// Works a spare child runs on the file it maps: the process it ran in and the bytes it saw; a refusal after the
// bytes; the bytes, then past the time limit.
void EchoFile(std::string_view bytes, std::ostream& out)
{
    out << getpid() << "\n";
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
void RefuseAfterFile(std::string_view bytes, std::ostream& out)
{
    EchoFile(bytes, out);
    out.flush();
    throw crv::IsolatedReader::Refusal("ARCHIVE 3\nrefused");
}
void OutlastTheLimit(std::string_view bytes, std::ostream& out)
{
    EchoFile(bytes, out);
    out.flush();
    std::this_thread::sleep_for(std::chrono::seconds(5));
}

int g_scheduled = 0;
void CountSchedule()
{
    ++g_scheduled;
}

// A file of the pattern, open and mapped as the drill reader opens one; removed at the end.
struct PatternFile {
    explicit PatternFile(size_t bytes)
        : path(wxFileName::CreateTempFileName("crv-spare"))
    {
        std::ostringstream text;
        WritePattern(text, bytes);
        std::ofstream(path.ToStdString(), std::ios::binary) << text.str();
        EXPECT_TRUE(file.Open(path));
    }
    ~PatternFile() { wxRemoveFile(path); }
    wxString path;
    crv::misc::MappedFile file;
};

// The pid the work wrote (0 for a line that is not one), and whether the file's bytes followed it whole.
std::pair<pid_t, bool> ReadEcho(std::istream& in, size_t bytes)
{
    std::string line;
    std::getline(in, line);
    const bool number = !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
    return { number ? static_cast<pid_t>(std::stol(line)) : 0, ReadPattern(in) == bytes };
}

// The state letter of a process of this one ('S' while it waits), 0 when none is told.
char ProcessState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const size_t end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() ? text[end + 2] : 0;
}

// Whether the child ended within the time (it is not waited for: the program learns it when it hands it a read).
bool EndsWithin(pid_t pid, std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    do {
        siginfo_t info {};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | WNOHANG) == 0 && info.si_pid == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

// The spare child of this process, by its parent's list of children; 0 when the system keeps no such list.
pid_t SpareChild()
{
    std::ifstream children("/proc/self/task/" + std::to_string(getpid()) + "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

TEST_F(IsolatedReaderStreamTest, OnlyAWholeReplyOfANormalExitCounts)
{
    constexpr size_t kBig = 6u << 20; // well past the pipe and both sides' blocks
    struct Case {
        const char* name;
        std::function<void(std::ostream&)> work;
        size_t arrives;
        bool whole;
    };
    const Case cases[] = {
        { "a reply of megabytes", [](std::ostream& out) { WritePattern(out, kBig); }, kBig, true },
        { "nothing", [](std::ostream&) {}, 0, true },
        { "a failure after writing",
            [](std::ostream& out) {
                WritePattern(out, kBig);
                out.flush();
                throw std::runtime_error("late");
            },
            kBig, false },
        { "killed by the time limit while writing",
            [](std::ostream& out) {
                WritePattern(out, kBig);
                out.flush();
                std::this_thread::sleep_for(std::chrono::seconds(5));
                WritePattern(out, 10);
            },
            kBig, false },
    };
    crv::IsolatedReader::SetTimeLimit(1);
    for (const Case& c : cases) {
        const auto child = crv::IsolatedReader::Start(c.work, 0);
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
        const auto child = crv::IsolatedReader::Start(
            [&c](std::ostream& out) {
                WritePattern(out, kBig);
                out.flush();
                throw crv::IsolatedReader::Refusal(c.text);
            },
            0);
        ASSERT_NE(child, nullptr) << c.name;
        // The reply ends where it was cut, untouched by the refusal.
        EXPECT_EQ(ReadPattern(child->In()), kBig) << c.name;
        EXPECT_EQ(child->In().rdbuf()->sgetc(), std::char_traits<char>::eof()) << c.name;
        EXPECT_FALSE(child->Finish()) << c.name;
        EXPECT_EQ(child->GetRefusal(), c.told) << c.name;
    }
    // A child that exits normally told nothing.
    const auto child = crv::IsolatedReader::Start([](std::ostream& out) { WritePattern(out, 10); }, 0);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->Finish());
    EXPECT_TRUE(child->GetRefusal().empty());
}

TEST_F(IsolatedReaderStreamTest, AReaderThatStopsEarlyNeitherHangsNorLeavesTheChild)
{
    const auto start = std::chrono::steady_clock::now();
    {
        // Finish reads what is left, so the child can write to its end and exit normally.
        const auto child = crv::IsolatedReader::Start([](std::ostream& out) { WritePattern(out, 8u << 20); }, 0);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(ReadPattern(child->In(), 100), 100u);
        EXPECT_TRUE(child->Finish());
    }
    {
        // Without Finish the pipe closes under the writing child, whose stream then fails.
        const auto child = crv::IsolatedReader::Start(
            [](std::ostream& out) {
                while (out)
                    WritePattern(out, 1u << 20);
            },
            0);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(ReadPattern(child->In(), 100), 100u);
    }
    EXPECT_FALSE(ChildLeftBehind());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "no wait for the time limit";
}

TEST_F(IsolatedReaderStreamTest, ASpareChildReadsTheFileItIsHandedOnceAsAChildMadeThenWould)
{
    constexpr size_t kBytes = 3u << 20;
    const PatternFile pattern(kBytes);
    g_scheduled = 0;
    crv::IsolatedReader::SetSpareScheduler(&CountSchedule);
    crv::IsolatedReader::SetTimeLimit(1);
    struct Case {
        const char* name;
        crv::IsolatedReader::FileWork work;
        bool whole;
        const char* refusal;
    };
    const Case cases[] = {
        { "a whole reply", &EchoFile, true, "" },
        { "a refusal after the reply began", &RefuseAfterFile, false, "ARCHIVE 3\nrefused" },
        { "killed by the time limit", &OutlastTheLimit, false, "" },
    };
    for (const bool spare : { true, false }) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (spare ? " in the spare" : " in a child made now");
            if (spare)
                crv::IsolatedReader::PrepareSpare();
            ASSERT_EQ(crv::IsolatedReader::HasSpare(), spare) << name;
            const pid_t made = SpareChild();
            const int scheduled = g_scheduled;
            const auto child = crv::IsolatedReader::StartOnFile(c.work, pattern.file.Descriptor(), pattern.file.Bytes());
            ASSERT_NE(child, nullptr) << name;
            // Taken once; the program is asked for the next.
            EXPECT_FALSE(crv::IsolatedReader::HasSpare()) << name;
            EXPECT_EQ(g_scheduled, scheduled + 1) << name;
            const auto [pid, whole] = ReadEcho(child->In(), kBytes);
            EXPECT_NE(pid, getpid()) << name;
            if (spare && made != 0)
                EXPECT_EQ(pid, made) << name;
            EXPECT_TRUE(whole) << name;
            EXPECT_EQ(child->Finish(), c.whole) << name;
            EXPECT_EQ(child->GetRefusal(), c.refusal) << name;
            EXPECT_FALSE(ChildLeftBehind()) << name;
        }
    }
}

TEST_F(IsolatedReaderStreamTest, ASpareChildHoldsNoneOfTheProgramsDescriptors)
{
    // A pipe whose reader waits for its writers to close, as another process of the program's would.
    int made[2];
    ASSERT_EQ(pipe(made), 0);
    // Above the few the spare keeps for itself.
    const int fds[2] = { fcntl(made[0], F_DUPFD, 50), fcntl(made[1], F_DUPFD, 50) };
    close(made[0]);
    close(made[1]);
    crv::IsolatedReader::PrepareSpare();
    ASSERT_TRUE(crv::IsolatedReader::HasSpare());
    close(fds[1]);
    pollfd end { fds[0], POLLIN, 0 };
    ASSERT_EQ(poll(&end, 1, 2000), 1) << "the spare holds the pipe's writing end";
    char c = 0;
    EXPECT_EQ(read(fds[0], &c, 1), 0);
    close(fds[0]);
    crv::IsolatedReader::DropSpare();
    EXPECT_FALSE(crv::IsolatedReader::HasSpare());
    EXPECT_FALSE(ChildLeftBehind());
}

TEST_F(IsolatedReaderStreamTest, ASpareThatDiedOrWhoseWiringChangedGivesWayToAChildMadeNow)
{
    constexpr size_t kBytes = 100000;
    const PatternFile pattern(kBytes);
    // Any slot's change counts; this one is wired as it was, and put back after.
    crvtest::PortOverrides ports;
    crv::PortSlot<void()>& slot = crv::ports::Timeline().ResetTimeline;
    const auto wired = slot.GetWired();
    const std::function<void(pid_t)> spoil[] = {
        [](pid_t spare) {
            kill(spare, SIGKILL);
            EXPECT_TRUE(EndsWithin(spare, std::chrono::seconds(5)));
        },
        [&ports, &slot, &wired](pid_t) { ports.Wire(slot, wired); },
        // A handler of the program's would write where the spare's reply goes (the toolkit's wakes its event loop
        // through a pipe): in a child the signal does what it does by default, here once the spare waits.
        [](pid_t spare) {
            for (int i = 0; i < 200 && ProcessState(spare) != 'S'; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            kill(spare, SIGUSR1);
            EXPECT_TRUE(EndsWithin(spare, std::chrono::seconds(2))) << "the signal's default ends the spare";
        },
    };
    struct Handler {
        Handler()
        {
            struct sigaction wakeUp {};
            wakeUp.sa_handler = [](int) {
                const int error = errno;
                [[maybe_unused]] const ssize_t n = write(4, "X", 1);
                errno = error;
            };
            sigaction(SIGUSR1, &wakeUp, &kept);
        }
        ~Handler() { sigaction(SIGUSR1, &kept, nullptr); }
        struct sigaction kept {};
    } const handler;
    for (const auto& spoiled : spoil) {
        crv::IsolatedReader::PrepareSpare();
        ASSERT_TRUE(crv::IsolatedReader::HasSpare());
        const pid_t spare = SpareChild();
        if (spare == 0)
            GTEST_SKIP() << "the system keeps no list of a process's children";
        spoiled(spare);
        const auto child = crv::IsolatedReader::StartOnFile(&EchoFile, pattern.file.Descriptor(), pattern.file.Bytes());
        ASSERT_NE(child, nullptr);
        const auto [pid, whole] = ReadEcho(child->In(), kBytes);
        EXPECT_GT(pid, 0);
        EXPECT_NE(pid, spare);
        EXPECT_TRUE(whole);
        EXPECT_TRUE(child->Finish());
        EXPECT_FALSE(ChildLeftBehind());
    }
}

} // namespace
