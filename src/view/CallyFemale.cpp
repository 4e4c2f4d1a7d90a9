#include "view/CallyFemale.h"

#include "foundation/DebugBuffer.h"

#include <cal3d/cal3d.h>
#include <wx/log.h>

CallyFemale::CallyFemale(CalCoreModel* coreModel, const wxString& equipmentName)
{
    InitInstance(coreModel, equipmentName);
}

void CallyFemale::SetEquipment(const wxString& meshName, int coreMaterialId)
{
    if (meshName == _equipmentName || !_calModel)
        return;
    if (!_equipmentName.empty()) {
        const int id = _coreModel->getCoreMeshId(_equipmentName.ToStdString());
        if (id >= 0)
            _calModel->detachMesh(id);
        if (_equipmentName == "guardFlagDown_mesh.xmf") {
            const int raised = _coreModel->getCoreMeshId("guardFlag_mesh.xmf");
            if (raised >= 0)
                _calModel->detachMesh(raised);
        }
    }
    _equipmentName = meshName;
    if (meshName.empty())
        return; // Carrying nothing is a normal choice, not a failed attach.
    const int meshId = _coreModel->getCoreMeshId(meshName.ToStdString());
    if (meshId < 0 || !_calModel->attachMesh(meshId)) {
        wxLogError("CallyFemale::attachMesh - Failed to attach mesh name=%s meshId=%d", meshName, meshId);
        GetDebugBuffer() << " CallyFemale:attachMesh Fail\n";
        return;
    }
    CalMesh* mesh = _calModel->getMesh(meshId);
    if (!mesh) {
        wxLogError("CallyFemale::attachMesh - model does not have mesh with meshId=%d", meshId);
    } else if (!mesh->getSubmesh(0)) {
        wxLogError("CallyFemale::attachMesh - model does not have submesh at position=0");
    } else {
        mesh->getSubmesh(0)->setCoreMaterialId(coreMaterialId);
    }
}

void CallyFemale::ExecuteEquipmentAction(int animationId, float fade)
{
    if (animationId == _currentAction || !_calModel)
        return;
    StopAction(fade);
    _currentAction = animationId;
    if (animationId >= 0 && animationId < _coreModel->getCoreAnimationCount())
        _calModel->getMixer()->executeAction(animationId, fade, 0.0f, 1.0f, true);
}

void CallyFemale::BlendEquipmentCycle(int animationId, float /*unused*/)
{
    if (!_calModel)
        return;
    const int count = _coreModel->getCoreAnimationCount();
    if (_currentAction >= 0 && _currentAction < count)
        _calModel->getMixer()->clearCycle(_currentAction, 0.0f);
    _currentAction = animationId;
    if (animationId >= 0 && animationId < count)
        _calModel->getMixer()->blendCycle(animationId, 0.5f, 0.0f);
}
