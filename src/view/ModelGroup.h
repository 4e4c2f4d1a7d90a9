#pragma once
// The 3D assets of one performer kind ("James" musician, "Sally" guard): its two core models, parts list,
// uniforms, lower-body and equipment animations, and one model-set instance per performer shown in 3D.

#include "equipment/Uniform.h"
#include "motion/EquipmentPort.h"
#include "view/AnimationEntry.h"
#include "view/ModelPart.h"
#include "view/ModelSetInstance.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>
#include <wx/filename.h>
#include <wx/string.h>

class CalCoreModel;

class ModelGroup {
public:
    explicit ModelGroup(const wxString& name);
    ~ModelGroup();
    ModelGroup(const ModelGroup&) = delete;
    ModelGroup& operator=(const ModelGroup&) = delete;

    const wxString& GetName() const { return _name; }
    CalCoreModel* GetTopCoreModel() const { return _top.get(); }
    CalCoreModel* GetBottomCoreModel() const { return _bottom.get(); }
    void SetTopCoreModel(std::unique_ptr<CalCoreModel> model);
    void SetBottomCoreModel(std::unique_ptr<CalCoreModel> model);

    // Parts and instances.
    bool LoadUniformParts(const wxString& folder);
    void LoadAccessoryMeshes(const wxString& dataFolder, const wxString& modelFolder);
    void BindPartMeshes(CalCoreModel& model);
    ModelPart* SetPartMesh(int coreMeshId, int submeshIndex, int threadId);
    int NewModelSetInstance();
    // The set at the index as NewModelSetInstance makes one: bare of the uniform, equipment and pose it had.
    void RenewModelSetInstance(int index);
    void DeleteModelSetInstance(int index);
    // The current instance, or null (with an error line) when the current index is outside the list.
    ModelSetInstance* GetCurrentModelSet();
    ModelSetInstance* GetModelSet(int index);
    int GetModelSetCount() const { return static_cast<int>(_instances.size()); }
    void SetCurrentModelSet(int index) { _current = index; }
    int GetCurrentModelSetIndex() const { return _current; }
    std::vector<std::unique_ptr<ModelPart>>& GetModelParts() { return _parts; }
    ModelPart* GetModelPart(const wxString& name);
    ModelPart* GetModelPartByMesh(const wxString& mesh);
    wxString GetEquipPartName() const;
    void AttachPart(const ModelPart& part);
    void AttachAccessory(const wxString& mesh);
    bool DetachPart(const ModelPart& part);
    void DetachAccessories(int index);

    // Uniforms.
    wxString GetUniformDirectory(bool withSeparator) const;
    void LoadUniformProfiles();
    std::unique_ptr<Uniform> LoadUniformProfile(const wxFileName& file);
    static bool RenameUniformInFile(const wxString& path, const wxString& oldName, const wxString& newName);
    void ClearUniformProfiles() { _profiles.clear(); }
    const std::vector<std::unique_ptr<Uniform>>& GetUniformProfiles() const { return _profiles; }
    Uniform* GetUniformProfile(const wxString& name);
    std::unique_ptr<Uniform> LoadUniform(const wxFileName& file);
    int LoadMaterial(CalCoreModel& model, const wxString& folder, const wxString& file, UniformPartMaterial* part);
    void LoadDefaultUniform();
    // Takes the uniform unless one with its id is loaded already (then it is dropped); returns the kept one.
    Uniform* AddUniform(std::unique_ptr<Uniform> uniform);
    Uniform* GetUniform(const wxString& name);
    Uniform* GetUniformByFileName(const wxString& fileName);
    Uniform* GetUniformById(int id);
    int GetUniformIdByName(const wxString& name) const;
    int GetUniformIndexById(int id) const;
    bool IsUniformLoaded(const wxString& name) const;
    bool IsUniformFileLoaded(const wxString& fileName) const;
    const std::vector<std::unique_ptr<Uniform>>& GetLoadedUniforms() const { return _uniforms; }
    bool DeleteUniform(int id);
    void SetUniform(int index, const Uniform& uniform);
    void SetUniformById(int index, int id);
    void SetUniformByName(int index, const wxString& name);
    static int GetPartIdFromMaterialName(const wxString& materialName);

    // Animations.
    static std::optional<std::vector<AnimationEntry>> LoadAnimationXML(const wxString& rootName, const wxString& path);
    bool LoadCallyAnimation(AnimationEntry& entry, CalCoreModel& model, const wxString& folder);
    void LoadLowerBody(const wxString& dataFolder, const wxString& subFolder);
    bool LoadEquipmentAnimations(const wxString& folder);
    const std::map<wxString, AnimationEntry>& GetLowerBodyAnimations() const { return _lowerAnimations; }
    bool SetAnimationLower(const wxString& name, float fade);
    void SetMotionBlend(const float weights[4], int motionCode, float delay);
    void SetInstrumentPose(int pose, float value);
    void SetEquipmentAnimation(const wxString& name, float value);
    void SetAnimationTime(float seconds);
    void UpdateAnimation(double seconds, int bodyPart);

    // Drawing and equipment.
    void RenderCurrentModelTop(bool lighting);
    void RenderCurrentModelBottom(bool lighting);
    void SetEquipment(const wxString& name);
    void SetDrumSet(const wxString& setName, int index);
    void SetFlag(const crv::FlagMaterials& flag, int index);

private:
    std::unique_ptr<ModelSetInstance> prv_FreshInstance() const;
    // Makes the set at the index current and puts it in its first pose with the model's own equipment.
    int prv_Settle(int index);
    // What a set of this model carries until its performer names an instrument.
    wxString prv_DefaultEquipment() const;
    // Pole (submesh 0) and cloth (submesh 1) of both flag meshes: from the profile, else from material set 0.
    void prv_ApplyFlagMaterials(
        ModelSetInstance& instance, const ModelPart& part, const std::optional<crv::FlagMaterials>& flag);
    void prv_DeleteCoreModel(std::unique_ptr<CalCoreModel>& model);

    int _current = 0;
    wxString _name;
    std::vector<std::unique_ptr<ModelPart>> _parts;
    std::vector<std::unique_ptr<Uniform>> _profiles;
    std::vector<std::unique_ptr<Uniform>> _uniforms;
    std::map<wxString, AnimationEntry> _lowerAnimations;
    int _uniformCounter = 0;
    std::unique_ptr<CalCoreModel> _top;
    std::unique_ptr<CalCoreModel> _bottom;
    std::vector<std::unique_ptr<ModelSetInstance>> _instances;
};
