// Adding performers at band size: 500 performers in a drill of 20 sets of 16 counts, as five presses of "Add" of
// 100 each, and as one 500-entry ensemble file read and turned into bull-pen rows; each with its undo step noted,
// and that step undone and redone. Target: each well under 1 s (a press of the button must feel immediate).

#include "equipment/EquipmentTexture.h"
#include "field/Gui.h"
#include "files/DrillJson.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerMetadataList.h"
#include "tools/performers/EnsembleLoader.h"
#include "tools/performers/NewPerformerRules.h"
#include "tools/performers/UAAddPerformers.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/log.h>

#include <fstream>
#include <sstream>

namespace {

void FreshDrill()
{
    wxLog::EnableLogging(false);
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    Gui::DestroyInstance();
    Gui::GetInstance()->InitCanvas();
    auto& sets = DrillSetListSingleton::GetInstance();
    for (int s = 0; s < 20; ++s)
        sets.AddNewSet(16, -1, false, true);
    sets.SetCurrentSetAndCount(1, 0);
}

wxString EnsembleFile()
{
    const wxString path = wxFileName::CreateTempFileName("ensemble");
    std::ofstream out(path.ToStdString());
    const char* instruments[] = { "trumpet", "snare", "tuba", "flute", "Flag" };
    out << "{\"type\":\"CorvantaEnsemble\",\"performers\":[";
    for (int i = 0; i < 500; ++i) {
        const char* instrument = instruments[i % 5];
        out << (i ? "," : "") << "{\"type\":\"" << (i % 5 == 4 ? "guard" : "musician") << "\",\"id\":\"" << i + 1
            << "\",\"name\":\"Player " << i + 1 << "\",\"tag\":\"X" << i + 1 << "\",\"instrument\":\"" << instrument
            << "\",\"chair\":\"1st\",\"marker\":\"A\"}";
    }
    out << "]}";
    return path;
}

void BM_AddFiveHundredPerformers(benchmark::State& state)
{
    EquipmentTexture trumpet;
    trumpet.id = 1901;
    trumpet._name = "trumpet";
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrill();
        state.ResumeTiming();
        for (int press = 0; press < 5; ++press) {
            UAAddPerformers undo;
            undo.Finish(crv::misc::AddPerformersOfEquipment(trumpet, 100));
        }
    }
    state.counters["performers"] = PerformerListSingleton::GetInstance().GetPerformerCount();
}
BENCHMARK(BM_AddFiveHundredPerformers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadFiveHundredPerformerEnsemble(benchmark::State& state)
{
    const wxString path = EnsembleFile();
    for (auto _ : state) {
        state.PauseTiming();
        FreshDrill();
        state.ResumeTiming();
        const auto roster = DrillJson::LoadEnsemble(path);
        UAAddPerformers undo;
        undo.Finish(EnsembleLoader("bench: ").CreatePerformers(*roster));
    }
    state.counters["performers"] = PerformerListSingleton::GetInstance().GetPerformerCount();
    wxRemoveFile(path);
}
BENCHMARK(BM_LoadFiveHundredPerformerEnsemble)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoAndRedoTheEnsemble(benchmark::State& state)
{
    const wxString path = EnsembleFile();
    FreshDrill();
    const auto roster = DrillJson::LoadEnsemble(path);
    UAAddPerformers undo;
    undo.Finish(EnsembleLoader("bench: ").CreatePerformers(*roster));
    for (auto _ : state) {
        undo.HandleUndo();
        undo.HandleUndo();
    }
    state.counters["performers"] = PerformerListSingleton::GetInstance().GetPerformerCount();
    wxRemoveFile(path);
}
BENCHMARK(BM_UndoAndRedoTheEnsemble)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
