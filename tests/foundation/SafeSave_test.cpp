// The safe-save helper every saver uses: what a failing disk or rename leaves, the new file's permissions, and
// the leftovers of cut-off saves.

#include "foundation/ChunkedDigest.h"
#include "foundation/SafeSave.h"
#include "support/DiskFaults.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using crv::misc::SafeSave;
using crvtest::SaveFaults;

namespace {

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = wxString(crvtest::TempHome()) + "/safesave_" + info->name() + "/";
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        SafeSave::SetFailureListener(
            [this](const wxString& target, const wxString& reason) { told.push_back(target + ": " + reason); });
    }
    void TearDown() override { SafeSave::SetFailureListener({}); }

    static std::string Read(const wxString& path)
    {
        std::ifstream in(path.fn_str(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const wxString& path, const std::string& bytes)
    {
        std::ofstream(path.fn_str(), std::ios::binary) << bytes;
    }
    std::vector<wxString> Files() const
    {
        std::vector<wxString> names;
        wxDir d(dir);
        wxString name;
        for (bool more = d.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = d.GetNext(&name))
            names.push_back(name);
        return names;
    }
    static mode_t Mode(const wxString& path)
    {
        struct stat st { };
        stat(path.fn_str(), &st);
        return st.st_mode & 07777;
    }

    wxString dir;
    std::vector<wxString> told;
};

} // namespace

TEST_F(SafeSaveTest, FailedWritesAndRenamesLeaveTheOldFileAndTellTheUser)
{
    const wxString target = dir + "drill.drl";
    const std::string old(9000, 'o');
    Write(target, old);
    const std::string fresh(20000, 'n');
    struct Case {
        const char* what;
        SafeSave::Faults faults;
    } cases[] = {
        { "full disk at once", SaveFaults::FullDiskAfter(0) },
        { "full disk midway", SaveFaults::FullDiskAfter(12345) },
        { "failing rename", SaveFaults::FailingRename() },
    };
    for (const Case& c : cases) {
        told.clear();
        SaveFaults faults(c.faults);
        EXPECT_FALSE(crv::misc::WriteBytesSafely(target, fresh)) << c.what;
        EXPECT_FALSE(crv::misc::WriteFileSafely(target, [&](wxOutputStream& out) {
            out.Write(fresh.data(), fresh.size());
            return true;
        })) << c.what;
        EXPECT_FALSE(crv::misc::WriteStdFileSafely(target, [&](std::ostream& out) { return bool(out << fresh); }))
            << c.what;
        EXPECT_EQ(Read(target), old) << c.what;
        EXPECT_EQ(Files(), std::vector<wxString> { "drill.drl" }) << c.what << ": no temporary file is left";
        ASSERT_EQ(told.size(), 3u) << c.what;
        EXPECT_TRUE(told[0].StartsWith(target)) << told[0];
    }
    EXPECT_TRUE(told.back().Contains("Invalid cross-device link")) << told.back();
    // A writer that reports its own failure also leaves the old file.
    EXPECT_FALSE(crv::misc::WriteFileSafely(target, [](wxOutputStream&) { return false; }));
    EXPECT_EQ(Read(target), old);
    EXPECT_TRUE(crv::misc::WriteBytesSafely(target, fresh));
    EXPECT_EQ(Read(target), fresh);
    EXPECT_EQ(Files(), std::vector<wxString> { "drill.drl" });
}

// A caller that tells the user itself (a drill's fingerprint is kept on a thread of its own while the drill is
// flushed) quiets only the saves of its own thread: the drill's failing meanwhile is still told.
TEST_F(SafeSaveTest, ACallerQuietsOnlyTheSavesOfItsOwnThread)
{
    SaveFaults faults(SaveFaults::FailingRename());
    std::promise<void> quieted, saved;
    std::thread quiet([&] {
        const SafeSave::CallerReports reports;
        quieted.set_value();
        saved.get_future().wait();
        EXPECT_FALSE(crv::misc::WriteBytesSafely(dir + "store", "fingerprint"));
    });
    quieted.get_future().wait();
    EXPECT_FALSE(crv::misc::WriteBytesSafely(dir + "drill.drl", "drill"));
    saved.set_value();
    quiet.join();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].StartsWith(dir + "drill.drl")) << told[0];
}

// Saves handed to the writing thread: each target ends with the newest bytes asked, the wait returns only once
// they are on disk, and a failure there keeps the old file and is told as any save's.
TEST_F(SafeSaveTest, SavesInBackgroundEndWithTheNewestBytesAndTellFailures)
{
    const wxString settings = dir + "Corvanta.cfg";
    const wxString other = dir + "other";
    for (int i = 0; i < 50; ++i) {
        crv::misc::WriteBytesSafelySoon(settings, "settings " + std::to_string(i));
        if (i % 10 == 0)
            crv::misc::WriteBytesSafelySoon(other, "other " + std::to_string(i));
    }
    crv::misc::WaitForSavesInBackground();
    EXPECT_EQ(Read(settings), "settings 49");
    EXPECT_EQ(Read(other), "other 40");
    EXPECT_TRUE(told.empty());
    {
        SaveFaults faults(SaveFaults::FailingRename());
        crv::misc::WriteBytesSafelySoon(settings, "lost");
        crv::misc::WaitForSavesInBackground();
    }
    EXPECT_EQ(Read(settings), "settings 49");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].StartsWith(settings)) << told[0];
    EXPECT_EQ(Files().size(), 2u) << "no temporary file is left";
}

TEST_F(SafeSaveTest, AFullDiskStopsTheStreamsAtTheFirstError)
{
    SaveFaults faults(SaveFaults::FullDiskAfter(100));
    SafeSave save(dir + "x");
    const std::string block(64, 'b');
    EXPECT_TRUE(save.Write(block.data(), block.size()));
    EXPECT_FALSE(save.Write(block.data(), block.size()));
    EXPECT_FALSE(save.Write(block.data(), 1)) << "nothing more is tried";
    EXPECT_EQ(save.GetErrorNumber(), ENOSPC);
    EXPECT_TRUE(SafeSave::StreamFailed(save.Stream()));
    EXPECT_FALSE(save.StdStream() << block << std::flush);
    EXPECT_FALSE(save.Commit());
    EXPECT_FALSE(wxFileName::FileExists(dir + "x"));
}

// A large file's standard stream goes to the disk from a thread of its own: the bytes arrive in order, and a
// disk that fills anywhere (before the first block, inside one, at a block's edge) fails the stream and the save
// once, told on the writer's thread, with the old file kept.
TEST_F(SafeSaveTest, ALargeStreamArrivesWholeOrFailsOnce)
{
    const wxString target = dir + "drill.drl";
    const std::string old(1000, 'o');
    std::string fresh(3 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < fresh.size(); ++i)
        fresh[i] = static_cast<char>('a' + (i * 7919) % 26);
    for (const long long fullAfter : { -1LL, 0LL, 300000LL, 512LL * 1024, 3LL * 1024 * 1024 }) {
        SCOPED_TRACE(fullAfter);
        Write(target, old);
        told.clear();
        SaveFaults faults(fullAfter < 0 ? SafeSave::Faults {} : SaveFaults::FullDiskAfter(fullAfter));
        const bool saved = crv::misc::WriteStdFileSafely(target, [&](std::ostream& out) {
            for (size_t at = 0; at < fresh.size(); at += 4099)
                out.write(fresh.data() + at, static_cast<std::streamsize>(std::min<size_t>(4099, fresh.size() - at)));
            return bool(out);
        });
        EXPECT_EQ(saved, fullAfter < 0);
        EXPECT_TRUE(Read(target) == (saved ? fresh : old));
        EXPECT_EQ(told.size(), saved ? 0u : 1u);
        EXPECT_EQ(Files(), std::vector<wxString> { "drill.drl" });
    }
}

TEST_F(SafeSaveTest, TheDigestOfTheWritesIsTheDigestOfTheFile)
{
    constexpr size_t kChunk = crv::misc::ChunkedDigest::kChunkBytes;
    const wxString target = dir + "drill.drl";
    // Sizes at and around the digest's chunks and the stream's blocks; a flush in the middle hands a part-filled
    // block on.
    for (const size_t size : { size_t(0), size_t(1), kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + 17 }) {
        for (const bool flushHalfWay : { false, true }) {
            SCOPED_TRACE(testing::Message() << size << (flushHalfWay ? " flushed half-way" : ""));
            std::string bytes(size, '\0');
            for (size_t i = 0; i < size; ++i)
                bytes[i] = static_cast<char>((i * 131) % 251);
            SafeSave save(target);
            save.DigestWrites();
            std::ostream& out = save.StdStream();
            for (size_t at = 0; at < size; at += 1000) {
                if (flushHalfWay && at >= size / 2 && at < size / 2 + 1000)
                    out.flush();
                out.write(bytes.data() + at, static_cast<std::streamsize>(std::min<size_t>(1000, size - at)));
            }
            ASSERT_TRUE(out.flush().good());
            EXPECT_EQ(save.WrittenDigestHex(), crv::misc::ChunkedDigest::OfHex(bytes));
            EXPECT_EQ(save.WrittenBytes(), static_cast<long long>(size));
            ASSERT_TRUE(save.Commit());
            EXPECT_TRUE(Read(target) == bytes);
        }
    }
}

TEST_F(SafeSaveTest, KeepsThePermissionBitsAndSavesThroughLinks)
{
    const wxString target = dir + "show.Crv";
    for (mode_t mode : { mode_t(0644), mode_t(0600), mode_t(0664) }) {
        Write(target, "old");
        chmod(target.fn_str(), mode);
        ASSERT_TRUE(crv::misc::WriteBytesSafely(target, "new"));
        EXPECT_EQ(Mode(target), mode);
    }
    const mode_t mask = umask(022);
    ASSERT_TRUE(crv::misc::WriteBytesSafely(dir + "new.Crv", "new"));
    umask(mask);
    EXPECT_EQ(Mode(dir + "new.Crv"), mode_t(0644)) << "a new file gets the usual bits, not the temporary file's";

    wxFileName::Mkdir(dir + "real", wxS_DIR_DEFAULT);
    Write(dir + "real/field.cnv", "old");
    ASSERT_EQ(symlink((dir + "real/field.cnv").fn_str(), (dir + "link.cnv").fn_str()), 0);
    ASSERT_TRUE(crv::misc::WriteBytesSafely(dir + "link.cnv", "new"));
    struct stat st { };
    lstat((dir + "link.cnv").fn_str(), &st);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(Read(dir + "real/field.cnv"), "new");
}

// Two writers of one file never share a temporary file, so every read sees one whole version.
TEST_F(SafeSaveTest, ConcurrentWritersNeverMixTheirFiles)
{
    const wxString target = dir + "Corvanta.cfg";
    const std::string a(300000, 'a'), b(200000, 'b');
    ASSERT_TRUE(crv::misc::WriteBytesSafely(target, a));
    const int rounds = 40;
    std::vector<pid_t> writers;
    for (const std::string* content : { &a, &b }) {
        const pid_t pid = fork();
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < rounds; ++i)
                ok = crv::misc::WriteBytesSafely(target, *content) && ok;
            _exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int damaged = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string seen = Read(target);
        damaged += seen == a || seen == b ? 0 : 1;
    }
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(Files(), std::vector<wxString> { "Corvanta.cfg" });
}

TEST_F(SafeSaveTest, StartUpRemovesOnlyLeftoversOfEndedSaves)
{
    wxFileName::Mkdir(dir + "Drills/deep", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string marker = SafeSave::TempMarker();
    const wxString gone = wxString::Format(".a.drl%s%d-AbC123", marker, static_cast<int>(ended));
    const wxString running = wxString::Format(".b.drl%s%d-AbC123", marker, static_cast<int>(getpid()));
    for (const wxString& f :
        { dir + gone, dir + "Drills/deep/" + gone, dir + running, dir + "a.drl.tmp", dir + "user.crvsave-notes" })
        Write(f, "x");
    EXPECT_EQ(crv::misc::RemoveStaleSaveTemporaries(dir, false), 1);
    EXPECT_EQ(crv::misc::RemoveStaleSaveTemporaries(dir, true), 1);
    EXPECT_FALSE(wxFileName::FileExists(dir + "Drills/deep/" + gone));
    for (const wxString& kept : { running, wxString("a.drl.tmp"), wxString("user.crvsave-notes") })
        EXPECT_TRUE(wxFileName::FileExists(dir + kept)) << kept;
    EXPECT_EQ(crv::misc::RemoveStaleSaveTemporaries(dir + "missing", true), 0);
}

// A process number that now names a live thread of another process is no saving process's: its leftover goes.
TEST_F(SafeSaveTest, StartUpRemovesALeftoverWhoseNumberIsNowAThreads)
{
    std::promise<pid_t> started;
    std::promise<void> done;
    std::thread thread([&started, &done] {
        started.set_value(static_cast<pid_t>(syscall(SYS_gettid)));
        done.get_future().wait();
    });
    const pid_t tid = started.get_future().get();
    const wxString leftover = wxString::Format(".c.drl%s%d-AbC123", SafeSave::TempMarker(), static_cast<int>(tid));
    Write(dir + leftover, "x");
    EXPECT_EQ(crv::misc::RemoveStaleSaveTemporaries(dir, false), 1);
    EXPECT_FALSE(wxFileName::FileExists(dir + leftover));
    done.set_value();
    thread.join();
}
