// Build-time generator of the program's pictures: corvanta_gen_images <installation folder>.
// Draws every entry of the image inventory without a display and writes it under <folder>/bitmaps/.

#include "ImageFiles.h"
#include "ImageInventory.h"
#include "PictureDrawer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <installation folder>\n", argv[0]);
        return 2;
    }
    wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "corvanta_gen_images: cannot initialise wxWidgets\n");
        return 1;
    }
    wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();

    const auto start = std::chrono::steady_clock::now();
    // Pictures are independent: a few workers share the list (the build runs this on every fresh tree).
    const auto& inventory = crv::gen::ImageInventory();
    std::atomic<size_t> next { 0 };
    std::atomic<int> failures { 0 };
    std::mutex report;
    auto work = [&] {
        for (size_t i = next++; i < inventory.size(); i = next++) {
            const crv::gen::ImageEntry& entry = inventory[i];
            crv::gen::PictureDrawer::Picture picture;
            std::string error;
            if (!crv::gen::PictureDrawer::Draw(entry, picture))
                error = "cannot draw " + entry.path;
            else if (!crv::gen::ImageFiles::Write(entry, picture.raster, picture.matte, argv[1], error)
                && error.empty())
                error = "cannot write " + entry.path;
            if (!error.empty()) {
                std::lock_guard<std::mutex> lock(report);
                std::fprintf(stderr, "corvanta_gen_images: %s\n", error.c_str());
                ++failures;
            }
        }
    };
    std::vector<std::thread> workers;
    const unsigned count = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < count; ++t)
        workers.emplace_back(work);
    for (std::thread& t : workers)
        t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("corvanta_gen_images: %zu pictures in %.2f s, %d failed\n", crv::gen::ImageInventory().size(), seconds,
        failures.load());
    return failures == 0 ? 0 : 1;
}
