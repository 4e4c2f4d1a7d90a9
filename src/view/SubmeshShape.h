#pragma once
// What the shape of a cal3d submesh tells the drawing, whatever the pose: which vertices skinning keeps together,
// which triangles can never have an area, and whether the surface is closed and faces outward.

#include <cal3d/global.h>

#include <vector>

class CalCoreSubmesh;

namespace crv::shape {

// For each vertex, the index of the first vertex alike for skinning (the same rest position and bone
// influences); empty when morph targets or springs move the vertices too.
std::vector<int> Welded(CalCoreSubmesh& core);

// Leaves out the triangles (three indices each) two of whose corners are alike for skinning: they have no area
// in any pose, so they never cover a pixel.
void DropCollapsed(std::vector<CalIndex>& faces, const std::vector<int>& weld);

// Whether the triangles close a surface that faces outward (counter-clockwise seen from outside): every directed
// edge between welded vertices is run the other way as often, and the enclosed volume is positive. Its back faces
// are then hidden behind its front faces from any eye outside it.
bool IsClosedOutward(CalCoreSubmesh& core, const std::vector<CalIndex>& faces, const std::vector<int>& weld);

// For each triangle, whether the part of the surface it lies in (the triangles joined to it through edges between
// welded vertices) is closed and faces outward, as IsClosedOutward tells of a whole surface; empty when no part is.
// A figure's submesh is often a few parts, a sphere and an open tube: the sphere's back faces are hidden all the same.
std::vector<unsigned char> ClosedOutwardParts(
    CalCoreSubmesh& core, const std::vector<CalIndex>& faces, const std::vector<int>& weld);

} // namespace crv::shape
