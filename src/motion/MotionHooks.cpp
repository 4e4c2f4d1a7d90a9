#include "motion/MotionHooks.h"

namespace crv {

namespace {
MotionHooks g_defaults;
MotionHooks* g_current = &g_defaults;
} // namespace

MotionHooks& MotionHooks::Get()
{
    return *g_current;
}

void MotionHooks::Register(MotionHooks* hooks)
{
    g_current = hooks ? hooks : &g_defaults;
}

} // namespace crv
