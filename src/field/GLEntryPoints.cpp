// The multitexture entry points and the current context, through GLX (kept apart: the X headers define names wx also
// uses).

#include "field/Gui.h"

#include <GL/glx.h>

namespace crv::gl {
PFNGLACTIVETEXTUREARBPROC ActiveTextureARB = nullptr;
PFNGLCLIENTACTIVETEXTUREARBPROC ClientActiveTextureARB = nullptr;

void LookUpMultitexture()
{
    ActiveTextureARB = reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glActiveTextureARB")));
    ClientActiveTextureARB = reinterpret_cast<PFNGLCLIENTACTIVETEXTUREARBPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glClientActiveTextureARB")));
}

const void* CurrentContext()
{
    return glXGetCurrentContext();
}
} // namespace crv::gl
