#include "foundation/ViewHooks.h"

namespace crv {

namespace {
ViewHooks g_none;
ViewHooks* g_current = &g_none;
} // namespace

ViewHooks& ViewHooks::Get()
{
    return *g_current;
}

void ViewHooks::Register(ViewHooks* hooks)
{
    g_current = hooks ? hooks : &g_none;
}

} // namespace crv
