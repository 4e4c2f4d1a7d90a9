// Drill JSON of a large show: 200 performers x 40 sets, one move each. Export and import run on the GUI thread,
// so both directions should stay well under a second for a drill of this size.

#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONValue.h"
#include "platform/json/wxJSONWriter.h"

#include <benchmark/benchmark.h>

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

} // namespace
