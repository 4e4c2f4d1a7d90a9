#include "support/WindowPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/utils.h>

namespace crvtest {

std::string ShownPixels(wxWindow& window)
{
    Display* display = wxGetX11Display();
    XSync(display, False);
    const wxSize size = window.GetClientSize();
    const wxPoint at = window.ClientToScreen(wxPoint(0, 0));
    if (size.x <= 0 || size.y <= 0 || at.x < 0 || at.y < 0)
        return {};
    XImage* image = XGetImage(display, DefaultRootWindow(display), at.x, at.y, static_cast<unsigned>(size.x),
        static_cast<unsigned>(size.y), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::string rgb;
    rgb.reserve(static_cast<std::size_t>(3) * size.x * size.y);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb += static_cast<char>((pixel >> 16) & 0xff);
            rgb += static_cast<char>((pixel >> 8) & 0xff);
            rgb += static_cast<char>(pixel & 0xff);
        }
    XDestroyImage(image);
    return rgb;
}

} // namespace crvtest
