#include "view/ModelSetInstance.h"

#include <cal3d/cal3d.h>

void ModelSetInstance::PrunePendingActions()
{
    CalModel* model = top ? top->GetCalModel() : nullptr;
    for (size_t i = pendingActions.size(); i-- > 0;) {
        bool running = false;
        if (model) {
            const std::string file = pendingActions[i].ToStdString();
            for (CalAnimationAction* action : model->getMixer()->getAnimationActionList()) {
                CalCoreAnimation* core = action->getCoreAnimation();
                if (core && core->getName() == file) {
                    const auto state = action->getState();
                    running = state != CalAnimation::STATE_OUT && state != CalAnimation::STATE_STOPPED;
                    break;
                }
            }
        }
        if (!running)
            pendingActions.erase(pendingActions.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
