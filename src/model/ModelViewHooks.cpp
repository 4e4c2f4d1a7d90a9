#include "model/ModelViewHooks.h"

namespace crv {

namespace {
ModelViewHooks g_defaultHooks;
ModelViewHooks* g_hooks = &g_defaultHooks;
} // namespace

ModelViewHooks& ModelViewHooks::Get()
{
    return *g_hooks;
}

void ModelViewHooks::Register(ModelViewHooks* hooks)
{
    g_hooks = hooks ? hooks : &g_defaultHooks;
}

} // namespace crv
