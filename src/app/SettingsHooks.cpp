#include "app/SettingsHooks.h"

namespace crv {

namespace {
SettingsHooks g_none;
SettingsHooks* g_current = &g_none;
} // namespace

SettingsHooks& SettingsHooks::Get()
{
    return *g_current;
}

void SettingsHooks::Register(SettingsHooks* hooks)
{
    g_current = hooks ? hooks : &g_none;
}

} // namespace crv
