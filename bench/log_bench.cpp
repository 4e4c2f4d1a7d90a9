// The program's log: the status lines a drill's open writes, one per performer, into the run's log file.

#include "app/CorvantaLog.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/log.h>

#include <fstream>

namespace {

void LogLines(int n)
{
    std::vector<wxString> lines;
    for (int i = 0; i < n; ++i) {
        wxString& line = lines.emplace_back(L"Checking Orphaned Sets for performer: ");
        line += std::to_wstring(i);
        line += L", ";
        line += L"Performer name";
    }
    wxLogRecordInfo info(__FILE__, __LINE__, __func__, wxLOG_COMPONENT);
    info.timestampMS = wxGetUTCTimeMillis().GetValue();
    crv::misc::LogStatusLines(lines, info);
}

void BM_StatusLines500_DefaultTarget(benchmark::State& state)
{
    for (auto _ : state)
        LogLines(500);
}
BENCHMARK(BM_StatusLines500_DefaultTarget)->Unit(benchmark::kMillisecond);

void BM_StatusLines500_ProgramLog(benchmark::State& state)
{
    const wxString path = wxFileName::CreateTempFileName("corvanta-bench-log");
    std::ofstream out(path.fn_str());
    wxLog* old = wxLog::SetActiveTarget(new CorvantaLog(&out));
    wxLog::SetRepetitionCounting(true);
    for (auto _ : state)
        LogLines(500);
    delete wxLog::SetActiveTarget(old);
    wxRemoveFile(path);
}
BENCHMARK(BM_StatusLines500_ProgramLog)->Unit(benchmark::kMillisecond);

} // namespace
