#pragma once
// Connects the field view to the subsystems below it at start-up: the main view panel's view factory, and the
// drill model's and field model's hooks that need the camera, the tools, the settings and the undo list.

class Performer;

namespace crv {

// The turn of a performer's two body halves in degrees at the drill's current moment, as its count events give
// it: 0 faces -y (the front), 90 +x, 180 +y. While the performer travels, the upper body's facing type ties it to
// the lower body.
struct BodyFacing {
    float lower = 0.0f;
    float upper = 0.0f;
};
BodyFacing PerformerFacing(const Performer& performer);

// The marching cycle a performer's lower body blends at the drill's current moment: code 0 standing, 1610 to 1612
// forward and 1620 to 1622 backward (relative to the lower body's facing) by the length of its step, or, crabbing
// at an angle, the oblique groups 1613, 1616, 1623 and 1626 of the quarter it moves in; the blend factor between
// the code's two strides, and the direction of travel relative to the facing.
struct MarchingGait {
    int code = 0;
    float blend = 0.0f;
    float angle = 0.0f;
};
MarchingGait PerformerGait(const Performer& performer, float lowerFacing);

// Registers everything the field view provides; safe to call more than once. Without 3D models the 3D view
// draws performers as plain upright figures (tests that must not load the model registry).
void RegisterFieldView(bool withModels = true);
// Restores the defaults (tests).
void UnregisterFieldView();

} // namespace crv
