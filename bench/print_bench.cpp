// Print to PDF of a show-size drill: 100 pages (100 sets) of 200 performers who move in every set, each page drawn
// by the page view into one PDF file. Target: the whole file under 5 s (a progress dialog keeps the user informed
// meanwhile; some 50 ms a page).

#include "BenchMainWindow.h"
#include "BenchQuietPrinter.h"

#include "foundation/Codes.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "print/PrinterSeam.h"

#include <benchmark/benchmark.h>

#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

struct Scene {
    DrillFrame* frame = nullptr;
    benchsupport::QuietPrinter seam;
    bool ok = false;

    Scene()
    {
        static char name[] = "bench_print";
        frame = benchsupport::OpenMainWindow(name);
        if (!frame)
            return;
        benchsupport::WaitUntilShown(frame);
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.SetCountsForSet(1, 8);
        for (int set = 2; set <= 100; ++set)
            sets.AddNewSet(8, -1, false, true);
        auto& performers = PerformerListSingleton::GetInstance();
        for (int i = 0; i < 200; ++i) {
            auto p = performers.AddPerformer(-20.0f + 2.0f * (i % 20), -8.0f + 1.5f * (i / 20));
            for (int set = 2; set <= 100; ++set)
                p->SetPosition(
                    VECTOR3(-20.0f + 2.0f * (i % 20) + 0.1f * (set % 7), -8.0f + 1.5f * (i / 20), 0.0f), set, 0);
        }
        wxCommandEvent print(wxEVT_MENU, crv::code::VIEW_PRINT);
        frame->ProcessWindowEvent(print);
        for (int i = 0; i < 50; ++i)
            wxTheApp->Yield();
        seam.path = wxFileName::CreateTempFileName("corvanta-bench-print") + ".pdf";
        crv::PrinterSeam::Register(&seam);
        ok = sets.GetPageCount() == 100 && performers.GetPerformerCount() == 200;
    }
};

void BM_PrintToPdf100PagesOf200Performers(benchmark::State& state)
{
    static Scene scene;
    if (!scene.ok) {
        state.SkipWithError("no main window (a display is needed)");
        return;
    }
    for (auto _ : state) {
        const bool written = scene.frame->PrintToPdf(0, 100);
        if (!written) {
            state.SkipWithError("the PDF was not written");
            break;
        }
    }
    state.counters["pages"] = 100;
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(scene.seam.path).GetValue());
    wxRemoveFile(scene.seam.path);
}
BENCHMARK(BM_PrintToPdf100PagesOf200Performers)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
