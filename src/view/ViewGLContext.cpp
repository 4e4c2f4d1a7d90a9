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
} // namespace crv::gl
