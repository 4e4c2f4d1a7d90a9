#pragma once
// One animated instance of a cal3d core model: the mixer's marching cycles, instrument poses, one-shot actions,
// the equipment mesh it carries, and its drawing with OpenGL vertex arrays (in buffer objects where the context has
// them).

#include <array>
#include <memory>
#include <wx/string.h>

class CalCoreModel;
class CalModel;

class CallyModel {
public:
    static constexpr int kSlotCount = 32;

    virtual ~CallyModel();
    CallyModel(const CallyModel&) = delete;
    CallyModel& operator=(const CallyModel&) = delete;

    virtual void ExecuteEquipmentAction(int /*animationId*/, float /*fade*/) { }
    virtual void SetEquipment(const wxString& name, int coreMaterialId) = 0;
    virtual void BlendEquipmentCycle(int /*animationId*/, float /*unused*/) { }
    virtual void SetMotionBlendUpper(int /*poseCode*/, float /*unused*/) { }

    void InitInstance(CalCoreModel* coreModel, const wxString& equipmentName);
    CalModel* GetCalModel() const { return _calModel.get(); }
    CalCoreModel* GetCoreModel() const { return _coreModel; }
    void FreeCalModel();

    // Models draw from buffer objects of the context where it has them (skinned once per distinct pose), else
    // from client memory; off, every model is skinned and drawn from client memory, as a context without buffer
    // objects draws.
    static void SetBufferObjects(bool use);
    static bool GetBufferObjects();
    // Drawn from buffer objects, a submesh small on screen draws from the coarsest of its simpler triangle lists
    // that moves no surface by more than half a pixel; off, every submesh draws in full.
    static void SetCoarserLevels(bool use);
    static bool GetCoarserLevels();
    // While a scope lives, models drawn from buffer objects gather their submeshes in the context's batch instead
    // of drawing them; FlushGathered draws what was gathered, in few draw calls, and ends the frame of the context's
    // stored poses (ModelBuffers::EndFrame). Batching off, they draw at once.
    class GatherScope {
    public:
        GatherScope();
        ~GatherScope();
        GatherScope(const GatherScope&) = delete;
        GatherScope& operator=(const GatherScope&) = delete;
    };
    static void FlushGathered();
    static void SetBatching(bool use);
    static bool GetBatching();

    void Render(bool lighting);
    void renderMesh(bool lighting);
    void Update(double seconds);
    void SetAnimationTime(float seconds);
    void setMotionBlend(const float weights[4], int motionCode, float delay);
    void StopAction(float fadeOut);
    bool ExecuteAction(int animationId);
    void SetSubmeshMaterial(int meshId, int submeshIndex, int coreMaterialId);
    void SetSubmeshMaterialFromSet(int meshId, int submeshIndex, int materialSet);

    const wxString& GetEquipmentName() const { return _equipmentName; }
    int GetCurrentAction() const { return _currentAction; }
    int GetLastMotionCode() const { return _lastMotionCode; }
    int GetSlot(int index) const { return index >= 0 && index < kSlotCount ? _slots[index] : -1; }
    const std::array<float, 4>& GetMotionWeights() const { return _weights; }

protected:
    CallyModel();
    // Clears the cycles of slots 0 to 2 at once (the instrument poses).
    void prv_ClearPoseCycles();

    std::unique_ptr<CalModel> _calModel;
    std::array<int, kSlotCount> _slots {};
    int _currentAction = -1;
    std::array<float, 4> _weights { 1.0f, 0.0f, 0.0f, 0.0f };
    int _lastMotionCode = 0;
    wxString _equipmentName;
    CalCoreModel* _coreModel = nullptr;
};
