#pragma once
// The character a pressed key gives without Shift, from the keyboard layout: GTK hands a Ctrl+Shift+6 over as
// "^" (or as "6", depending on the key), so a shortcut written with the digit is only found through the key itself.

class wxKeyEvent;

namespace crv::keys {

// The toolkit key code of the key's first level in the current layout (letters in upper case), or 0 when there is
// none to be had (no X display, a key without a printable character).
int UnshiftedKeyCode(const wxKeyEvent& event);

} // namespace crv::keys
