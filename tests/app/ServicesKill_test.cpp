// services.ini under kill -9: a process saving it in a loop is killed at a point in its saving that varies from
// trial to trial, and the file is always there, whole and parseable, holding one of the two sets it alternates.
// CORVANTA_KILL_TRIALS sets the number of trials (a few by default; thousands for a soak).

#include "app/ServiceSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char kSaverHome[] = "CORVANTA_SAVER_HOME";
constexpr char kSaverPipe[] = "CORVANTA_SAVER_PIPE";

// The two sets the saver alternates: as long as each other, so a cut file cannot pass for either.
void Fill(ServiceSettings& settings, int which)
{
    const wxString tag = which == 0 ? "first" : "other";
    settings.SetUpdateApiUrl("https://updates.example.org/" + tag);
    settings.SetLogServerHost("logs." + tag + ".example.org:21");
    settings.SetFtpUser(tag + "@example.org");
    settings.SetFtpPassword("secret " + tag + " password");
}

bool IsOneOfTheSets(const ServiceSettings& settings)
{
    for (int which : { 0, 1 }) {
        const wxString tag = which == 0 ? "first" : "other";
        if (settings.GetUpdateApiUrl() == "https://updates.example.org/" + tag
            && settings.GetLogServerHost() == "logs." + tag + ".example.org:21"
            && settings.GetFtpUser() == tag + "@example.org"
            && settings.GetFtpPassword() == "secret " + tag + " password")
            return true;
    }
    return false;
}

// The saver, when the trials below start this program as one: saves for ever, telling each save done on its pipe.
// In a plain run of the tests it has nothing to do.
TEST(ServicesKill, SaverWhenStartedAsOne)
{
    const char* home = std::getenv(kSaverHome);
    const char* pipe = std::getenv(kSaverPipe);
    if (!home || !pipe)
        return;
    setenv("HOME", home, 1);
    const int told = std::atoi(pipe);
    ServiceSettings& settings = ServiceSettings::Get();
    for (int i = 0;; ++i) {
        Fill(settings, i % 2);
        ASSERT_TRUE(settings.Save());
        if (write(told, "s", 1) != 1)
            return;
    }
}

pid_t StartSaver(int pipeEnd)
{
    std::string self = [] {
        char path[4096];
        const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
    }();
    setenv(kSaverHome, std::getenv("HOME"), 1);
    setenv(kSaverPipe, std::to_string(pipeEnd).c_str(), 1);
    std::string filter = "--gtest_filter=ServicesKill.SaverWhenStartedAsOne";
    char* argv[] = { self.data(), filter.data(), nullptr };
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv(kSaverPipe);
    unsetenv(kSaverHome);
    return failed == 0 ? pid : -1;
}

TEST(ServicesKill, ASaveKilledAnywhereLeavesTheFileWholeAndParseable)
{
    const char* asked = std::getenv("CORVANTA_KILL_TRIALS");
    const int trials = asked ? std::max(1, std::atoi(asked)) : 12;
    std::mt19937 random(20261229);
    ServiceSettings& settings = ServiceSettings::Get();
    Fill(settings, 0);
    ASSERT_TRUE(settings.Save());
    int whole = 0;
    for (int trial = 0; trial < trials; ++trial) {
        int saves[2];
        ASSERT_EQ(pipe(saves), 0);
        const pid_t saver = StartSaver(saves[1]);
        close(saves[1]);
        ASSERT_GT(saver, 0);
        // Killed after a number of saves that varies, so the kill lands at another point of the next one.
        const int after = std::uniform_int_distribution<int>(1, 40)(random);
        char c = 0;
        for (int n = 0; n < after && read(saves[0], &c, 1) == 1; ++n) { }
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        close(saves[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended before it was killed, trial " << trial;
        ASSERT_TRUE(wxFileName::FileExists(ServiceSettings::GetFilePath())) << "trial " << trial;
        settings.Clear();
        settings.Load();
        EXPECT_TRUE(IsOneOfTheSets(settings)) << "trial " << trial;
        whole += IsOneOfTheSets(settings);
    }
    EXPECT_EQ(whole, trials);
    std::printf("services.ini kill -9 trials: %d, whole after each: %d\n", trials, whole);
    settings.Clear();
    wxRemoveFile(ServiceSettings::GetFilePath());
}

} // namespace
