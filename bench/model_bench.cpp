// The drill model at show size: 500 performers over 100 sets of 16 counts (one subset split in each set).
// Targets: one playback step (SetCurrentSetAndCount, moving every performer) well under 1 ms; saving or loading
// the drill's records well under 1 s. Run without and with the motion paths registered.
//
// Playback at 500, 2,000 and 5,000 performers, for a drill just built, one read back from its records, one
// imported from its drill JSON and one opened from its file (the last three laid out alike): the tick (the next
// count while playing) within 2x the performers' positions alone, a seek to a count within 3x, both linear in the
// performers.

#include "LargeDrill.h"
#include "files/DrillDocument.h"
#include "files/ProductionInfo.h"
#include "files/WrittenDrills.h"
#include "foundation/SlabPool.h"
#include "model/DrillSetListSingleton.h"
#include "model/ModelExtensions.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "motion/MotionRegistration.h"
#include "platform/json/wxJSONValue.h"

#include <benchmark/benchmark.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/log.h>

#include <malloc.h>

#include <chrono>
#include <sstream>

namespace {

void BuildShow(bool withMotion, int performerCount = 500)
{
    wxLog::EnableLogging(false);
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    crv::ModelExtensions::Reset();
    if (withMotion)
        crv::RegisterMotionExtensions();
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& performers = PerformerListSingleton::GetInstance();
    for (int s = 0; s < 100; ++s)
        sets.AddNewSet(16, -1, false, true);
    for (int i = 0; i < performerCount; ++i) {
        auto p = performers.AddPerformer(static_cast<float>(i % 25), static_cast<float>(i / 25));
        for (int s = 2; s <= 100; ++s)
            p->SetPosition(
                VECTOR3(static_cast<float>((i + s) % 25), static_cast<float>(i / 25) + 0.1f * s, 0.0f), s, 0);
    }
    for (int s = 1; s <= 100; ++s)
        sets.SplitSubsetAtCount(s, 8);
    sets.SetCurrentSetAndCount(1, 0);
}

std::string SaveShow()
{
    std::ostringstream out;
    boost::archive::text_oarchive ar(out);
    DrillSetListSingleton::GetInstance().SaveToArchive(ar);
    PerformerListSingleton::GetInstance().SaveToArchive(ar);
    return out.str();
}

// A seek to each count of set 50 in turn (SetCurrentSetAndCount), not a playback tick: BM_PlaybackTick below
// is the tick, and BM_PlaybackSameRun sets both beside the positions alone.
void BM_PlaybackStep(benchmark::State& state)
{
    BuildShow(state.range(0) != 0);
    auto& sets = DrillSetListSingleton::GetInstance();
    int count = 0;
    for (auto _ : state) {
        sets.SetCurrentSetAndCount(50, count);
        count = (count + 1) % 16;
    }
    state.SetLabel(state.range(0) ? "with motion paths" : "straight walks");
}
BENCHMARK(BM_PlaybackStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The show of range(0) performers with motion paths; with range(1) 1 read back from its records, 2 imported from
// its drill JSON, 3 written to its file and opened from there.
void BuildPlaybackShow(benchmark::State& state)
{
    BuildShow(true, static_cast<int>(state.range(0)));
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& performers = PerformerListSingleton::GetInstance();
    if (state.range(1) == 1) {
        const std::string text = SaveShow();
        std::istringstream in(text);
        boost::archive::text_iarchive ar(in);
        sets.LoadFromArchive(ar);
        performers.LoadFromArchive(ar);
    } else if (state.range(1) == 3) {
        // Written and opened as the program does, through the reading process; the fingerprint goes to a store of
        // the bench's own.
        const wxString path = wxFileName::CreateTempFileName("corvanta-bench-playback");
        const wxString store = wxFileName::CreateTempFileName("corvanta-bench-playback-store");
        crv::WrittenDrills::SetStorePathForTesting(store);
        ProductionInfo show;
        ProductionInfo read;
        const bool opened = DrillDocument::WriteFile(path, show) && DrillDocument::ReadFile(path, read).IsOk();
        wxRemoveFile(path);
        wxRemoveFile(store);
        crv::WrittenDrills::SetStorePathForTesting("");
        if (!opened) {
            state.SkipWithError("the drill was not written and opened");
            return;
        }
    } else if (state.range(1) == 2) {
        wxJSONValue json;
        sets.EmitJson(json);
        performers.EmitJson(json);
        if (!sets.ConvertJson(json["setData"])) {
            state.SkipWithError("the sets' JSON was refused");
            return;
        }
        performers.ConvertJson(json);
    }
    sets.SetCurrentSetAndCount(50, 0);
    static const char* const kLabels[] = { "built", "read back", "imported", "opened" };
    state.SetLabel(kLabels[state.range(1)]);
}

void PlaybackArgs(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({ { 500, 2000, 5000 }, { 0, 1, 2, 3 } })->ArgNames({ "performers", "read" });
    b->Unit(benchmark::kMicrosecond);
}

// What every tick and seek has to do at least: each performer's position at the count.
void BM_PlaybackPositionsAlone(benchmark::State& state)
{
    BuildPlaybackShow(state);
    const auto& performers = PerformerListSingleton::GetInstance().GetPerformerList();
    int count = 0;
    for (auto _ : state) {
        for (const auto& p : performers)
            p->UpdatePosition(50, count);
        count = (count + 1) % 16;
    }
}
BENCHMARK(BM_PlaybackPositionsAlone)->Apply(PlaybackArgs);

// A playback tick: the next count while playing, over the sets from 50 on.
void BM_PlaybackTick(benchmark::State& state)
{
    BuildPlaybackShow(state);
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& performers = PerformerListSingleton::GetInstance();
    performers.StartPlayback();
    if (!performers.IsPlaying()) {
        state.SkipWithError("playback did not start");
        return;
    }
    for (auto _ : state) {
        if (sets.GetCurrentSet() == sets.GetNumberOfSets())
            sets.SetCurrentSetAndCount(50, 0);
        sets.NextCount();
    }
    performers.StopPlayback();
}
BENCHMARK(BM_PlaybackTick)->Apply(PlaybackArgs);

// A seek: the user clicks a count of the timeline.
void BM_PlaybackSeek(benchmark::State& state)
{
    BuildPlaybackShow(state);
    auto& sets = DrillSetListSingleton::GetInstance();
    int count = 0;
    for (auto _ : state) {
        sets.SetCurrentSetAndCount(50, count);
        count = (count + 5) % 16;
    }
}
BENCHMARK(BM_PlaybackSeek)->Apply(PlaybackArgs);

// Positions alone, the tick and the seek taking turns on one drill, so their ratios come from the same moments of
// a shared machine: each round times a sweep of 16 counts of each, and the counters are the medians of the rounds.
void BM_PlaybackSameRun(benchmark::State& state)
{
    BuildPlaybackShow(state);
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& performers = PerformerListSingleton::GetInstance();
    const auto& list = performers.GetPerformerList();
    using Clock = std::chrono::steady_clock;
    const auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / 16; };
    std::vector<double> positions, ticks, seeks;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int count = 0; count < 16; ++count)
            for (const auto& p : list)
                p->UpdatePosition(50, count);
        positions.push_back(micros(Clock::now() - start));

        sets.SetCurrentSetAndCount(50, 0);
        performers.StartPlayback();
        if (!performers.IsPlaying()) {
            state.SkipWithError("playback did not start");
            return;
        }
        start = Clock::now();
        for (int i = 0; i < 16; ++i)
            sets.NextCount();
        ticks.push_back(micros(Clock::now() - start));
        performers.StopPlayback();

        start = Clock::now();
        for (int i = 0, count = 0; i < 16; ++i, count = (count + 5) % 16)
            sets.SetCurrentSetAndCount(50, count);
        seeks.push_back(micros(Clock::now() - start));
    }
    const double alone = benchsupport::Median(positions);
    state.counters["positions_us"] = alone;
    state.counters["tick_us"] = benchsupport::Median(ticks);
    state.counters["seek_us"] = benchsupport::Median(seeks);
    state.counters["x_tick"] = alone > 0 ? benchsupport::Median(ticks) / alone : 0.0;
    state.counters["x_seek"] = alone > 0 ? benchsupport::Median(seeks) / alone : 0.0;
}
BENCHMARK(BM_PlaybackSameRun)->Apply(PlaybackArgs)->Unit(benchmark::kMillisecond);

// Reading a drill's records back, from a process that holds no drill: the highest resident memory the read
// reaches above where it started and what the drill holds once read, beside the same drill just built.
void BM_ReadBackMemory(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto settle = [] {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        crv::slab::ReleaseKept();
        malloc_trim(0);
        return benchsupport::ResidentMiB();
    };
    double built = 0.0, peak = 0.0, held = 0.0;
    std::vector<double> runs;
    for (auto _ : state) {
        state.PauseTiming();
        double before = settle();
        BuildShow(true, count);
        built = benchsupport::ResidentMiB() - before;
        const std::string text = SaveShow();
        before = settle();
        state.ResumeTiming();
        benchsupport::PeakSampler sampler;
        const auto start = std::chrono::steady_clock::now();
        std::istringstream in(text);
        boost::archive::text_iarchive ar(in);
        DrillSetListSingleton::GetInstance().LoadFromArchive(ar);
        PerformerListSingleton::GetInstance().LoadFromArchive(ar);
        runs.push_back(benchsupport::Milliseconds(std::chrono::steady_clock::now() - start));
        state.PauseTiming();
        peak = std::max(peak, sampler.Stop() - before);
        malloc_trim(0);
        held = std::max(held, benchsupport::ResidentMiB() - before);
        state.ResumeTiming();
    }
    state.counters["read_ms"] = benchsupport::Median(runs);
    state.counters["built_MiB"] = built;
    state.counters["peak_MiB"] = peak;
    state.counters["held_MiB"] = held;
    settle();
}
BENCHMARK(BM_ReadBackMemory)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SaveRecords(benchmark::State& state)
{
    BuildShow(state.range(0) != 0);
    size_t bytes = 0;
    for (auto _ : state)
        bytes = SaveShow().size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadRecords(benchmark::State& state)
{
    BuildShow(state.range(0) != 0);
    const std::string text = SaveShow();
    for (auto _ : state) {
        std::istringstream in(text);
        boost::archive::text_iarchive ar(in);
        DrillSetListSingleton::GetInstance().LoadFromArchive(ar);
        PerformerListSingleton::GetInstance().LoadFromArchive(ar);
    }
}
BENCHMARK(BM_LoadRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a read spends laying each set's data together (part of BM_LoadRecords), against the read itself.
void BM_LayOutSetDataBySet(benchmark::State& state)
{
    BuildShow(true, static_cast<int>(state.range(0)));
    for (auto _ : state)
        PerformerListSingleton::GetInstance().LayOutSetDataBySet();
}
BENCHMARK(BM_LayOutSetDataBySet)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
