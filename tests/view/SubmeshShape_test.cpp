// Which submeshes may have their back faces culled and which triangles may be left out: a wrong answer shows
// holes in a model, so each case is a small shape whose answer is known.

#include "view/SubmeshShape.h"

#include <cal3d/coresubmesh.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Corner = std::array<float, 3>;

// The unit cube's corners and its twelve triangles, counter-clockwise seen from outside.
const std::vector<Corner> kCorners { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 1 },
    { 1, 1, 1 }, { 0, 1, 1 } };
const std::vector<std::array<int, 3>> kCubeFaces { { 0, 2, 1 }, { 0, 3, 2 }, { 4, 5, 6 }, { 4, 6, 7 }, { 0, 1, 5 },
    { 0, 5, 4 }, { 1, 2, 6 }, { 1, 6, 5 }, { 2, 3, 7 }, { 2, 7, 6 }, { 3, 0, 4 }, { 3, 4, 7 } };

struct Shape {
    std::string name;
    std::vector<Corner> positions;
    std::vector<int> bones; // one influence per vertex, weight 1
    std::vector<std::array<int, 3>> faces;
    bool closed;
    size_t trianglesKept;
};

// Every triangle of the cube gets vertices of its own (as texture seams split corners), bound to bone 0 except
// those of the first triangle when oddBone is set.
Shape SplitCube(const std::string& name, bool oddBone)
{
    Shape shape { name, {}, {}, {}, !oddBone, 12 };
    for (size_t f = 0; f < kCubeFaces.size(); ++f) {
        std::array<int, 3> face {};
        for (int c = 0; c < 3; ++c) {
            face[c] = static_cast<int>(shape.positions.size());
            shape.positions.push_back(kCorners[kCubeFaces[f][c]]);
            shape.bones.push_back(oddBone && f == 0 ? 1 : 0);
        }
        shape.faces.push_back(face);
    }
    return shape;
}

std::vector<Shape> Shapes()
{
    const std::vector<int> bone0(8, 0);
    std::vector<std::array<int, 3>> inverted;
    for (const auto& f : kCubeFaces)
        inverted.push_back({ f[0], f[2], f[1] });
    std::vector<std::array<int, 3>> missing(kCubeFaces.begin() + 1, kCubeFaces.end());
    std::vector<std::array<int, 3>> withSliver = kCubeFaces;
    withSliver.push_back({ 0, 8, 1 }); // vertex 8 sits where vertex 0 does, on the same bone
    std::vector<Corner> withTwin = kCorners;
    withTwin.push_back(kCorners[0]);
    return {
        { "cube", kCorners, bone0, kCubeFaces, true, 12 },
        { "inside-out cube", kCorners, bone0, inverted, false, 12 },
        { "cube missing a triangle", kCorners, bone0, missing, false, 11 },
        { "square", kCorners, bone0, { kCubeFaces[0], kCubeFaces[1] }, false, 2 },
        { "cube and a sliver without area", withTwin, std::vector<int>(9, 0), withSliver, true, 12 },
        SplitCube("cube split at every corner", false),
        // Skinning may pull the corners of the odd triangle away from their neighbours: a crack could open.
        SplitCube("split cube with a triangle on another bone", true),
    };
}

CalCoreSubmesh Build(const Shape& shape)
{
    CalCoreSubmesh core;
    core.reserve(static_cast<int>(shape.positions.size()), 0, static_cast<int>(shape.faces.size()), 0);
    for (size_t i = 0; i < shape.positions.size(); ++i) {
        CalCoreSubmesh::Vertex vertex;
        vertex.position = CalVector(shape.positions[i][0], shape.positions[i][1], shape.positions[i][2]);
        vertex.normal = CalVector(0, 0, 1);
        vertex.vectorInfluence.push_back({ shape.bones[i], 1.0f });
        vertex.collapseId = -1;
        vertex.faceCollapseCount = 0;
        core.setVertex(static_cast<int>(i), vertex);
    }
    for (size_t f = 0; f < shape.faces.size(); ++f) {
        CalCoreSubmesh::Face face {};
        for (int c = 0; c < 3; ++c)
            face.vertexId[c] = static_cast<CalIndex>(shape.faces[f][c]);
        core.setFace(static_cast<int>(f), face);
    }
    return core;
}

TEST(SubmeshShape, ClosedOutwardSurfacesAndTrianglesWithoutArea)
{
    for (const Shape& shape : Shapes()) {
        CalCoreSubmesh core = Build(shape);
        std::vector<CalIndex> faces;
        for (const auto& f : shape.faces)
            faces.insert(faces.end(), f.begin(), f.end());
        const std::vector<int> weld = crv::shape::Welded(core);
        ASSERT_EQ(weld.size(), shape.positions.size()) << shape.name;
        crv::shape::DropCollapsed(faces, weld);
        EXPECT_EQ(faces.size(), shape.trianglesKept * 3) << shape.name;
        EXPECT_EQ(crv::shape::IsClosedOutward(core, faces, weld), shape.closed) << shape.name;
    }
}

// Without the skinning welds (morph targets or springs move the vertices) nothing counts as closed.
TEST(SubmeshShape, NoWeldsNoClosedSurface)
{
    const Shape cube = Shapes().front();
    CalCoreSubmesh core = Build(cube);
    std::vector<CalIndex> faces;
    for (const auto& f : cube.faces)
        faces.insert(faces.end(), f.begin(), f.end());
    EXPECT_FALSE(crv::shape::IsClosedOutward(core, faces, {}));
}

} // namespace
