#include "model/ModelHooks.h"

namespace crv {

namespace {
ModelHooks g_defaultHooks;
ModelHooks* g_hooks = &g_defaultHooks;
} // namespace

ModelHooks& ModelHooks::Get()
{
    return *g_hooks;
}

void ModelHooks::Register(ModelHooks* hooks)
{
    g_hooks = hooks ? hooks : &g_defaultHooks;
}

} // namespace crv
