// Kept apart: the X headers define names that wx also uses.
#include "view/ViewGLContext.h"

#include <GL/glx.h>

namespace crv::gl {
bool HasCurrentContext()
{
    return glXGetCurrentContext() != nullptr;
}
} // namespace crv::gl
