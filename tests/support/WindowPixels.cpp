#include "support/WindowPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <dlfcn.h>
#include <wx/toplevel.h>
#include <wx/utils.h>


namespace crvtest {

namespace {

// The toolkit's X window of the frame holding the window. Its own headers are not installed, so the two calls are
// looked up in the toolkit already loaded.
Window FrameWindow(wxWindow& window)
{
    using WidgetWindow = void* (*)(void*);
    using WindowId = unsigned long (*)(void*);
    static const auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto windowId = reinterpret_cast<WindowId>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    wxWindow* frame = wxGetTopLevelParent(&window);
    void* gdk = frame && widgetWindow && frame->GetHandle() ? widgetWindow(frame->GetHandle()) : nullptr;
    return gdk && windowId ? static_cast<Window>(windowId(gdk)) : 0;
}

int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

bool KeepOffScreen(wxWindow& window)
{
    Display* display = wxGetX11Display();
    const Window frame = FrameWindow(window);
    int event = 0, error = 0;
    if (!frame || !XCompositeQueryExtension(display, &event, &error))
        return false;
    // A frame kept already is refused again, which changes nothing.
    XSync(display, False);
    const auto handler = XSetErrorHandler(IgnoreError);
    XCompositeRedirectWindow(display, frame, CompositeRedirectAutomatic);
    XSync(display, False);
    XSetErrorHandler(handler);
    return true;
}

std::string ShownPixels(wxWindow& window)
{
    Display* display = wxGetX11Display();
    const Window frame = FrameWindow(window);
    if (!frame)
        return {};
    XSync(display, False);
    const wxSize size = window.GetClientSize();
    const wxPoint at = window.ClientToScreen(wxPoint(0, 0));
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, DefaultRootWindow(display), frame, at.x, at.y, &x, &y, &child);
    if (size.x <= 0 || size.y <= 0 || x < 0 || y < 0)
        return {};
    XImage* image = XGetImage(display, frame, x, y, static_cast<unsigned>(size.x), static_cast<unsigned>(size.y),
        AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::string rgb;
    rgb.reserve(static_cast<std::size_t>(3) * size.x * size.y);
    for (int row = 0; row < size.y; ++row)
        for (int column = 0; column < size.x; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            rgb += static_cast<char>((pixel >> 16) & 0xff);
            rgb += static_cast<char>((pixel >> 8) & 0xff);
            rgb += static_cast<char>(pixel & 0xff);
        }
    XDestroyImage(image);
    return rgb;
}

} // namespace crvtest
