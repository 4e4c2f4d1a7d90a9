#pragma once
// The buffer-object entry points of OpenGL 1.5 (or ARB_vertex_buffer_object), looked up from the current context
// the first time they are asked for, for the 3D model drawing.

#include <GL/gl.h>
#include <GL/glext.h>

namespace crv::gl {

struct BufferObjectCalls {
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLBUFFERSUBDATAPROC BufferSubData = nullptr;
    PFNGLISBUFFERPROC IsBuffer = nullptr;
    // Null where the context has them not (then its buffers are filled by copies).
    PFNGLMAPBUFFERPROC MapBuffer = nullptr;
    PFNGLUNMAPBUFFERPROC UnmapBuffer = nullptr;
};

// The entry points, or null when the current context offers neither OpenGL 1.5 nor the ARB extension.
const BufferObjectCalls* BufferObjects();

// The current context as an opaque key (null when none is current).
const void* CurrentContextKey();

} // namespace crv::gl
