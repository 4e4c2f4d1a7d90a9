// The simpler triangle lists drawn for figures small on screen: each must stay a whole surface within the error it
// claims, in every pose, and keep what shows (outlines, seams); a wrong one shows holes, cracks or a figure that
// jumps when it changes level.

#include "view/LevelBuilder.h"
#include "view/SubmeshDecimation.h"
#include "view/SubmeshShape.h"

#include <cal3d/coresubmesh.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using Vec = std::array<double, 3>;

Vec Sub(const Vec& a, const Vec& b)
{
    return { a[0] - b[0], a[1] - b[1], a[2] - b[2] };
}
double Dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec Along(const Vec& a, const Vec& d, double t)
{
    return { a[0] + d[0] * t, a[1] + d[1] * t, a[2] + d[2] * t };
}

// Distance from p to the triangle abc (the closest point by its Voronoi regions).
double ToTriangle(const Vec& p, const Vec& a, const Vec& b, const Vec& c)
{
    const Vec ab = Sub(b, a), ac = Sub(c, a), ap = Sub(p, a);
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    auto length = [](const Vec& v) { return std::sqrt(Dot(v, v)); };
    if (d1 <= 0 && d2 <= 0)
        return length(ap);
    const Vec bp = Sub(p, b);
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return length(bp);
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return length(Sub(p, Along(a, ab, d1 / (d1 - d3))));
    const Vec cp = Sub(p, c);
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return length(cp);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return length(Sub(p, Along(a, ac, d2 / (d2 - d6))));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return length(Sub(p, Along(b, Sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6)))));
    const double denominator = 1.0 / (va + vb + vc);
    const Vec q = Along(Along(a, ab, vb * denominator), ac, vc * denominator);
    return length(Sub(p, q));
}

struct Mesh {
    std::vector<Vec> positions;
    std::vector<Vec> normals;
    std::vector<std::pair<float, float>> uv;
    std::vector<int> bones;
    std::vector<CalIndex> faces;
};

// A sphere as the figures are made: a grid of rings, its first and last columns a texture seam, each pole one
// vertex per segment. Vertices above height split go to bone 1.
Mesh Sphere(int segments, int rings, double split = 2.0)
{
    Mesh mesh;
    for (int j = 0; j <= rings; ++j)
        for (int i = 0; i <= segments; ++i) {
            // The seam's two columns and each pole's vertices share their places exactly, as the solids' do.
            const double phi = M_PI * j / rings, theta = 2 * M_PI * (i % segments) / segments;
            const double ring = j == 0 || j == rings ? 0.0 : std::sin(phi);
            const Vec p { ring * std::cos(theta), ring * std::sin(theta), j == rings ? -1.0 : std::cos(phi) };
            mesh.positions.push_back(p);
            mesh.normals.push_back(p);
            mesh.uv.emplace_back(float(i) / segments, float(j) / rings);
            mesh.bones.push_back(p[2] > split ? 1 : 0);
        }
    const auto at = [segments](int j, int i) { return static_cast<CalIndex>(j * (segments + 1) + i); };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i)
            mesh.faces.insert(mesh.faces.end(),
                { at(j, i), at(j + 1, i), at(j + 1, i + 1), at(j, i), at(j + 1, i + 1), at(j, i + 1) });
    return mesh;
}

// A flat n × n grid, texture mapped straight across.
Mesh Sheet(int n)
{
    Mesh mesh;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            mesh.positions.push_back({ double(i), double(j), 0.0 });
            mesh.normals.push_back({ 0, 0, 1 });
            mesh.uv.emplace_back(float(i) / n, float(j) / n);
            mesh.bones.push_back(0);
        }
    const auto at = [n](int j, int i) { return static_cast<CalIndex>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            mesh.faces.insert(mesh.faces.end(),
                { at(j, i), at(j, i + 1), at(j + 1, i + 1), at(j, i), at(j + 1, i + 1), at(j + 1, i) });
    return mesh;
}

CalCoreSubmesh Build(const Mesh& mesh)
{
    CalCoreSubmesh core;
    const int n = static_cast<int>(mesh.positions.size());
    core.reserve(n, 1, static_cast<int>(mesh.faces.size() / 3), 0);
    for (int i = 0; i < n; ++i) {
        CalCoreSubmesh::Vertex vertex;
        const Vec& p = mesh.positions[i];
        const Vec& normal = mesh.normals[i];
        vertex.position = CalVector(float(p[0]), float(p[1]), float(p[2]));
        vertex.normal = CalVector(float(normal[0]), float(normal[1]), float(normal[2]));
        vertex.vectorInfluence.push_back({ mesh.bones[i], 1.0f });
        vertex.collapseId = -1;
        vertex.faceCollapseCount = 0;
        core.setVertex(i, vertex);
        core.setTextureCoordinate(i, 0, { mesh.uv[i].first, mesh.uv[i].second });
    }
    for (size_t f = 0; f < mesh.faces.size() / 3; ++f) {
        CalCoreSubmesh::Face face;
        std::copy(mesh.faces.begin() + f * 3, mesh.faces.begin() + f * 3 + 3, face.vertexId);
        core.setFace(static_cast<int>(f), face);
    }
    return core;
}

struct Made {
    std::vector<CalIndex> faces; // the full list, less triangles without area
    std::vector<int> weld;
    std::vector<crv::shape::DetailLevel> levels;
};

const std::vector<float> kShares { 0.01f, 0.05f, 0.2f };

Made Simplify(CalCoreSubmesh& core)
{
    Made made;
    for (const CalCoreSubmesh::Face& face : core.getVectorFace())
        made.faces.insert(made.faces.end(), face.vertexId, face.vertexId + 3);
    made.weld = crv::shape::Welded(core);
    crv::shape::DropCollapsed(made.faces, made.weld);
    made.levels = crv::shape::CoarserLevels(core, made.faces, made.weld, kShares);
    return made;
}

// The largest distance of the points from the triangles of faces.
double Farthest(const std::vector<Vec>& points, const std::vector<Vec>& positions, const std::vector<CalIndex>& faces)
{
    double farthest = 0.0;
    for (const Vec& p : points) {
        double nearest = 1e300;
        for (size_t f = 0; f + 2 < faces.size(); f += 3)
            nearest = std::min(
                nearest, ToTriangle(p, positions[faces[f]], positions[faces[f + 1]], positions[faces[f + 2]]));
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

std::vector<Vec> Centroids(const std::vector<Vec>& positions, const std::vector<CalIndex>& faces)
{
    std::vector<Vec> centroids;
    for (size_t f = 0; f + 2 < faces.size(); f += 3) {
        Vec c {};
        for (int k = 0; k < 3; ++k)
            for (int axis = 0; axis < 3; ++axis)
                c[axis] += positions[faces[f + k]][axis] / 3.0;
        centroids.push_back(c);
    }
    return centroids;
}

// Each level: fewer triangles than the one before, a larger error within its share of the size, a closed surface
// still closed, and no point of either surface farther from the other than the error claimed.
TEST(SubmeshDecimation, ASphereSimplifiesWithinTheErrorEachLevelClaims)
{
    const Mesh mesh = Sphere(16, 12);
    CalCoreSubmesh core = Build(mesh);
    const Made made = Simplify(core);
    ASSERT_TRUE(crv::shape::IsClosedOutward(core, made.faces, made.weld));
    ASSERT_FALSE(made.levels.empty());
    size_t before = made.faces.size();
    float error = 0.0f;
    for (size_t l = 0; l < made.levels.size(); ++l) {
        const crv::shape::DetailLevel& level = made.levels[l];
        SCOPED_TRACE(testing::Message() << "level " << l << ", " << level.faces.size() / 3 << " triangles");
        EXPECT_LT(level.faces.size(), before);
        EXPECT_GE(level.maxError, error);
        EXPECT_LE(level.maxError, kShares.back() * 2.0f * std::sqrt(3.0f));
        for (CalIndex v : level.faces)
            ASSERT_LT(static_cast<size_t>(v), mesh.positions.size());
        EXPECT_TRUE(crv::shape::IsClosedOutward(core, level.faces, made.weld)) << "no hole, nothing turned over";
        const double tolerance = level.maxError + 1e-4;
        EXPECT_LE(Farthest(mesh.positions, mesh.positions, level.faces), tolerance) << "the full mesh's vertices";
        EXPECT_LE(Farthest(Centroids(mesh.positions, level.faces), mesh.positions, made.faces), tolerance)
            << "the simpler mesh's triangles";
        before = level.faces.size();
        error = level.maxError;
    }
    EXPECT_LT(made.levels.back().faces.size(), made.faces.size() / 2) << "the coarsest level is worth drawing";
}

// A level's claim is what the simpler surface really loses, not a bound several times over (which would keep a
// figure on a finer level than it needs): at most twice the farthest either surface lies from the other,
// and never below it.
TEST(SubmeshDecimation, EachLevelClaimsAboutTheErrorItHas)
{
    for (const auto& [segments, rings] : { std::pair { 16, 12 }, std::pair { 10, 6 }, std::pair { 24, 16 } }) {
        const Mesh mesh = Sphere(segments, rings);
        CalCoreSubmesh core = Build(mesh);
        const Made made = Simplify(core);
        ASSERT_FALSE(made.levels.empty());
        double farthest = 0.0;
        for (const crv::shape::DetailLevel& level : made.levels) {
            SCOPED_TRACE(testing::Message() << segments << " x " << rings << ", " << level.faces.size() / 3
                                            << " triangles, claimed " << level.maxError);
            farthest = std::max({ farthest, Farthest(mesh.positions, mesh.positions, level.faces),
                Farthest(Centroids(mesh.positions, level.faces), mesh.positions, made.faces),
                Farthest(Centroids(mesh.positions, made.faces), mesh.positions, level.faces) });
            EXPECT_GE(level.maxError + 1e-5, farthest);
            EXPECT_LE(level.maxError, 2.0 * farthest + 1e-5);
        }
    }
}

// A vertex moves only onto one of the same bone: when the upper half of the sphere is carried away, no triangle of
// any level stretches across the gap.
TEST(SubmeshDecimation, NoTriangleStretchesBetweenBonesInAPose)
{
    const Mesh mesh = Sphere(16, 12, 0.3);
    CalCoreSubmesh core = Build(mesh);
    const Made made = Simplify(core);
    ASSERT_FALSE(made.levels.empty());
    std::vector<Vec> posed = mesh.positions;
    for (size_t i = 0; i < posed.size(); ++i)
        if (mesh.bones[i] == 1)
            posed[i][0] += 5.0;
    for (const crv::shape::DetailLevel& level : made.levels)
        EXPECT_LE(Farthest(Centroids(posed, level.faces), posed, made.faces), level.maxError + 1e-4)
            << level.faces.size() / 3 << " triangles";
}

// What shows stays: the outline of an open sheet keeps every vertex, and a flat sheet loses no area; a box whose
// every corner is a seam of normals has nothing to give.
TEST(SubmeshDecimation, OutlinesAndSeamsStay)
{
    const Mesh sheet = Sheet(6);
    CalCoreSubmesh core = Build(sheet);
    const Made made = Simplify(core);
    ASSERT_FALSE(made.levels.empty()) << "inner vertices of a flat sheet can go at no error";
    auto area = [&](const std::vector<CalIndex>& faces) {
        double sum = 0.0;
        for (size_t f = 0; f + 2 < faces.size(); f += 3) {
            const Vec a = Sub(sheet.positions[faces[f + 1]], sheet.positions[faces[f]]);
            const Vec b = Sub(sheet.positions[faces[f + 2]], sheet.positions[faces[f]]);
            sum += 0.5 * std::fabs(a[0] * b[1] - a[1] * b[0]);
        }
        return sum;
    };
    const crv::shape::DetailLevel& coarsest = made.levels.back();
    EXPECT_NEAR(area(coarsest.faces), 36.0, 1e-6);
    const std::set<CalIndex> kept(coarsest.faces.begin(), coarsest.faces.end());
    for (CalIndex v = 0; v < sheet.positions.size(); ++v) {
        const Vec& p = sheet.positions[v];
        if (p[0] == 0 || p[0] == 6 || p[1] == 0 || p[1] == 6)
            EXPECT_TRUE(kept.count(v)) << "outline vertex " << p[0] << ", " << p[1];
    }

    // A flat-shaded box: each face has vertices of its own, so every corner has three normals.
    Mesh box;
    const Vec normals[6] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
    for (const Vec& n : normals) {
        const Vec u = n[0] != 0 ? Vec { 0, 1, 0 } : Vec { 1, 0, 0 };
        const Vec w { n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0] };
        const auto first = static_cast<CalIndex>(box.positions.size());
        for (const auto& [s, t] : { std::pair { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } }) {
            box.positions.push_back(
                { n[0] + s * u[0] + t * w[0], n[1] + s * u[1] + t * w[1], n[2] + s * u[2] + t * w[2] });
            box.normals.push_back(n);
            box.uv.emplace_back(0.5f + 0.5f * s, 0.5f + 0.5f * t);
            box.bones.push_back(0);
        }
        box.faces.insert(box.faces.end(),
            { first, CalIndex(first + 1), CalIndex(first + 2), first, CalIndex(first + 2), CalIndex(first + 3) });
    }
    CalCoreSubmesh boxCore = Build(box);
    EXPECT_TRUE(Simplify(boxCore).levels.empty());
}

// A job for the builder: the sphere's full triangles and welding, as the drawing posts them.
std::unique_ptr<crv::shape::LevelJob> SphereJob(CalCoreSubmesh& core, std::uint64_t tag)
{
    const Made made = Simplify(core);
    auto job = std::make_unique<crv::shape::LevelJob>();
    job->core = &core;
    job->faces = made.faces;
    job->weld = made.weld;
    job->closed = crv::shape::IsClosedOutward(core, made.faces, made.weld);
    job->vertexCount = core.getVertexCount();
    job->shares = kShares;
    job->tag = tag;
    return job;
}

// The levels made on the builder's thread are the ones made in place, handed back in the order asked, each
// renumbered over the vertices it uses; while the thread works, the drawing goes on reading the same submeshes.
TEST(LevelBuilder, MakesOnItsThreadTheLevelsMadeInPlace)
{
    const std::pair<int, int> grids[] = { { 16, 12 }, { 24, 16 }, { 10, 6 }, { 32, 20 } };
    std::vector<CalCoreSubmesh> cores;
    for (const auto& [segments, rings] : grids)
        cores.push_back(Build(Sphere(segments, rings, 0.3)));
    crv::shape::LevelBuilder builder;
    for (std::size_t i = 0; i < cores.size(); ++i)
        builder.Post(SphereJob(cores[i], i + 1));
    // As the drawing does: it asks at every model whether levels are ready, and reads the same submeshes between.
    std::vector<std::unique_ptr<crv::shape::LevelJob>> finished;
    while (finished.size() < cores.size()) {
        if (!builder.HasFinished()) {
            EXPECT_FALSE(crv::shape::Welded(cores[finished.size()]).empty());
            continue;
        }
        for (auto& job : builder.TakeFinished())
            finished.push_back(std::move(job));
    }
    EXPECT_TRUE(builder.WaitUntilIdle());
    EXPECT_FALSE(builder.HasFinished());
    ASSERT_EQ(finished.size(), cores.size());
    for (std::size_t i = 0; i < cores.size(); ++i) {
        const crv::shape::LevelJob& job = *finished[i];
        SCOPED_TRACE(testing::Message() << "sphere " << grids[i].first << " x " << grids[i].second);
        EXPECT_EQ(job.tag, i + 1);
        const auto inPlace = SphereJob(cores[i], 0);
        crv::shape::BuildLevels(*inPlace);
        ASSERT_FALSE(inPlace->levels.empty());
        ASSERT_EQ(job.levels.size(), inPlace->levels.size());
        for (std::size_t l = 0; l < job.levels.size(); ++l) {
            const crv::shape::BuiltLevel& level = job.levels[l];
            EXPECT_EQ(level.faces, inPlace->levels[l].faces) << "level " << l;
            EXPECT_EQ(level.maxError, inPlace->levels[l].maxError);
            EXPECT_TRUE(level.closed);
            ASSERT_EQ(level.packed.size(), level.faces.size());
            for (std::size_t k = 0; k < level.faces.size(); ++k) {
                const CalIndex v = level.packed[k];
                ASSERT_EQ(level.used.empty() ? v : level.used.at(v), level.faces[k]) << "level " << l;
            }
        }
    }
}

// Held, the builder makes nothing and says so rather than wait for ever; let go, it makes what was asked. Gone
// with jobs still queued, it stops without making them.
TEST(LevelBuilder, HeldItMakesNothingAndStopsWithJobsQueued)
{
    CalCoreSubmesh core = Build(Sphere(16, 12));
    {
        crv::shape::LevelBuilder builder;
        builder.SetHeld(true);
        builder.Post(SphereJob(core, 1));
        EXPECT_FALSE(builder.WaitUntilIdle());
        EXPECT_FALSE(builder.HasFinished());
        EXPECT_TRUE(builder.TakeFinished().empty());
        builder.SetHeld(false);
        ASSERT_TRUE(builder.WaitUntilIdle());
        const auto finished = builder.TakeFinished();
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_FALSE(finished.front()->levels.empty());
    }
    crv::shape::LevelBuilder builder;
    builder.SetHeld(true);
    for (std::uint64_t tag = 1; tag <= 3; ++tag)
        builder.Post(SphereJob(core, tag));
}

} // namespace
