#pragma once
// What the settings need of the field model and the main panel; the frame registers it, and with nothing
// registered the settings work alone (no GL resources are rebuilt, the current view is the 2D view).

namespace crv {

class SettingsHooks {
public:
    virtual ~SettingsHooks() = default;

    virtual void CreateSkyboxTextures() { }
    virtual void CreateField() { }
    virtual void CreateGrid() { }
    // The main panel's display mode (700 print layout, 701 3D, 702 2D, 99 follow the camera).
    virtual int GetDisplayMode() { return 702; }
    // The field view camera's view mode, asked when the display mode is 99.
    virtual int GetCameraViewMode() { return 702; }

    static SettingsHooks& Get();
    static void Register(SettingsHooks* hooks);
};

} // namespace crv
