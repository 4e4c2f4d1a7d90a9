#pragma once
// One loaded cal3d model instance over its own core model, as a prop of type model holds it. Destroying it releases
// the instance, the core model and the texture cells of its materials.

class CalCoreModel;

namespace crv {

class PropModel {
public:
    virtual ~PropModel() = default;
    // Renders every mesh with its materials; lit switches on lighting, light 0 and normal normalisation.
    virtual void Render(bool lit) = 0;
    // The core model, so that material colours can be changed (opacity of scenery shells).
    virtual CalCoreModel* GetCoreModel() = 0;
};

} // namespace crv
