// Kept apart: the X headers define names that wx also uses.
#include "platform/WindowManager.h"

#include <wx/utils.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace crv::platform {

namespace {

// Whether a property of the root window, a list of atoms, holds the atom.
bool RootListsAtom(Display* display, const char* property, Atom wanted)
{
    const Atom name = XInternAtom(display, property, True);
    if (name == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int read = XGetWindowProperty(
        display, DefaultRootWindow(display), name, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data);
    bool listed = false;
    if (read == Success && data && type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !listed; ++i)
            listed = atoms[i] == wanted;
    }
    if (data)
        XFree(data);
    return listed;
}

bool RootHasProperty(Display* display, const char* property)
{
    const Atom name = XInternAtom(display, property, True);
    if (name == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int read = XGetWindowProperty(
        display, DefaultRootWindow(display), name, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return read == Success && type != None && count > 0;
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
