#pragma once
// The guard's top model (flag, sabre and rifle meshes with their equipment actions) and every lower body.

#include "view/CallyModel.h"

class CallyFemale : public CallyModel {
public:
    CallyFemale(CalCoreModel* coreModel, const wxString& equipmentName);

    void ExecuteEquipmentAction(int animationId, float fade) override;
    void SetEquipment(const wxString& meshName, int coreMaterialId) override;
    void BlendEquipmentCycle(int animationId, float unused) override;
};
