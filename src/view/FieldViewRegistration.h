#pragma once
// Connects the field view to the subsystems below it at start-up: the main view panel's view factory, and the
// views port's camera, keyboard, label text and performer figures.

class ModelGroup;
class Performer;

namespace crv {

// Wires everything the field view provides; safe to call more than once. Without 3D models the 3D view draws
// performers as plain upright figures (tests that must not load the model registry).
void RegisterFieldView(bool withModels = true);
// Puts what the field view provides back on the defaults (tests).
void UnregisterFieldView();
// The model set of the group that the performer's figure will be drawn with, for a maker that dresses it before
// the performer is drawn; a set a gone performer left is used again (-1 when none can be made).
int ClaimPerformerModelSet(ModelGroup& group, const Performer& performer);
// Forgets the sets handed to figures so far: the model registry was made anew.
void ForgetPerformerFigures();

} // namespace crv
