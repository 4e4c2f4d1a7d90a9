#include "model/GOFunction.h"

#include "model/PerformerListSingleton.h"

void GOFunction::Invoke(PerformerListSingleton& list, int argument) const
{
    if (callback)
        (list.*callback)(argument);
}
