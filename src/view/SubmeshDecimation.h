#pragma once
// Coarser triangle lists of a cal3d submesh, for models that are small on screen. They are made once by collapsing
// edges: a removed vertex moves onto a neighbour that skins alike (the same bone influences), so every coarser list
// indexes the submesh's own vertices and follows each pose the full mesh takes, from the same skinned vertices.

#include <cal3d/global.h>

#include <vector>

class CalCoreSubmesh;

namespace crv::shape {

struct DetailLevel {
    // How far the coarser surface may lie from the full one, in the model's own units, at rest: the farthest any
    // vertex or triangle centre of either surface lies from the other (measured against the part of the other
    // surface around it, so never less than the true distance), and no less than the finer levels' errors.
    float maxError = 0.0f;
    std::vector<CalIndex> faces;
};

// Levels each coarser than the one before. Collapses go cheapest first, by the summed squared distances of the
// new place from the planes of every triangle the removed vertices touched; a level is cut where that reaches the
// next of the given shares (ascending) of the submesh's size at rest (the diagonal of its bounds). A level that removes
// no triangle more than the one before is left out. Vertices on an open edge, on a texture or shading seam, or without
// a twin in influences stay. Empty when weld is (morph targets or springs move the vertices) or nothing can go.
std::vector<DetailLevel> CoarserLevels(CalCoreSubmesh& core, const std::vector<CalIndex>& faces,
    const std::vector<int>& weld, const std::vector<float>& shares);

} // namespace crv::shape
