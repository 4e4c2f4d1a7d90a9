#pragma once
// The registry of the skinned 3D performer models: one model group per model name, loaded on first use, the
// current group to which pose, animation, equipment and draw requests go, and the shared low-poly marker.

#include "view/ModelGroup.h"

#include <array>
#include <memory>
#include <vector>
#include <wx/string.h>

class CalCoreModel;
class CallyMale;

struct ModelDescriptor {
    wxString modelName;
    wxString folderName;
};

class ModelControl {
public:
    ModelControl();
    ~ModelControl();
    ModelControl(const ModelControl&) = delete;
    ModelControl& operator=(const ModelControl&) = delete;

    // The program's one registry, created on first use.
    static ModelControl& GetInstance();
    static void DestroyInstance();

    ModelGroup* GetModelGroup(const wxString& name);
    bool HasModelGroup(const wxString& name) const;
    ModelGroup* NewCoreModel(const wxString& name);
    const ModelDescriptor* FindModelDescriptor(const wxString& name) const;
    void FillModelDescriptors();
    ModelGroup* GetCurrentModelGroup() const { return _current; }
    const std::vector<std::unique_ptr<ModelGroup>>& GetModelGroups() const { return _groups; }
    void SetCurrentModel(const wxString& name, int modelSetIndex);
    // As above, for a group already had (no lookup by name).
    void SetCurrentModel(ModelGroup& group, int modelSetIndex);
    int NewModelSetInstance(const wxString& name);

    // Forwarded to the current group; without one they do nothing (and return null, false or empty).
    ModelSetInstance* GetCurrentModelSet();
    std::vector<ModelPart*> GetUniformParts();
    ModelPart* GetModelPart(const wxString& name);
    ModelPart* GetModelPartByMesh(const wxString& mesh);
    void AttachPart(const ModelPart& part);
    bool DetachPart(const ModelPart& part);
    void RenderCurrentModelTop(bool lighting);
    void RenderCurrentModelBottom(bool lighting);
    void RenderMarker();
    CalCoreModel* GetMarkerCoreModel() const { return _markerCore.get(); }
    void SetMotionBlend(int motionCode, float blend, float delay, float angle);
    bool SetAnimationLower(const wxString& name, float fade);
    void SetInstrumentPose(int pose, float value);
    void SetEquipmentAnimation(const wxString& name, float value);
    void SetAnimationTime(float seconds);
    void UpdateAnimation(double seconds, int bodyPart);
    // The instrument as a roster writes it ("Trumpets"); the catalogue's name of it picks the part.
    void SetEquipment(const wxString& name);
    void SetEquipmentProfile(const wxString& modelName, const wxString& profileName);
    void DeleteModelGroups();

    // The four marching-cycle weights of a motion code, blend factor and angle (degrees, 0 up to 360).
    static std::array<float, 4> ComputeMotionWeights(int motionCode, float blend, float angle);

private:
    ModelGroup* _current = nullptr;
    std::vector<std::unique_ptr<ModelGroup>> _groups;
    std::vector<ModelDescriptor> _descriptors;
    std::unique_ptr<CalCoreModel> _markerCore;
    std::unique_ptr<CallyMale> _marker;
};
