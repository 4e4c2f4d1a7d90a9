// The lock of a running copy taken on a worker: the same lock file the toolkit's own checker reads, a live
// holder named in it found, a stale one taken over, and the file gone with the lock.

#include "app/InstanceLock.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/defs.h>
#include <wx/snglinst.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string path = (std::filesystem::temp_directory_path() / "crv-instance-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(path.data()), nullptr);
        m_folder = path;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string LockFile() const { return m_folder + "/corvanta-test"; }
    // A lock file as a running copy leaves it: its process id, readable by its user only.
    void WriteLockOf(pid_t pid) const
    {
        std::ofstream(LockFile()) << pid << '\0';
        chmod(LockFile().c_str(), S_IRUSR | S_IWUSR);
    }
    wxString Folder() const { return wxString::FromUTF8(m_folder); }
    // What the toolkit's own checker, as an older build takes it, sees from another process.
    bool AnotherProcessSeesOneRunning() const
    {
        const pid_t other = fork();
        if (other == 0) {
            wxSingleInstanceChecker checker;
            _exit(checker.Create("corvanta-test", Folder()) && checker.IsAnotherRunning() ? 0 : 1);
        }
        int status = 0;
        return other > 0 && waitpid(other, &status, 0) == other && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string m_folder;
};

TEST_F(InstanceLockTest, AloneItTakesTheToolkitsLockAndRemovesItAtTheEnd)
{
    {
        crv::InstanceLock lock("corvanta-test", Folder());
        EXPECT_FALSE(lock.IsAnotherRunning());
        EXPECT_TRUE(std::filesystem::exists(LockFile()));
        EXPECT_TRUE(AnotherProcessSeesOneRunning()) << "an older build would not see this copy";
    }
    EXPECT_FALSE(std::filesystem::exists(LockFile()));
}

TEST_F(InstanceLockTest, TellsALiveHolderAndTakesOverAStaleOne)
{
    // The test's parent process lives on; a child that has ended left a stale file, as after a crash.
    WriteLockOf(getppid());
    EXPECT_TRUE(crv::InstanceLock("corvanta-test", Folder()).IsAnotherRunning());

    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    WriteLockOf(ended);
    crv::InstanceLock lock("corvanta-test", Folder());
    EXPECT_FALSE(lock.IsAnotherRunning());
    EXPECT_TRUE(AnotherProcessSeesOneRunning()) << "the stale lock was not taken over";
}

TEST_F(InstanceLockTest, AFolderThatCannotHoldTheLockSaysNoneRunning)
{
    wxLogNull quiet;
    crv::InstanceLock lock("corvanta-test", Folder() + "/missing/folder");
    EXPECT_FALSE(lock.IsAnotherRunning());
    EXPECT_FALSE(lock.IsAnotherRunning()) << "a second ask must not wait again or change the answer";
}

} // namespace
