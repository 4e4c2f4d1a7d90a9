// Listing the drum sets of a "Drums" folder reads only each package's header: 50 packages (each a full default
// set with four drum archives and a banner) must list in well under 50 ms, with no texture decoded.
// Also: writing the default drum-set package (target under 200 ms).

#include "equipment/DefaultPackages.h"
#include "equipment/DrumSetSingleton.h"
#include "foundation/MiscPaths.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

// A private home, so the benchmark never touches the user's documents.
wxString PrepareDrumsFolder()
{
    static wxString drums;
    if (!drums.empty())
        return drums;
    wxLog::EnableLogging(false);
    const wxString home = wxFileName::CreateTempFileName("crv_eq_bench");
    wxRemoveFile(home);
    wxFileName::Mkdir(home + "/Documents", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    setenv("HOME", home.utf8_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").utf8_str(), 1);
    drums = crv::misc::GetDrumsDir(true);
    wxFileName::Mkdir(drums, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    crv::WriteDefaultDrumSetPackage(drums);
    for (int i = 0; i < 50; ++i)
        wxCopyFile(drums + "DefaultDrumSet.drum", drums + wxString::Format("set%02d.drum", i));
    return drums;
}

void BM_ListFiftyDrumSetPackages_Under50ms(benchmark::State& state)
{
    PrepareDrumsFolder();
    for (auto _ : state) {
        DrumSetSingleton::DestroyInstance();
        benchmark::DoNotOptimize(DrumSetSingleton::GetInstance()->GetCount());
    }
    DrumSetSingleton::DestroyInstance();
}
BENCHMARK(BM_ListFiftyDrumSetPackages_Under50ms)->Unit(benchmark::kMillisecond);

void BM_WriteDefaultDrumSetPackage_Under200ms(benchmark::State& state)
{
    const wxString folder = PrepareDrumsFolder() + "out/";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (auto _ : state)
        benchmark::DoNotOptimize(crv::WriteDefaultDrumSetPackage(folder));
}
BENCHMARK(BM_WriteDefaultDrumSetPackage_Under200ms)->Unit(benchmark::kMillisecond);

} // namespace
