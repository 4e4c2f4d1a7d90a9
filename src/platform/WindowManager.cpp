// Kept apart: the X headers define names that wx also uses.
#include "platform/WindowManager.h"

#include <wx/utils.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace crv::platform {

namespace {

// The root window's property of the given type (AnyPropertyType for any), up to count 32-bit items; each item
// read is handed to the visitor, which answers whether to go on. False when the property is missing.
template <typename Visit>
bool ReadRootProperty(Display* display, const char* property, Atom wantedType, long count, Visit visit)
{
    const Atom name = XInternAtom(display, property, True);
    if (name == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int read = XGetWindowProperty(
        display, DefaultRootWindow(display), name, 0, count, False, wantedType, &type, &format, &items, &after, &data);
    const bool present = read == Success && type != None && items > 0
        && (wantedType == AnyPropertyType || (type == wantedType && format == 32));
    if (present && data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < items; ++i)
            if (!visit(values[i]))
                break;
    }
    if (data)
        XFree(data);
    return present;
}

// Whether a property of the root window, a list of atoms, holds the atom.
bool RootListsAtom(Display* display, const char* property, Atom wanted)
{
    bool listed = false;
    ReadRootProperty(display, property, XA_ATOM, 4096, [&](unsigned long atom) {
        listed = atom == wanted;
        return !listed;
    });
    return listed;
}

bool RootHasProperty(Display* display, const char* property)
{
    return ReadRootProperty(display, property, AnyPropertyType, 1, [](unsigned long) { return false; });
}

} // namespace

bool WindowManagerMaximises()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11)
        return info.type != wxDisplayNone;
    auto* display = static_cast<Display*>(info.dpy);
    if (!display || !RootHasProperty(display, "_NET_SUPPORTING_WM_CHECK"))
        return false;
    const Atom maximised = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", True);
    return maximised != None && RootListsAtom(display, "_NET_SUPPORTED", maximised);
}

} // namespace crv::platform
