#include "view/CallyMale.h"

#include "foundation/DebugBuffer.h"

#include <cal3d/cal3d.h>

CallyMale::CallyMale(CalCoreModel* coreModel, const wxString& equipmentName)
{
    InitInstance(coreModel, equipmentName);
}

void CallyMale::prv_AttachWithMaterial(const wxString& meshName, int coreMaterialId)
{
    const int meshId = _coreModel->getCoreMeshId(meshName.ToStdString());
    if (meshId < 0 || !_calModel->attachMesh(meshId)) {
        GetDebugBuffer() << " CallyMale:attachMesh Fail\n";
        return;
    }
    SetSubmeshMaterial(meshId, 0, coreMaterialId);
}

void CallyMale::SetEquipment(const wxString& name, int coreMaterialId)
{
    if (name == _equipmentName || !_calModel)
        return;
    prv_ClearPoseCycles();
    if (!_equipmentName.empty()) {
        const int id = _coreModel->getCoreMeshId((_equipmentName + "_mesh.xmf").ToStdString());
        if (id >= 0)
            _calModel->detachMesh(id);
        if (_equipmentName == "cymbal") {
            const int left = _coreModel->getCoreMeshId("cymbalLeft18_mesh.xmf");
            if (left >= 0)
                _calModel->detachMesh(left);
        }
    }
    if (name.empty() || name == "None") {
        _equipmentName.clear();
        _slots[0] = _slots[1] = _slots[2] = 0;
        return;
    }
    _equipmentName = name;
    prv_AttachWithMaterial(name + "_mesh.xmf", coreMaterialId);
    if (name == "cymbal")
        prv_AttachWithMaterial("cymbalLeft18_mesh.xmf", coreMaterialId);
    _slots[0] = _coreModel->getCoreAnimationId((name + "Attention_animation.xaf").ToStdString());
    _slots[1] = _coreModel->getCoreAnimationId((name + "Play_animation.xaf").ToStdString());
    _slots[2] = _coreModel->getCoreAnimationId((name + "Pop_animation.xaf").ToStdString());
    SetMotionBlendUpper(1710, 0.0f);
}

void CallyMale::SetMotionBlendUpper(int poseCode, float /*unused*/)
{
    if (!_calModel || _coreModel->getCoreAnimationCount() < 3)
        return;
    prv_ClearPoseCycles();
    int slot = -1;
    switch (poseCode) {
    case 1710:
        slot = 0;
        break;
    case 1711:
        slot = 1;
        break;
    case 1712:
        slot = 2;
        break;
    default:
        GetDebugBuffer() << "Switch Defaulted in CallyModel::SetMotionBlendUpper\n";
        return;
    }
    const int id = _slots[slot];
    if (id >= 0 && id < _coreModel->getCoreAnimationCount())
        _calModel->getMixer()->blendCycle(id, 1.0f, 0.0f);
}
