// Start-up against the smallest window of the same kind, in one run: a minimal wx GTK frame with one GL canvas
// that clears and swaps once (startup_minimal_window), the program itself (corvanta), and the program's start-up
// benchmark (bench_startup), started in turn, round after round. Every one is timed the same way, from just
// before its exec to its first buffer swap, which a preloaded library reports through a pipe, so none of them
// knows it is measured. Target: the program at most 1.5 times the minimal window (ratio).
// A user's usual start finds their home as the last run left it and the GL driver's shader cache warm: each
// starter keeps one home for the whole run, prepared by a first start that is not counted, and every child is
// ended as a logout ends it (SIGTERM), so the next start finds no crash to report. program_first_ms is the
// program's very first start instead: a new home and a cold shader cache each time. Beside the wait (_ms), each
// reports the processor time its GUI thread (_gui_cpu_ms) and its whole process (_cpu_ms) had used by its first
// swap, which a loaded machine stretches far less (gui_cpu_ratio). Figures are medians over the rounds (ms); the
// benchmark's argument is the number of rounds. Needs a display (run under xvfb-run).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSwapFd = 200;

struct Starter {
    const char* name;
    std::string exe;
    std::vector<std::string> args;
    bool firstStart = false; // a new home and a cold shader cache for every run
    std::string home; // kept for the whole run otherwise
};

// With CRV_STARTUP_COMPARE_EXE naming another build of the program, that build takes its turns in the same
// rounds (compare_ms, compare_ratio), so a change is judged against its base at the same load.
std::vector<Starter> Starters()
{
    std::vector<Starter> starters {
        { "minimal", CRV_MINIMAL_WINDOW_EXE, {} },
        { "program", CRV_PROGRAM_EXE, {} },
        { "bench", CRV_STARTUP_BENCH_EXE, { "--benchmark_format=json" } },
        { "program_first", CRV_PROGRAM_EXE, {}, true },
    };
    const char* compare = std::getenv("CRV_STARTUP_COMPARE_EXE");
    if (compare && *compare) {
        starters.push_back({ "compare", compare, {} });
        starters.push_back({ "compare_first", compare, {}, true });
    }
    return starters;
}

std::string MakeTemporaryFolder(const char* stem)
{
    std::string path = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    return mkdtemp(path.data()) ? path : std::string();
}

// In the forked child: its home, the swap pipe on a known descriptor, quiet output, then exec.
[[noreturn]] void ExecChild(const Starter& starter, const std::string& home, int swapWrite)
{
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    if (starter.firstStart)
        unsetenv("MESA_SHADER_CACHE_DIR");
    setenv("LD_PRELOAD", CRV_FIRST_SWAP_LIB, 1);
    setenv("CRV_FIRST_SWAP_FD", std::to_string(kSwapFd).c_str(), 1);
    dup2(swapWrite, kSwapFd);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv { const_cast<char*>(starter.exe.c_str()) };
    for (const std::string& arg : starter.args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Asks the child to end as a logout would, so it saves its settings; one that does not end in time is killed.
// Its wait status.
int EndChild(pid_t child)
{
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    kill(child, SIGTERM);
    pollfd gone { pidfd, POLLIN, 0 };
    if (pidfd < 0 || poll(&gone, 1, 30000) != 1)
        kill(child, SIGKILL);
    if (pidfd >= 0)
        close(pidfd);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

struct Figure {
    double wallMs = -1.0; // from just before the exec to the first swap; negative when the child never swapped
    double threadCpuMs = 0.0; // processor time of the thread that swapped (the GUI thread) by then
    double processCpuMs = 0.0; // and of the whole process
    std::string ending; // how a child that never swapped ended
};

Figure TimeToFirstSwap(const Starter& starter)
{
    const std::string home = starter.firstStart ? MakeTemporaryFolder("corvanta-ratio") : starter.home;
    std::array<int, 2> pipeEnds {};
    if (home.empty() || pipe2(pipeEnds.data(), O_CLOEXEC) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
        ExecChild(starter, home, pipeEnds[1]);
    close(pipeEnds[1]);
    Figure figure;
    pollfd ready { pipeEnds[0], POLLIN, 0 };
    std::array<char, 64> line {};
    // The child's end closes when it exits, so a child that never swaps ends the wait too. The line is written
    // at once, far below the pipe's atomic size, so one read has all of it.
    if (child > 0 && poll(&ready, 1, 60000) == 1 && read(pipeEnds[0], line.data(), line.size() - 1) > 0) {
        figure.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::sscanf(line.data(), "%lf %lf", &figure.threadCpuMs, &figure.processCpuMs);
    }
    close(pipeEnds[0]);
    if (child > 0) {
        // Whether it was still running when asked to end: one that ended before its first swap failed.
        siginfo_t ended {};
        const bool wasRunning
            = waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0;
        const int status = EndChild(child);
        if (figure.wallMs < 0.0)
            figure.ending = !wasRunning ? (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                                               : "exited with " + std::to_string(WEXITSTATUS(status)))
                                        : "still running after a minute";
    }
    std::error_code ignored;
    if (starter.firstStart)
        std::filesystem::remove_all(home, ignored);
    return figure;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Every starter's home and the shared caches live in one folder removed at the end.
class RunFolder {
public:
    RunFolder()
        : m_path(MakeTemporaryFolder("corvanta-ratio-run"))
    {
    }
    ~RunFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

void BM_StartupAgainstMinimalWindow(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    RunFolder run;
    if (run.Path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // One GStreamer plugin list and one shader cache for every child, made by the first, as a user's start
    // reads the ones in their cache folder.
    setenv("GST_REGISTRY", (run.Path() + "/gstreamer.bin").c_str(), 1);
    setenv("MESA_SHADER_CACHE_DIR", (run.Path() + "/mesa").c_str(), 1);
    std::vector<Starter> starters = Starters();
    for (Starter& starter : starters)
        if (!starter.firstStart) {
            starter.home = run.Path() + "/home-" + starter.name;
            std::filesystem::create_directories(starter.home);
            TimeToFirstSwap(starter); // the first start in that home, not counted
        }
    const auto rounds = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        std::vector<std::vector<double>> wall(starters.size()), gui(starters.size()), cpu(starters.size());
        for (size_t round = 0; round < rounds; ++round)
            for (size_t i = 0; i < starters.size(); ++i) {
                // Each round starts with the next one, so none is always first after a pause.
                const size_t which = (round + i) % starters.size();
                const Figure figure = TimeToFirstSwap(starters[which]);
                if (figure.wallMs < 0.0) {
                    state.SkipWithError(
                        (std::string(starters[which].name) + " never swapped: " + figure.ending).c_str());
                    return;
                }
                wall[which].push_back(figure.wallMs);
                gui[which].push_back(figure.threadCpuMs);
                cpu[which].push_back(figure.processCpuMs);
            }
        for (size_t i = 0; i < starters.size(); ++i) {
            const std::string name = starters[i].name;
            state.counters[name + "_ms"] = Median(wall[i]);
            state.counters[name + "_gui_cpu_ms"] = Median(gui[i]);
            state.counters[name + "_cpu_ms"] = Median(cpu[i]);
        }
        state.counters["ratio"] = Median(wall[1]) / Median(wall[0]);
        state.counters["bench_ratio"] = Median(wall[2]) / Median(wall[0]);
        state.counters["first_ratio"] = Median(wall[3]) / Median(wall[0]);
        // The GUI thread's processor time: what a loaded machine stretches least.
        state.counters["gui_cpu_ratio"] = Median(gui[1]) / Median(gui[0]);
        if (starters.size() > 5) {
            state.counters["compare_ratio"] = Median(wall[4]) / Median(wall[0]);
            state.counters["compare_first_ratio"] = Median(wall[5]) / Median(wall[0]);
            state.counters["compare_gui_cpu_ratio"] = Median(gui[4]) / Median(gui[0]);
        }
    }
}
BENCHMARK(BM_StartupAgainstMinimalWindow)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
