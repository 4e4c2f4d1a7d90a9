// Time of a full run of the picture generator, which runs on every fresh build: it must stay well under 10 s.

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

static void BM_GenerateAllPictures_Under10s(benchmark::State& state)
{
    // The generator is built beside the benchmarks, in <build>/assetgen/.
    const fs::path exe
        = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assetgen" / "corvanta_gen_images";
    if (!fs::exists(exe)) {
        state.SkipWithError("corvanta_gen_images is not built");
        return;
    }
    const fs::path out = fs::temp_directory_path() / ("corvanta-images-bench-" + std::to_string(::getpid()));
    const std::string cmd = "'" + exe.string() + "' '" + out.string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("generator failed");
            break;
        }
    }
    fs::remove_all(out);
}
BENCHMARK(BM_GenerateAllPictures_Under10s)->Unit(benchmark::kMillisecond)->Iterations(3);
