#include "field/CanvasColourSet.h"

bool CanvasColourSet::operator==(const CanvasColourSet& o) const
{
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (_slots[i] != o._slots[i])
            return false;
    return true;
}
