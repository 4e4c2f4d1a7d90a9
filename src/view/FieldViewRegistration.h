#pragma once
// Connects the field view to the subsystems below it at start-up: the main view panel's view factory, and the
// drill model's and field model's hooks that need the camera, the tools, the settings and the undo list.

namespace crv {

// Registers everything the field view provides; safe to call more than once. Without 3D models the 3D view
// draws performers as plain upright figures (tests that must not load the model registry).
void RegisterFieldView(bool withModels = true);
// Restores the defaults (tests).
void UnregisterFieldView();

} // namespace crv
