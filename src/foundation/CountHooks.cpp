#include "foundation/CountHooks.h"

namespace crv {

namespace {
CountHooks* g_countHooks = nullptr;
} // namespace

CountHooks* CountHooks::Get()
{
    return g_countHooks;
}

void CountHooks::Register(CountHooks* hooks)
{
    g_countHooks = hooks;
}

} // namespace crv
