#pragma once
// The musician's top model: instrument meshes and the three upper-body instrument poses.

#include "view/CallyModel.h"

class CallyMale : public CallyModel {
public:
    CallyMale(CalCoreModel* coreModel, const wxString& equipmentName);

    void SetEquipment(const wxString& name, int coreMaterialId) override;
    void SetMotionBlendUpper(int poseCode, float unused) override;

private:
    void prv_AttachWithMaterial(const wxString& meshName, int coreMaterialId);
};
