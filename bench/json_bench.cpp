// Drill JSON on the GUI thread: the writer and reader on a synthetic tree of 200 performers x 40 sets, and the
// program's export and import of the large 500 x 100 drill (target: each at most a second; x_copy sets the figure
// beside copying the same file).

#include "LargeDrill.h"

#include "files/DrillDocument.h"
#include "files/DrillJson.h"
#include "files/ProductionInfo.h"
#include "files/WrittenDrills.h"

#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONValue.h"
#include "platform/json/wxJSONWriter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

wxJSONValue LargeDrill()
{
    wxJSONValue root;
    for (int p = 0; p < 200; ++p) {
        wxJSONValue performer;
        performer["name"] = wxString::Format("T%d", p);
        wxJSONValue& sets = performer["sets"];
        for (int s = 0; s < 40; ++s) {
            wxJSONValue set;
            set["setId"] = s;
            wxJSONValue move;
            move["subset"] = 0;
            move["count"] = 0;
            move["positionBegin"].Append(p * 10.0 + 0.5).Append(s * 5.0);
            move["positionEnd"].Append(p * 10.0 + 1.5).Append(s * 5.0 + 2.5);
            move["isSubhold"] = false;
            move["path"]["type"] = "line";
            set["moves"].Append(move);
            sets.Append(set);
        }
        root["positionData"].Append(performer);
    }
    return root;
}

void BM_JsonWriteStyled(benchmark::State& state)
{
    const wxJSONValue drill = LargeDrill();
    const wxJSONWriter writer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(writer.WriteUtf8(drill));
    }
}
BENCHMARK(BM_JsonWriteStyled)->Unit(benchmark::kMillisecond);

void BM_JsonParseTolerant(benchmark::State& state)
{
    const std::string text = wxJSONWriter().WriteUtf8(LargeDrill());
    state.SetBytesProcessed(0);
    for (auto _ : state) {
        wxJSONReader reader;
        wxJSONValue value;
        benchmark::DoNotOptimize(reader.ParseUtf8(text, &value));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseTolerant)->Unit(benchmark::kMillisecond);

wxString JsonPath()
{
    static const wxString path
        = wxFileName::GetTempDir() + wxString::Format("/corvanta-bench-json-%ld.json", static_cast<long>(getpid()));
    return path;
}

void BM_JsonExportDrill500x100(benchmark::State& state)
{
    benchsupport::BuildLargeDrill();
    ProductionInfo show;
    std::vector<double> runs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!DrillJson::ExportDrill(JsonPath(), show))
            state.SkipWithError("the export failed");
        runs.push_back(benchsupport::Milliseconds(std::chrono::steady_clock::now() - start));
    }
    benchsupport::ReportAgainstCopy(state, runs, JsonPath());
    wxRemoveFile(JsonPath());
}
BENCHMARK(BM_JsonExportDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JsonImportDrill500x100(benchmark::State& state)
{
    benchsupport::BuildLargeDrill();
    {
        ProductionInfo show;
        DrillJson::ExportDrill(JsonPath(), show);
    }
    std::vector<double> runs;
    for (auto _ : state) {
        ProductionInfo show;
        wxString message;
        const auto start = std::chrono::steady_clock::now();
        if (!DrillJson::ImportDrill(JsonPath(), show, message))
            state.SkipWithError("the import failed");
        runs.push_back(benchsupport::Milliseconds(std::chrono::steady_clock::now() - start));
    }
    benchsupport::ReportAgainstCopy(state, runs, JsonPath());
    wxRemoveFile(JsonPath());
}
BENCHMARK(BM_JsonImportDrill500x100)->Unit(benchmark::kMillisecond)->Iterations(3);

// A save right after a JSON import against the same save made again at once, interleaved in every run: work the
// import left behind (its tree freed on another thread) would slow the first. x_second: the first over the second.
void BM_SaveRightAfterJsonImport(benchmark::State& state)
{
    const wxString store = wxFileName::CreateTempFileName("corvanta-bench-json-written");
    const wxString drill = wxFileName::CreateTempFileName("corvanta-bench-json-drill");
    crv::WrittenDrills::SetStorePathForTesting(store);
    benchsupport::BuildLargeDrill();
    {
        ProductionInfo show;
        DrillJson::ExportDrill(JsonPath(), show);
    }
    std::vector<double> first, second, imports;
    for (auto _ : state) {
        ProductionInfo show;
        wxString message;
        auto start = std::chrono::steady_clock::now();
        if (!DrillJson::ImportDrill(JsonPath(), show, message))
            state.SkipWithError("the import failed");
        imports.push_back(benchsupport::Milliseconds(std::chrono::steady_clock::now() - start));
        for (auto* into : { &first, &second }) {
            start = std::chrono::steady_clock::now();
            if (!DrillDocument::WriteFile(drill, show))
                state.SkipWithError("the save failed");
            into->push_back(benchsupport::Milliseconds(std::chrono::steady_clock::now() - start));
        }
    }
    const double after = benchsupport::Median(first), again = benchsupport::Median(second);
    state.counters["import_ms"] = benchsupport::Median(imports);
    state.counters["save_after_import_ms"] = after;
    state.counters["save_again_ms"] = again;
    state.counters["x_second"] = again > 0 ? after / again : 0.0;
    wxRemoveFile(JsonPath());
    wxRemoveFile(drill);
    wxRemoveFile(store);
    crv::WrittenDrills::SetStorePathForTesting("");
}
BENCHMARK(BM_SaveRightAfterJsonImport)->Unit(benchmark::kMillisecond)->Iterations(7);

// The export of 2,000 performers x 100 sets (several hundred megabytes of JSON) read back by the import: the
// times of both, the file's size and the highest resident memory of each.
void BM_JsonRoundTripDrill2000x100(benchmark::State& state)
{
    benchsupport::BuildLargeDrill(2000);
    for (auto _ : state) {
        ProductionInfo show;
        benchsupport::PeakSampler exportPeak;
        auto start = std::chrono::steady_clock::now();
        if (!DrillJson::ExportDrill(JsonPath(), show))
            state.SkipWithError("the export failed");
        state.counters["export_ms"] = benchsupport::Milliseconds(std::chrono::steady_clock::now() - start);
        state.counters["export_peak_MiB"] = exportPeak.Stop();
        state.counters["MB"] = static_cast<double>(wxFileName::GetSize(JsonPath()).GetValue()) / 1e6;
        benchsupport::ClearDrill();
        benchsupport::PeakSampler importPeak;
        const double base = benchsupport::ResidentMiB();
        wxString message;
        start = std::chrono::steady_clock::now();
        if (!DrillJson::ImportDrill(JsonPath(), show, message))
            state.SkipWithError(message.utf8_str());
        state.counters["import_ms"] = benchsupport::Milliseconds(std::chrono::steady_clock::now() - start);
        state.counters["import_peak_MiB"] = importPeak.Stop();
        state.counters["import_base_MiB"] = base;
    }
    wxRemoveFile(JsonPath());
}
BENCHMARK(BM_JsonRoundTripDrill2000x100)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
