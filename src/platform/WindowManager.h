#pragma once
// What the desktop's window manager does with the program's windows.

namespace crv::platform {

// Whether a window asked to be maximised will be: on X a window manager runs and says it maximises windows.
// Without one a window stays at its own size. Other displays (Wayland) always have a compositor that does.
bool WindowManagerMaximises();

} // namespace crv::platform
