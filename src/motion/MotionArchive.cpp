#include "motion/MotionArchive.h"

#include "model/DrillSetListSingleton.h"

namespace crv::motion {

float DrillVersion()
{
    return DrillSetListSingleton::GetInstance().GetDrillVersion();
}

} // namespace crv::motion
