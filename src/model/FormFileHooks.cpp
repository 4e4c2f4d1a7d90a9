#include "model/FormFileHooks.h"

namespace crv {

namespace {
FormFileHooks g_defaultHooks;
FormFileHooks* g_hooks = &g_defaultHooks;
} // namespace

FormFileHooks& FormFileHooks::Get()
{
    return *g_hooks;
}

void FormFileHooks::Register(FormFileHooks* hooks)
{
    g_hooks = hooks ? hooks : &g_defaultHooks;
}

} // namespace crv
