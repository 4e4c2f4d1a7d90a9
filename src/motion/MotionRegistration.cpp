#include "motion/MotionRegistration.h"

#include "model/ModelExtensions.h"
#include "motion/CountEventState.h"
#include "motion/MotionControl.h"
#include "motion/PerformerCountEvents.h"

namespace crv {

void RegisterMotionExtensions()
{
    ModelExtensions& ext = ModelExtensions::Get();
    ext.makeMotion = []() -> std::unique_ptr<PerformerMotionBase> {
        auto motion = std::make_unique<MotionControl>();
        // The set data keeps the count events in its PerformerCountEvents.
        motion->SetCountEventsKeptElsewhere(true);
        return motion;
    };
    ext.makeCountEvents
        = []() -> std::unique_ptr<PerformerCountEventsBase> { return std::make_unique<PerformerCountEvents>(); };
    ext.makeEventState
        = []() -> std::unique_ptr<PerformerEventStateBase> { return std::make_unique<CountEventState>(); };
}

} // namespace crv
