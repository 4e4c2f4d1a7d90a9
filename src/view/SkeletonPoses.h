#pragma once
// Models of one core model whose mixers hold the same animations at the same times and weights come to the same
// skeleton pose, bone for bone: the first of them to be updated blends the tracks and composes the bones, and the
// others copy its bones (a block marching in step, a row standing at attention). The copy is exact, so what is
// drawn from it is too.

class CalModel;

namespace crv::pose {

// Advances the model's animations by seconds and poses its skeleton, as CalModel::update does; the pose comes
// from a model updated before in the same state when one is kept.
void Update(CalModel& model, float seconds);
// Forgets the poses kept for copying: all of them at the end of a frame (null), or the one a model computed when
// the model goes.
void Forget(const CalModel* model);
// Off, every model computes its own pose (kept as a reference for the tests and benchmarks).
void SetSharing(bool share);
bool GetSharing();
// How many updates copied a pose and how many computed one, since the start.
struct Counts {
    unsigned long long copied = 0;
    unsigned long long computed = 0;
};
Counts GetCounts();

} // namespace crv::pose
