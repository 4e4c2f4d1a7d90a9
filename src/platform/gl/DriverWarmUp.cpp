#include "platform/gl/DriverWarmUp.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace crv::platform {

namespace {

struct WarmUp {
    std::mutex lock;
    std::condition_variable asked;
    std::thread worker;
    Display* display = nullptr; // the worker's own connection
    Display* toolkitDisplay = nullptr; // handed over once the toolkit opened it
    void (*afterToolkitDisplay)() = nullptr;
    bool noMoreWork = false; // the canvas is about to be made: the worker ends once it has finished what it has
    bool toolkitScreenReady = false; // the driver is set up on the toolkit's connection
    bool workerEnded = false;
};

WarmUp& TheWarmUp()
{
    static WarmUp warmUp;
    return warmUp;
}

// The toolkit draws through GLX only on an X display; under a Wayland session it uses EGL instead.
bool UsesGLX()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    const char* backend = std::getenv("GDK_BACKEND");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (backend && std::strncmp(backend, "x11", 3) == 0) || !wayland || !*wayland;
}

// Asking a display for its configurations loads the driver (the first time) and sets up its screen for that
// display, compiler included. The screen's first context also starts its rendering threads (one for each
// processor, each with a stack to map, which waits on every page fault of the process's other threads): with
// `withThreads` a context is made and dropped at once, and the threads stay for the screen's next context.
void LoadDriver(Display* display, bool withThreads)
{
    const int attributes[] = { GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True, None };
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (withThreads && configs && count > 0)
        if (GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True))
            glXDestroyContext(display, context);
    if (configs)
        XFree(configs);
}

void WorkOnToolkitDisplay(WarmUp& warmUp, std::unique_lock<std::mutex>& hold)
{
    Display* toolkit = std::exchange(warmUp.toolkitDisplay, nullptr);
    void (*after)() = warmUp.afterToolkitDisplay;
    hold.unlock();
    // A screen is set up for each connection: the canvas's is the toolkit's, so that one is made here too, and
    // the driver stays loaded for it when the worker's own connection closes. The canvas may be made once the
    // screen is there; its context comes later, and the threads for it are started meanwhile.
    LoadDriver(toolkit, false);
    hold.lock();
    warmUp.toolkitScreenReady = true;
    warmUp.asked.notify_all();
    hold.unlock();
    LoadDriver(toolkit, true);
    hold.lock();
    Display* closing = std::exchange(warmUp.display, nullptr);
    hold.unlock();
    if (closing)
        XCloseDisplay(closing);
    if (after)
        after();
    hold.lock();
}

void Work(WarmUp& warmUp, Display* own)
{
    LoadDriver(own, false);
    std::unique_lock<std::mutex> hold(warmUp.lock);
    warmUp.asked.wait(hold, [&warmUp] { return warmUp.toolkitDisplay || warmUp.noMoreWork; });
    if (warmUp.toolkitDisplay)
        WorkOnToolkitDisplay(warmUp, hold);
    warmUp.workerEnded = true;
    warmUp.asked.notify_all();
}

} // namespace

void StartGLDriverWarmUp()
{
    WarmUp& warmUp = TheWarmUp();
    const std::lock_guard<std::mutex> hold(warmUp.lock);
    if (warmUp.worker.joinable() || warmUp.display || !UsesGLX())
        return;
    // The worker and the toolkit use the toolkit's connection at once: the library must lock it, which it does
    // only when told before its first connection opens.
    XInitThreads();
    // The connection is opened here, before the toolkit opens its own: opening one holds the library's global
    // lock until the server answers, and the toolkit, while it holds the server grabbed, waits for that lock.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    warmUp.display = display;
    warmUp.toolkitDisplay = nullptr;
    warmUp.afterToolkitDisplay = nullptr;
    warmUp.noMoreWork = false;
    warmUp.toolkitScreenReady = false;
    warmUp.workerEnded = false;
    try {
        warmUp.worker = std::thread([&warmUp, display] { Work(warmUp, display); });
    } catch (const std::system_error&) {
        // No thread: the canvas loads the driver itself, as it always could.
    }
}

void WarmUpToolkitDisplay(Display* display, void (*afterwards)())
{
    WarmUp& warmUp = TheWarmUp();
    const std::lock_guard<std::mutex> hold(warmUp.lock);
    if (!display || !warmUp.worker.joinable() || warmUp.noMoreWork)
        return;
    warmUp.toolkitDisplay = display;
    warmUp.afterToolkitDisplay = afterwards;
    warmUp.asked.notify_all();
}

void WaitForGLDriverWarmUp()
{
    WarmUp& warmUp = TheWarmUp();
    std::unique_lock<std::mutex> hold(warmUp.lock);
    warmUp.noMoreWork = true;
    warmUp.asked.notify_all();
    if (warmUp.worker.joinable())
        warmUp.asked.wait(hold, [&warmUp] { return warmUp.toolkitScreenReady || warmUp.workerEnded; });
}

void EndGLDriverWarmUp()
{
    WarmUp& warmUp = TheWarmUp();
    std::thread worker;
    {
        const std::lock_guard<std::mutex> hold(warmUp.lock);
        warmUp.noMoreWork = true;
        warmUp.asked.notify_all();
        worker = std::move(warmUp.worker);
    }
    if (worker.joinable())
        worker.join();
    Display* closing = nullptr;
    {
        const std::lock_guard<std::mutex> hold(warmUp.lock);
        closing = std::exchange(warmUp.display, nullptr);
    }
    if (closing)
        XCloseDisplay(closing);
}

} // namespace crv::platform
