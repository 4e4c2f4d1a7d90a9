// Importing a show archive of many small files: 10,000 entries of 32 bytes in 100 folders, the most an archive
// may hold, unpacked into a fresh documents folder through the program's own import (check, unpack, sync).

#include "files/ShowArchive.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <unistd.h>

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;

wxString BenchFolder()
{
    static const wxString folder = [] {
        const wxString path = wxString::Format("/tmp/crv-bench-import-%d/", static_cast<int>(getpid()));
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return path;
    }();
    return folder;
}

wxString ManyEntryArchive()
{
    static const wxString path = [] {
        const wxString archive = BenchFolder() + "many.Corvanta";
        wxFFileOutputStream file(archive, "wb");
        wxZipOutputStream zip(file, -1, wxConvUTF8);
        const std::string bytes(32, 'x');
        for (int folder = 0; folder < kFolders; ++folder)
            for (int n = 0; n < kFilesPerFolder; ++n) {
                zip.PutNextEntry(wxString::Format("Props/bench%03d/picture%03d.txt", folder, n));
                zip.Write(bytes.data(), bytes.size());
            }
        zip.Close();
        return archive;
    }();
    return path;
}

void BM_ImportShowArchive10000Entries(benchmark::State& state)
{
    const wxString archive = ManyEntryArchive();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const wxString docs = BenchFolder() + wxString::Format("docs%d", run++);
        wxFileName::Mkdir(docs, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        sync();
        state.ResumeTiming();
        const ShowArchive::ImportResult result = ShowArchive::Import(archive, docs, false);
        state.PauseTiming();
        if (!result.ok || result.written.size() != static_cast<size_t>(kFolders * kFilesPerFolder))
            state.SkipWithError("the archive was not imported whole");
        wxFileName::Rmdir(docs, wxPATH_RMDIR_RECURSIVE);
        state.ResumeTiming();
    }
    state.counters["entries"] = kFolders * kFilesPerFolder;
}
BENCHMARK(BM_ImportShowArchive10000Entries)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
