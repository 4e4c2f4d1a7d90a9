// Drill file costs for a large show: 500 performers and 100 sets, through the program's own path: re-opening a
// drill this program saved (known by its fingerprint, read directly) and opening the same bytes as an outside
// drill (read through the isolated child). Targets: save and load each at most 200 ms and at most five times
// copying the file's bytes (measured in the same run: x_copy), the load's peak memory at most 1.3 times what the
// loaded drill holds (peak_x_drill). The load with isolation switched off is measured first, so the others can
// tell what their checks cost (x_direct: their median over its one). These load into a process that holds no
// memory of a drill before; the program's own drill is also opened over another, as a designer opens one
// drill after another: freeing the other is timed with it (its objects then take the pages the other's left). The
// program's log target writes the status lines of each into a file, as in the program. The same drill with every move a
// rotation, with a count event in every set, and with every move a chain of paths is read both ways too (their
// records are plain fields); so is one whose every move is a chain holding a chain, whose records are the
// library's: an outside one's performers are then all read by a second reading child, as those of a drill
// written with such records are.

#include "LargeDrill.h"

#include "app/CorvantaLog.h"

#include "files/DrillDocument.h"
#include "files/IsolatedReader.h"
#include "files/IsolatedReaderStream.h"
#include "files/ProductionInfo.h"
#include "files/WrittenDrills.h"
#include "foundation/SlabPool.h"
#include "model/Performer.h"
#include "model/PerformerSetData.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/MOBezier.h"
#include "motion/MOMulti.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "motion/PerformerCountEvents.h"

#include <benchmark/benchmark.h>

#include <wx/stdstream.h>
#include <wx/wfstream.h>

#include <malloc.h>

namespace {

using benchsupport::Milliseconds;

wxString BenchPath()
{
    static const wxString path = wxFileName::CreateTempFileName("corvanta-bench-drill");
    return path;
}

// The benchmark's fingerprints stay out of the user's store.
wxString StorePath()
{
    static const wxString path = wxFileName::CreateTempFileName("corvanta-bench-written");
    return path;
}

// The program's own log target over a file, as the program's run log is: a drill's save and open write their
// status lines there.
class ProgramLog {
public:
    ProgramLog()
        : m_path(wxFileName::CreateTempFileName("corvanta-bench-log"))
        , m_file(m_path)
        , m_text(m_file)
        , m_previous(wxLog::SetActiveTarget(new CorvantaLog(&m_text)))
    {
        wxLog::SetRepetitionCounting(true);
    }
    ~ProgramLog()
    {
        delete wxLog::SetActiveTarget(m_previous);
        wxLog::SetRepetitionCounting(false);
        wxRemoveFile(m_path);
    }

private:
    const wxString m_path;
    wxFileOutputStream m_file;
    wxStdOutputStream m_text;
    wxLog* const m_previous;
};

// The file the benchmark wrote is large and the disk small.
struct RemoveAfter {
    RemoveAfter() { crv::WrittenDrills::SetStorePathForTesting(StorePath()); }
    ~RemoveAfter()
    {
        wxRemoveFile(BenchPath());
        wxRemoveFile(StorePath());
        crv::WrittenDrills::SetStorePathForTesting("");
    }
    const ProgramLog log;
};

void BM_SaveDrill500x100(benchmark::State& state)
{
    const RemoveAfter cleanup;
    benchsupport::BuildLargeDrill();
    ProductionInfo show;
    std::vector<double> runs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DrillDocument::WriteFile(BenchPath(), show));
        runs.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    benchsupport::ReportAgainstCopy(state, runs, BenchPath());
}
BENCHMARK(BM_SaveDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(5);

// The save (whose SafeSave flushes the file and its folder to the disk) against a durable copy of the bytes it
// wrote, one after the other in every run, the order swapped each time, so both meet the same disk and load.
void BM_SaveDrill500x100_AgainstSyncedCopy(benchmark::State& state)
{
    const RemoveAfter cleanup;
    benchsupport::BuildLargeDrill();
    ProductionInfo show;
    std::vector<double> saves, copies;
    auto saveOnce = [&] {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DrillDocument::WriteFile(BenchPath(), show));
        saves.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    };
    saveOnce(); // the file the copies copy
    saves.clear();
    bool copyFirst = false;
    for (auto _ : state) {
        if (copyFirst)
            copies.push_back(benchsupport::SyncedCopyMilliseconds(BenchPath()));
        saveOnce();
        if (!copyFirst)
            copies.push_back(benchsupport::SyncedCopyMilliseconds(BenchPath()));
        copyFirst = !copyFirst;
    }
    wxRemoveFile(BenchPath() + ".synced-copy");
    if (std::count(copies.begin(), copies.end(), -1.0) > 0) {
        state.SkipWithError("the durable copy failed");
        return;
    }
    const double save = benchsupport::Median(saves), copy = benchsupport::Median(copies);
    state.counters["save_ms"] = save;
    state.counters["synced_copy_ms"] = copy;
    state.counters["x_synced_copy"] = copy > 0 ? save / copy : 0.0;
    state.counters["MB"] = static_cast<double>(wxFileName::GetSize(BenchPath()).GetValue()) / 1e6;
}
BENCHMARK(BM_SaveDrill500x100_AgainstSyncedCopy)->Unit(benchmark::kMillisecond)->Iterations(10);

enum class Reading { Direct, OwnDrill, OutsideDrill };
// Every move a plain straight one; or after the first set every move a rotation, or a count event (a change of
// marching style) in every set, or every move a chain of a straight path and a rotation, or a chain of a straight
// path and such a chain: then no performer's set data is a plain straight move only.
enum class Moves { Straight, Rotating, CountEvents, Chains, NestedChains };

// The median of the load without isolation, once measured, for each kind of drill.
double g_directMedian[5] = {};

// The set's move or count events as the kind of drill has them.
void ChangeSet(PerformerSetData& data, int set, Moves moves)
{
    if (moves == Moves::CountEvents) {
        if (auto* events = dynamic_cast<PerformerCountEvents*>(data.GetCountEvents()))
            events->GetCountControl().SetEventAt(
                0, std::make_unique<CEMarchingTechnique>(set % 2 ? MarchingStyle::crab : MarchingStyle::straightLeg));
        return;
    }
    auto* motion = dynamic_cast<MotionControl*>(data.GetMotionControl());
    if (!motion)
        return;
    if (moves == Moves::Rotating) {
        motion->SetMOForSubset(std::make_shared<MORotate>(), 0);
        return;
    }
    auto chain = std::make_shared<MOMulti>();
    auto first = std::make_unique<MOBezier>();
    first->SetPercentOfSet(0.5f);
    chain->AddPart(std::move(first));
    if (moves == Moves::NestedChains) {
        auto inner = std::make_unique<MOMulti>();
        inner->AddPart(std::make_unique<MORotate>());
        chain->AddPart(std::move(inner));
    } else {
        chain->AddPart(std::make_unique<MORotate>());
    }
    motion->SetMOForSubset(chain, 0);
}

void LoadDrill(benchmark::State& state, Reading reading, bool overAnother = false, Moves moves = Moves::Straight)
{
    const RemoveAfter cleanup;
    benchsupport::BuildLargeDrill();
    if (moves != Moves::Straight)
        for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
            for (int set = 2; set <= p->GetSetDataCount(); ++set)
                ChangeSet(*p->GetSetData(set), set, moves);
    double& directMedian = g_directMedian[static_cast<int>(moves)];
    {
        ProductionInfo show;
        DrillDocument::WriteFile(BenchPath(), show);
    }
    // The same bytes from elsewhere: this program holds no fingerprint of them.
    if (reading == Reading::OutsideDrill)
        wxRemoveFile(StorePath());
    const bool isolated = reading != Reading::Direct;
    crv::IsolatedReader::SetEnabled(isolated);
    std::vector<double> runs;
    double peak = 0.0;
    double held = 0.0;
    crv::IsolatedReaderStream::TakeChildPeakKiB();
    long long childPeakKiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // What the old drill freed goes back to the system, so the load's growth is measured from here.
        if (!overAnother) {
            benchsupport::ClearDrill();
            crv::slab::ReleaseKept();
        }
        malloc_trim(0);
        const double before = benchsupport::ResidentMiB();
        state.ResumeTiming();
        benchsupport::PeakSampler sampler;
        const auto start = std::chrono::steady_clock::now();
        // A user who opens one drill over another waits for the old one to be freed too.
        if (overAnother)
            benchsupport::ClearDrill();
        ProductionInfo read;
        const DrillReadResult r = DrillDocument::ReadFile(BenchPath(), read);
        runs.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        if (!r.IsOk())
            state.SkipWithError("the drill did not load");
        state.PauseTiming();
        childPeakKiB = std::max(childPeakKiB, crv::IsolatedReaderStream::TakeChildPeakKiB());
        peak = std::max(peak, sampler.Stop() - before);
        // What the drill holds, without what the read freed and the allocator kept.
        malloc_trim(0);
        held = std::max(held, benchsupport::ResidentMiB() - before);
        state.ResumeTiming();
    }
    crv::IsolatedReader::SetEnabled(true);
    crv::slab::ReleaseKept();
    benchsupport::ReportAgainstCopy(state, runs, BenchPath());
    // Over another drill, the load reuses memory the process held before it: its growth tells nothing.
    if (overAnother)
        return;
    if (!isolated)
        directMedian = benchsupport::Median(runs);
    else if (directMedian > 0)
        state.counters["x_direct"] = benchsupport::Median(runs) / directMedian;
    state.counters["peak_MiB"] = peak;
    state.counters["drill_MiB"] = held;
    state.counters["peak_x_drill"] = held > 0 ? peak / held : 0.0;
    // The reading processes are the reader program's, not this one's children: each tells its own peak.
    if (reading == Reading::OutsideDrill)
        state.counters["child_peak_MiB"] = static_cast<double>(childPeakKiB) / 1024.0;
}

void BM_LoadDrill500x100_WithoutIsolation(benchmark::State& state)
{
    LoadDrill(state, Reading::Direct);
}
BENCHMARK(BM_LoadDrill500x100_WithoutIsolation)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadDrill500x100(benchmark::State& state)
{
    LoadDrill(state, Reading::OwnDrill);
}
BENCHMARK(BM_LoadDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadOutsideDrill500x100(benchmark::State& state)
{
    LoadDrill(state, Reading::OutsideDrill);
}
BENCHMARK(BM_LoadOutsideDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadDrill500x100_OverAnother(benchmark::State& state)
{
    LoadDrill(state, Reading::OwnDrill, true);
}
BENCHMARK(BM_LoadDrill500x100_OverAnother)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadRotatingDrill500x100_WithoutIsolation(benchmark::State& state)
{
    LoadDrill(state, Reading::Direct, false, Moves::Rotating);
}
BENCHMARK(BM_LoadRotatingDrill500x100_WithoutIsolation)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadOutsideRotatingDrill500x100(benchmark::State& state)
{
    LoadDrill(state, Reading::OutsideDrill, false, Moves::Rotating);
}
BENCHMARK(BM_LoadOutsideRotatingDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadCountEventsDrill500x100_WithoutIsolation(benchmark::State& state)
{
    LoadDrill(state, Reading::Direct, false, Moves::CountEvents);
}
BENCHMARK(BM_LoadCountEventsDrill500x100_WithoutIsolation)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadOutsideCountEventsDrill500x100(benchmark::State& state)
{
    LoadDrill(state, Reading::OutsideDrill, false, Moves::CountEvents);
}
BENCHMARK(BM_LoadOutsideCountEventsDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadChainedDrill500x100_WithoutIsolation(benchmark::State& state)
{
    LoadDrill(state, Reading::Direct, false, Moves::Chains);
}
BENCHMARK(BM_LoadChainedDrill500x100_WithoutIsolation)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadOutsideChainedDrill500x100(benchmark::State& state)
{
    LoadDrill(state, Reading::OutsideDrill, false, Moves::Chains);
}
BENCHMARK(BM_LoadOutsideChainedDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadNestedChainsDrill500x100_WithoutIsolation(benchmark::State& state)
{
    LoadDrill(state, Reading::Direct, false, Moves::NestedChains);
}
BENCHMARK(BM_LoadNestedChainsDrill500x100_WithoutIsolation)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadOutsideNestedChainsDrill500x100(benchmark::State& state)
{
    LoadDrill(state, Reading::OutsideDrill, false, Moves::NestedChains);
}
BENCHMARK(BM_LoadOutsideNestedChainsDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
