#include "app/AppHooks.h"

namespace crv {

namespace {
AppHooks g_defaultHooks;
AppHooks* g_hooks = nullptr;
} // namespace

AppHooks& AppHooks::Get()
{
    return g_hooks ? *g_hooks : g_defaultHooks;
}

void AppHooks::Register(AppHooks* hooks)
{
    g_hooks = hooks;
}

} // namespace crv
