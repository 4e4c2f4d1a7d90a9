#pragma once
// Connects the field view to the subsystems below it at start-up: the main view panel's view factory, and the
// views port's camera, keyboard, label text and performer figures.

namespace crv {

// Wires everything the field view provides; safe to call more than once. Without 3D models the 3D view draws
// performers as plain upright figures (tests that must not load the model registry).
void RegisterFieldView(bool withModels = true);
// Puts what the field view provides back on the defaults (tests).
void UnregisterFieldView();

} // namespace crv
