// Kept apart: the X headers define names that wx also uses.
#include "platform/keys/UnshiftedKey.h"

#include <wx/event.h>
#include <wx/utils.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cctype>

namespace crv::keys {

int UnshiftedKeyCode(const wxKeyEvent& event)
{
    const wxDisplayInfo display = wxGetDisplayInfo();
    if (display.type != wxDisplayX11 || !display.dpy)
        return 0;
    // The toolkit's raw flags of a key event are the hardware key code.
    const unsigned int hardwareCode = event.GetRawKeyFlags();
    if (hardwareCode < 8 || hardwareCode > 255)
        return 0;
    const KeySym symbol
        = XkbKeycodeToKeysym(static_cast<Display*>(display.dpy), static_cast<KeyCode>(hardwareCode), 0, 0);
    // Printable Latin-1 key symbols are their characters.
    if (symbol < 0x20 || symbol > 0x7e)
        return 0;
    return std::toupper(static_cast<int>(symbol));
}

} // namespace crv::keys
