// Kept apart: the X headers define names that wx also uses.
#include "view/GLBufferObjects.h"

#include <GL/glx.h>

#include <cstdio>
#include <cstring>

namespace crv::gl {

namespace {

template <typename Function> Function LookUp(const char* core, const char* arb)
{
    auto* found = glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(core));
    if (!found)
        found = glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(arb));
    return reinterpret_cast<Function>(found);
}

// GLX hands out an address for any name, so the context's version or extension list decides.
bool ContextHasBufferObjects()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 1 || (major == 1 && minor >= 5)))
        return true;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_vertex_buffer_object");
}

} // namespace

const BufferObjectCalls* BufferObjects()
{
    static BufferObjectCalls calls;
    static bool lookedUp = false;
    if (!lookedUp && glXGetCurrentContext()) {
        lookedUp = true;
        if (ContextHasBufferObjects()) {
            calls.GenBuffers = LookUp<PFNGLGENBUFFERSPROC>("glGenBuffers", "glGenBuffersARB");
            calls.DeleteBuffers = LookUp<PFNGLDELETEBUFFERSPROC>("glDeleteBuffers", "glDeleteBuffersARB");
            calls.BindBuffer = LookUp<PFNGLBINDBUFFERPROC>("glBindBuffer", "glBindBufferARB");
            calls.BufferData = LookUp<PFNGLBUFFERDATAPROC>("glBufferData", "glBufferDataARB");
            calls.BufferSubData = LookUp<PFNGLBUFFERSUBDATAPROC>("glBufferSubData", "glBufferSubDataARB");
            calls.IsBuffer = LookUp<PFNGLISBUFFERPROC>("glIsBuffer", "glIsBufferARB");
            calls.MapBuffer = LookUp<PFNGLMAPBUFFERPROC>("glMapBuffer", "glMapBufferARB");
            calls.UnmapBuffer = LookUp<PFNGLUNMAPBUFFERPROC>("glUnmapBuffer", "glUnmapBufferARB");
        }
    }
    const bool complete = calls.GenBuffers && calls.DeleteBuffers && calls.BindBuffer && calls.BufferData
        && calls.BufferSubData && calls.IsBuffer;
    return complete ? &calls : nullptr;
}

const void* CurrentContextKey()
{
    return glXGetCurrentContext();
}

} // namespace crv::gl
