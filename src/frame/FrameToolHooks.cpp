#include "frame/FrameToolHooks.h"

#include "undo/UndoSingleton.h"

namespace crv {

namespace {
FrameToolHooks g_defaultHooks;
FrameToolHooks* g_hooks = nullptr;
} // namespace

FrameToolHooks& FrameToolHooks::Get()
{
    return g_hooks ? *g_hooks : g_defaultHooks;
}

bool FrameToolHooks::CanUndo()
{
    return UndoSingleton::GetInstance().CanUndo();
}

bool FrameToolHooks::CanRedo()
{
    return UndoSingleton::GetInstance().CanRedo();
}

void FrameToolHooks::Register(FrameToolHooks* hooks)
{
    g_hooks = hooks;
}

} // namespace crv
