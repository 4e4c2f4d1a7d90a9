// Two instances of the program saving at once: two writer processes save the settings archive and a canvas file
// to the same paths over and over while this process reads both back through the program's own readers. Every
// read must find a whole file (the safe save's rename), and no temporary file may be left once the writers end.
// The run lasts CRV_CONCURRENT_SAVE_SECONDS seconds (default 60); the counters say what happened.

#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "foundation/MiscPaths.h"
#include "foundation/SafeSave.h"

#include <benchmark/benchmark.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Counts the error lines the readers give for a file they could not take.
class ErrorCounter : public wxLog {
public:
    long errors = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level > wxLOG_Error)
            return;
        if (++errors <= 3) // the first few say what went wrong
            std::fprintf(stderr, "error: %s\n", static_cast<const char*>(message.utf8_str()));
    }
};

double RunSeconds()
{
    const char* text = std::getenv("CRV_CONCURRENT_SAVE_SECONDS");
    const double seconds = text ? std::atof(text) : 0.0;
    return seconds > 0.0 ? seconds : 60.0;
}

// Each writer gives the canvas its own width, so a read can tell a whole file of either from a mixed one.
float WriterWidth(int writer)
{
    return writer == 0 ? 84.0f : 120.0f;
}

void PrepareCanvas(int writer)
{
    Gui* gui = Gui::GetInstance();
    gui->InitCanvas();
    gui->SetFieldType(FIELD_CUSTOM, false);
    gui->SetFieldSize(WriterWidth(writer), 50.0f);
}

// A writer process: saves both files until the time is up, then exits with nothing else done. The number of
// failed saves is its exit status (capped), so the parent sees any.
[[noreturn]] void RunWriter(
    int writer, const std::string& canvas, std::chrono::steady_clock::time_point end, int countPipe)
{
    PrepareCanvas(writer);
    GlobalSettings* settings = GlobalSettings::GetInstance();
    long saves = 0;
    int failed = 0;
    // The settings save says nothing back; its failures reach the safe save's listener.
    int told = 0;
    crv::misc::SafeSave::SetFailureListener([&told](const wxString&, const wxString&) { ++told; });
    while (std::chrono::steady_clock::now() < end) {
        const int toldBefore = told;
        settings->Save();
        failed += told != toldBefore ? 1 : 0;
        if (!Gui::GetInstance()->SaveCanvas(canvas))
            ++failed;
        saves += 2;
    }
    const ssize_t written = write(countPipe, &saves, sizeof saves);
    (void)written;
    _exit(failed > 100 ? 100 : failed);
}

int CountTemporaries(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*", wxDIR_FILES | wxDIR_HIDDEN);
    int count = 0;
    for (const wxString& f : files)
        count += f.Contains(crv::misc::SafeSave::TempMarker()) ? 1 : 0;
    return count;
}

void BM_TwoInstancesSaving(benchmark::State& state)
{
    // A private home: the settings path follows it, and the user's own files stay out of reach.
    char home[] = "/tmp/corvanta-concurrent-XXXXXX";
    if (!mkdtemp(home)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("HOME", home, 1);
    const wxString canvasFolder = wxString(home) + "/canvases";
    wxFileName::Mkdir(canvasFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(crv::misc::GetUserDataDir(false), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string canvas = std::string((canvasFolder + "/shared.cnv").mb_str());

    // Both files exist before the readers start, as with a second instance opened over the first.
    PrepareCanvas(0);
    GlobalSettings::GetInstance()->Save();
    Gui::GetInstance()->SaveCanvas(canvas);

    ErrorCounter* counter = new ErrorCounter;
    wxLog* oldLog = wxLog::SetActiveTarget(counter);
    long saves = 0;
    long reads = 0;
    long damaged = 0;
    int failedSaves = 0;
    for (auto _ : state) {
        const auto end
            = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(RunSeconds() * 1000.0));
        int pipes[2];
        if (pipe(pipes) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = fork();
            if (writers[w] == 0) {
                close(pipes[0]);
                RunWriter(w, canvas, end, pipes[1]);
            }
        }
        close(pipes[1]);

        while (std::chrono::steady_clock::now() < end) {
            const long errorsBefore = counter->errors;
            GlobalSettings::Destroy();
            GlobalSettings::GetInstance();
            const bool settingsWhole = counter->errors == errorsBefore;
            Gui::DestroyInstance();
            Gui* gui = Gui::GetInstance();
            gui->InitCanvas();
            const bool canvasRead = gui->LoadField(wxString(canvas), nullptr);
            // The canvas keeps a twentieth of the width in feet (SetFieldSize).
            const float half = gui->GetHalfWidth();
            const bool canvasWhole = canvasRead
                && (std::fabs(half - 0.05f * WriterWidth(0)) < 1e-3f
                    || std::fabs(half - 0.05f * WriterWidth(1)) < 1e-3f);
            reads += 2;
            damaged += (settingsWhole ? 0 : 1) + (canvasWhole ? 0 : 1);
        }

        for (pid_t w : writers) {
            int status = 0;
            waitpid(w, &status, 0);
            failedSaves += WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
        }
        long count = 0;
        while (read(pipes[0], &count, sizeof count) == static_cast<ssize_t>(sizeof count))
            saves += count;
        close(pipes[0]);
    }
    wxLog::SetActiveTarget(oldLog);
    delete counter;

    const int leftover = CountTemporaries(canvasFolder) + CountTemporaries(crv::misc::GetUserDataDir(false));
    const bool settingsKept = !wxFileName::FileExists(crv::misc::GetUserDataDir(true) + "Corvanta.cfg.bad");
    state.counters["saves"] = static_cast<double>(saves);
    state.counters["failed_saves"] = failedSaves;
    state.counters["reads"] = static_cast<double>(reads);
    state.counters["damaged"] = static_cast<double>(damaged);
    state.counters["leftover_temporaries"] = leftover;
    state.counters["settings_set_aside"] = settingsKept ? 0 : 1;
    std::fprintf(stderr,
        "concurrent saves: saves=%ld failed_saves=%d reads=%ld damaged=%ld leftover_temporaries=%d "
        "settings_set_aside=%d\n",
        saves, failedSaves, reads, damaged, leftover, settingsKept ? 0 : 1);
    if (damaged != 0 || leftover != 0 || failedSaves != 0)
        state.SkipWithError("a read found a damaged file, a save failed or a temporary file was left");

    GlobalSettings::Destroy();
    Gui::DestroyInstance();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

BENCHMARK(BM_TwoInstancesSaving)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
