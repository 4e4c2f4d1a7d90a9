#include "frame/FrameToolHooks.h"

namespace crv {

namespace {
FrameToolHooks g_defaultHooks;
FrameToolHooks* g_hooks = nullptr;
} // namespace

FrameToolHooks& FrameToolHooks::Get()
{
    return g_hooks ? *g_hooks : g_defaultHooks;
}

void FrameToolHooks::Register(FrameToolHooks* hooks)
{
    g_hooks = hooks;
}

} // namespace crv
