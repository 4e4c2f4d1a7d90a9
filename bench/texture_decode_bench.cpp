// The field numbers of one floor, the largest pictures the first painted window waits for: six 1024 x 1024
// files decoded into luminance and alpha mipmap chains at once, each on a worker, as the program does
// (TextureImageLoader), against the same six read through the toolkit's picture on the same workers (its PNG
// reader, then the texels joined, every RGBA level made and packed), which is how they were read before.
// Wall time until the last chain is done; run from anywhere, the pictures are found beside the executable.

#include "field/TextureImageLoader.h"
#include "foundation/ParallelJobs.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {

std::vector<wxString> FieldNumberFiles()
{
    const std::filesystem::path folder
        = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bitmaps" / "FieldNumbers";
    std::vector<wxString> paths;
    for (int pos = 0; pos < 6; ++pos)
        paths.push_back(wxString::FromUTF8((folder / (std::to_string(pos) + "_1024.png")).string()));
    return paths;
}

bool Ready(benchmark::State& state, const std::vector<wxString>& paths)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    for (const wxString& path : paths)
        if (!std::filesystem::exists(path.utf8_string())) {
            state.SkipWithError("the field numbers are not generated");
            return false;
        }
    return true;
}

void BM_FieldNumberSet(benchmark::State& state)
{
    const std::vector<wxString> paths = FieldNumberFiles();
    if (!Ready(state, paths))
        return;
    for (auto _ : state) {
        TextureImageLoader loader(paths, true);
        std::vector<TextureImageLoader::Image> images = loader.Take();
        benchmark::DoNotOptimize(images.data());
    }
}
BENCHMARK(BM_FieldNumberSet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FieldNumberSetThroughTheToolkitPicture(benchmark::State& state)
{
    const std::vector<wxString> paths = FieldNumberFiles();
    if (!Ready(state, paths))
        return;
    for (auto _ : state) {
        std::vector<std::future<std::vector<TextureImageLoader::Level>>> pending;
        for (const wxString& path : paths)
            pending.push_back(crv::misc::ParallelJobs::RunKept([utf8 = path.utf8_string()] {
                wxImage image;
                image.LoadFile(wxString::FromUTF8(utf8), wxBITMAP_TYPE_ANY);
                std::vector<TextureImageLoader::Level> levels
                    = TextureImageLoader::MipChain(TextureImageLoader::LevelOf(image));
                for (TextureImageLoader::Level& level : levels)
                    TextureImageLoader::PackGrey(level);
                return levels;
            }));
        for (auto& chain : pending)
            benchmark::DoNotOptimize(chain.get().data());
    }
}
BENCHMARK(BM_FieldNumberSetThroughTheToolkitPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
