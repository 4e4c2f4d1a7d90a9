#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace crv::platform {

namespace {

struct WarmUp {
    // A process that ends without returning from its entry (exit) still waits for the worker.
    ~WarmUp()
    {
        if (worker.joinable())
            worker.join();
    }
    std::mutex lock;
    std::thread worker;
};

WarmUp& TheWarmUp()
{
    static WarmUp warmUp;
    return warmUp;
}

} // namespace

void StartFontConfigWarmUp()
{
    WarmUp& warmUp = TheWarmUp();
    const std::lock_guard<std::mutex> hold(warmUp.lock);
    if (warmUp.worker.joinable())
        return;
    try {
        // Fontconfig keeps the configuration it made for the process: whoever asks next finds it made, and one
        // who asks meanwhile waits for it or makes its own, as fontconfig allows between threads.
        warmUp.worker = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread: the toolkit reads the configuration itself, as it always could.
    }
}

void EndFontConfigWarmUp()
{
    WarmUp& warmUp = TheWarmUp();
    const std::lock_guard<std::mutex> hold(warmUp.lock);
    if (warmUp.worker.joinable())
        warmUp.worker.join();
}

} // namespace crv::platform
