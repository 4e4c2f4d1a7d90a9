#include "platform/gl/DriverWarmUp.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace crv::platform {

namespace {

struct WarmUp {
    std::mutex lock;
    std::thread worker;
    Display* display = nullptr;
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

// Asking a display for its configurations loads the driver and sets up its screen, compiler included.
void LoadDriver(Display* display)
{
    const int attributes[] = { GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True, None };
    int count = 0;
    if (GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count))
        XFree(configs);
}

} // namespace

void StartGLDriverWarmUp()
{
    WarmUp& warmUp = TheWarmUp();
    const std::lock_guard<std::mutex> hold(warmUp.lock);
    if (warmUp.worker.joinable() || warmUp.display || !UsesGLX())
        return;
    // The connection is opened here, before the toolkit opens its own: opening one holds the library's global
    // lock until the server answers, and the toolkit, while it holds the server grabbed, waits for that lock.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    warmUp.display = display;
    try {
        warmUp.worker = std::thread([display] { LoadDriver(display); });
    } catch (const std::system_error&) {
        // No thread: the canvas loads the driver itself, as it always could.
    }
}

void WaitForGLDriverWarmUp()
{
    WarmUp& warmUp = TheWarmUp();
    const std::lock_guard<std::mutex> hold(warmUp.lock);
    if (warmUp.worker.joinable())
        warmUp.worker.join();
}

void EndGLDriverWarmUp()
{
    WaitForGLDriverWarmUp();
    WarmUp& warmUp = TheWarmUp();
    const std::lock_guard<std::mutex> hold(warmUp.lock);
    if (warmUp.display)
        XCloseDisplay(warmUp.display);
    warmUp.display = nullptr;
}

} // namespace crv::platform
