#include "view/SubmeshShape.h"

#include <cal3d/coresubmesh.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

namespace crv::shape {

namespace {

// A vertex as skinning moves it: its rest position and its influences. Vertices alike in these stay together in
// every pose, so edges between them stay shared.
std::vector<float> SkinningKey(const CalCoreSubmesh::Vertex& vertex)
{
    std::vector<float> key { vertex.position.x, vertex.position.y, vertex.position.z };
    for (const CalCoreSubmesh::Influence& influence : vertex.vectorInfluence) {
        key.push_back(static_cast<float>(influence.boneId));
        key.push_back(influence.weight);
    }
    return key;
}

bool Collapsed(const CalIndex corner[3], const std::vector<int>& weld)
{
    for (int e = 0; e < 3; ++e) {
        const auto v = static_cast<std::size_t>(corner[e]);
        if (v >= weld.size())
            return false;
        const auto w = static_cast<std::size_t>(corner[(e + 1) % 3]);
        if (w < weld.size() && weld[v] == weld[w])
            return true;
    }
    return false;
}

} // namespace

std::vector<int> Welded(CalCoreSubmesh& core)
{
    std::vector<CalCoreSubmesh::Vertex>& vertices = core.getVectorVertex();
    if (core.getCoreSubMorphTargetCount() > 0 || core.getSpringCount() > 0)
        return {};
    std::map<std::vector<float>, int> first;
    std::vector<int> weld(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        weld[i] = first.emplace(SkinningKey(vertices[i]), static_cast<int>(i)).first->second;
    return weld;
}

void DropCollapsed(std::vector<CalIndex>& faces, const std::vector<int>& weld)
{
    std::size_t kept = 0;
    for (std::size_t f = 0; f + 2 < faces.size(); f += 3) {
        const CalIndex corner[3] = { faces[f], faces[f + 1], faces[f + 2] };
        if (Collapsed(corner, weld))
            continue;
        std::copy(corner, corner + 3, faces.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += 3;
    }
    faces.resize(kept);
}

bool IsClosedOutward(CalCoreSubmesh& core, const std::vector<CalIndex>& faces, const std::vector<int>& weld)
{
    std::vector<CalCoreSubmesh::Vertex>& vertices = core.getVectorVertex();
    if (weld.size() != vertices.size() || faces.empty())
        return false;
    std::map<std::pair<int, int>, int> edges;
    double volume = 0.0;
    for (std::size_t f = 0; f + 2 < faces.size(); f += 3) {
        const CalIndex corner[3] = { faces[f], faces[f + 1], faces[f + 2] };
        for (CalIndex v : corner)
            if (static_cast<std::size_t>(v) >= vertices.size())
                return false;
        for (int e = 0; e < 3; ++e) {
            ++edges[{ weld[corner[e]], weld[corner[(e + 1) % 3]] }];
            --edges[{ weld[corner[(e + 1) % 3]], weld[corner[e]] }];
        }
        const CalVector& a = vertices[corner[0]].position;
        const CalVector& b = vertices[corner[1]].position;
        const CalVector& c = vertices[corner[2]].position;
        volume += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y)
            - double(a.y) * (double(b.x) * c.z - double(b.z) * c.x)
            + double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
    }
    for (const auto& [edge, balance] : edges)
        if (balance != 0)
            return false;
    return volume > 0.0;
}

namespace {

std::size_t Root(std::vector<std::size_t>& parent, std::size_t at)
{
    while (parent[at] != at) {
        parent[at] = parent[parent[at]];
        at = parent[at];
    }
    return at;
}

} // namespace

std::vector<unsigned char> ClosedOutwardParts(
    CalCoreSubmesh& core, const std::vector<CalIndex>& faces, const std::vector<int>& weld)
{
    std::vector<CalCoreSubmesh::Vertex>& vertices = core.getVectorVertex();
    const std::size_t count = faces.size() / 3;
    if (weld.size() != vertices.size() || count == 0)
        return {};
    for (CalIndex v : faces)
        if (static_cast<std::size_t>(v) >= vertices.size())
            return {};
    // Triangles sharing an edge are one part; an edge's balance counts its runs one way less those the other way.
    std::vector<std::size_t> parent(count);
    for (std::size_t t = 0; t < count; ++t)
        parent[t] = t;
    struct Edge {
        std::size_t triangle;
        int balance;
    };
    std::map<std::pair<int, int>, Edge> edges;
    for (std::size_t t = 0; t < count; ++t)
        for (int e = 0; e < 3; ++e) {
            const int a = weld[faces[t * 3 + e]], b = weld[faces[t * 3 + (e + 1) % 3]];
            if (a == b)
                continue;
            const auto [found, added] = edges.try_emplace({ std::min(a, b), std::max(a, b) }, Edge { t, 0 });
            found->second.balance += a < b ? 1 : -1;
            if (!added)
                parent[Root(parent, t)] = Root(parent, found->second.triangle);
        }
    std::vector<unsigned char> open(count, 0);
    for (const auto& [key, edge] : edges)
        if (edge.balance != 0)
            open[Root(parent, edge.triangle)] = 1;
    std::vector<double> volume(count, 0.0);
    for (std::size_t t = 0; t < count; ++t) {
        const CalVector& a = vertices[faces[t * 3]].position;
        const CalVector& b = vertices[faces[t * 3 + 1]].position;
        const CalVector& c = vertices[faces[t * 3 + 2]].position;
        volume[Root(parent, t)] += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y)
            - double(a.y) * (double(b.x) * c.z - double(b.z) * c.x)
            + double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
    }
    std::vector<unsigned char> closed(count, 0);
    bool any = false;
    for (std::size_t t = 0; t < count; ++t) {
        const std::size_t root = Root(parent, t);
        closed[t] = !open[root] && volume[root] > 0.0;
        any = any || closed[t];
    }
    if (!any)
        closed.clear();
    return closed;
}

} // namespace crv::shape
