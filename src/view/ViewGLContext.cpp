// Kept apart: the X headers define names that wx also uses.
#include "view/ViewGLContext.h"

#include <GL/glx.h>

namespace crv::gl {
bool HasCurrentContext()
{
    return glXGetCurrentContext() != nullptr;
}

void LeaveDrawable(unsigned long drawable)
{
    if (drawable != 0 && glXGetCurrentDrawable() == drawable)
        glXMakeCurrent(glXGetCurrentDisplay(), None, nullptr);
}

bool WindowIsShownLaidOut(Display* display, unsigned long window)
{
    constexpr int kPlaceholderSide = 2;
    XWindowAttributes attributes;
    return display && window != 0 && XGetWindowAttributes(display, window, &attributes)
        && attributes.map_state == IsViewable && attributes.width > kPlaceholderSide
        && attributes.height > kPlaceholderSide;
}
} // namespace crv::gl
