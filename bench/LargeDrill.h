#pragma once
// The large show the file and JSON benchmarks share: 500 performers over 100 sets of 16 counts, every
// performer moving in every set, as the program's model holds it. Also what a benchmark needs to set its
// figures beside copying the same bytes and to follow memory.

#include "field/Gui.h"
#include "forms/FormsRegistration.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "motion/MotionRegistration.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace benchsupport {

constexpr int kLargePerformers = 500;
constexpr int kLargeSets = 100;

inline void ClearDrill()
{
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
}

// Makes the drill there (no performers, at most kLargeSets sets) the large show, or one of that many performers.
inline void FillLargeDrill(int performers = kLargePerformers)
{
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    while (sets.GetNumberOfSets() < kLargeSets)
        sets.AddNewSet(16, -1, false, true);
    for (int i = 0; i < performers; ++i) {
        auto p = PerformerListSingleton::GetInstance().AddPerformer(static_cast<float>(i % 50), i / 50.0f);
        for (int s = 2; s <= kLargeSets; ++s)
            p->SetPosition(VECTOR3(static_cast<float>((i + s) % 50), i / 50.0f + (s % 3), 0.0f), s, 0);
    }
    sets.SetCurrentSetAndCount(1, 0);
}

inline void BuildLargeDrill(int performers = kLargePerformers)
{
    static bool registered = false;
    if (!registered) {
        crv::RegisterFormsExtensions();
        crv::RegisterMotionExtensions();
        registered = true;
    }
    ClearDrill();
    Gui::GetInstance()->InitCanvas();
    FillLargeDrill(performers);
}

inline double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// The median milliseconds of copying the file to a new one, as cp does, over a few runs.
inline double CopyMilliseconds(const wxString& path)
{
    const std::filesystem::path from(path.ToStdString());
    const std::filesystem::path to(from.string() + ".copy");
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
        runs.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    std::filesystem::remove(to);
    return Median(runs);
}

// Milliseconds of one durable copy of the file, the least that replacing a file with these bytes can cost: read
// it, write the bytes to a new file beside it, flush that to the disk, rename it over the copy's name and flush
// the folder. The copy is left for the next run to replace.
inline double SyncedCopyMilliseconds(const wxString& path)
{
    const std::string from = path.ToStdString();
    const std::string to = from + ".synced-copy";
    const std::string temp = to + ".tmp";
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    ok = ok && ::rename(temp.c_str(), to.c_str()) == 0;
    const std::string folder = std::filesystem::path(to).parent_path().string();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    return ok ? ms : -1.0;
}

// The benchmark's figures beside copying the file it made: the median of its runs, the copy's time, their ratio
// and the file's size.
inline void ReportAgainstCopy(benchmark::State& state, const std::vector<double>& runs, const wxString& path)
{
    const double median = Median(runs);
    const double copy = CopyMilliseconds(path);
    state.counters["median_ms"] = median;
    state.counters["copy_ms"] = copy;
    state.counters["x_copy"] = copy > 0 ? median / copy : 0.0;
    state.counters["MB"] = static_cast<double>(wxFileName::GetSize(path).GetValue()) / 1e6;
}

// Resident memory of this process in MiB.
inline double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    double size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The highest resident memory while it lives, sampled every millisecond (the kernel's own high-water mark is
// not kept up to date when big blocks are given back).
class PeakSampler {
public:
    PeakSampler()
        : m_thread([this] {
            while (!m_stop) {
                m_peak = std::max(m_peak.load(), ResidentMiB());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        })
    {
    }
    ~PeakSampler() { Stop(); }
    double Stop()
    {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
            m_peak = std::max(m_peak.load(), ResidentMiB());
        }
        return m_peak;
    }

private:
    std::atomic<bool> m_stop { false };
    std::atomic<double> m_peak { 0.0 };
    std::thread m_thread;
};

} // namespace benchsupport
