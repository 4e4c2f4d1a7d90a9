// Which submeshes may have their back faces culled and which triangles may be left out: a wrong answer shows
// holes in a model, so each case is a small shape whose answer is known.

#include "view/SubmeshShape.h"

#include <cal3d/coresubmesh.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// Shapes side by side in one submesh, as a figure's parts: a part is closed by itself or not at all.
Shape Joined(const std::string& name, const std::vector<Shape>& parts, const std::vector<float>& shifts)
{
    Shape joined { name, {}, {}, {}, false, 0 };
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const int base = static_cast<int>(joined.positions.size());
        for (const Corner& c : parts[p].positions)
            joined.positions.push_back({ c[0] + shifts[p], c[1], c[2] });
        joined.bones.insert(joined.bones.end(), parts[p].bones.begin(), parts[p].bones.end());
        for (const auto& f : parts[p].faces)
            joined.faces.push_back({ f[0] + base, f[1] + base, f[2] + base });
    }
    return joined;
}

TEST(SubmeshShape, ClosedPartsOfSurfacesNotClosedAsAWhole)
{
    const std::vector<Shape> shapes = Shapes();
    const Shape& cube = shapes[0];
    const Shape& insideOut = shapes[1];
    const Shape& holed = shapes[2];
    const Shape& square = shapes[3];
    struct Case {
        Shape shape;
        std::vector<int> closedParts; // for each part, 1 when its triangles may lose their back faces
        std::vector<std::size_t> triangles;
    };
    const std::vector<Case> cases {
        { Joined("cube and square", { cube, square }, { 0, 3 }), { 1, 0 }, { 12, 2 } },
        { Joined("square and cube", { square, cube }, { 0, 3 }), { 0, 1 }, { 2, 12 } },
        { Joined("cube and inside-out cube", { cube, insideOut }, { 0, 3 }), { 1, 0 }, { 12, 12 } },
        { Joined("cube and cube with a hole", { cube, holed }, { 0, 3 }), { 1, 0 }, { 12, 11 } },
        // A square lying on a face shares the cube's edges: one part, and open.
        { Joined("square lying on a face of the cube", { cube, square }, { 0, 0 }), { 0, 0 }, { 12, 2 } },
        { Joined("two cubes", { cube, cube }, { 0, 3 }), { 1, 1 }, { 12, 12 } },
        { Joined("square alone", { square }, { 0 }), { 0 }, { 2 } },
    };
    for (const Case& c : cases) {
        CalCoreSubmesh core = Build(c.shape);
        std::vector<CalIndex> faces;
        for (const auto& f : c.shape.faces)
            faces.insert(faces.end(), f.begin(), f.end());
        const std::vector<int> weld = crv::shape::Welded(core);
        const std::vector<unsigned char> parts = crv::shape::ClosedOutwardParts(core, faces, weld);
        std::vector<unsigned char> expected;
        for (std::size_t p = 0; p < c.triangles.size(); ++p)
            expected.insert(expected.end(), c.triangles[p], static_cast<unsigned char>(c.closedParts[p]));
        if (std::find(expected.begin(), expected.end(), 1) == expected.end())
            expected.clear();
        EXPECT_EQ(parts, expected) << c.shape.name;
    }
    CalCoreSubmesh core = Build(cube);
    std::vector<CalIndex> faces;
    for (const auto& f : cube.faces)
        faces.insert(faces.end(), f.begin(), f.end());
    EXPECT_TRUE(crv::shape::ClosedOutwardParts(core, faces, {}).empty()) << "no welds";
    faces.push_back(99);
    faces.push_back(0);
    faces.push_back(1);
    EXPECT_TRUE(crv::shape::ClosedOutwardParts(core, faces, crv::shape::Welded(core)).empty()) << "a vertex missing";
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
