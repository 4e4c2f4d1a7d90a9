#include "view/SubmeshDecimation.h"

#include <cal3d/coresubmesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <utility>

namespace crv::shape {

namespace {

struct Point {
    double x = 0, y = 0, z = 0;
};

Point At(const CalVector& v)
{
    return { v.x, v.y, v.z };
}

Point Minus(const Point& a, const Point& b)
{
    return { a.x - b.x, a.y - b.y, a.z - b.z };
}

Point Cross(const Point& a, const Point& b)
{
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}

double Dot(const Point& a, const Point& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Point Along(const Point& a, const Point& d, double t)
{
    return { a.x + d.x * t, a.y + d.y * t, a.z + d.z * t };
}

double Length(const Point& v)
{
    return std::sqrt(Dot(v, v));
}

// Distance from p to the triangle abc: to its closest point, found by the region of the triangle p projects into.
double ToTriangle(const Point& p, const Point& a, const Point& b, const Point& c)
{
    const Point ab = Minus(b, a), ac = Minus(c, a), ap = Minus(p, a);
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return Length(ap);
    const Point bp = Minus(p, b);
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return Length(bp);
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return Length(Minus(p, Along(a, ab, d1 / (d1 - d3))));
    const Point cp = Minus(p, c);
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return Length(cp);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return Length(Minus(p, Along(a, ac, d2 / (d2 - d6))));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return Length(Minus(p, Along(b, Minus(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6)))));
    const double scale = 1.0 / (va + vb + vc);
    return Length(Minus(p, Along(Along(a, ab, vb * scale), ac, vc * scale)));
}

// The summed squared distances of a point from a set of planes, as a symmetric 4×4 matrix (its upper triangle).
struct Quadric {
    std::array<double, 10> q {};

    void AddPlane(const Point& normal, double d)
    {
        const double p[4] = { normal.x, normal.y, normal.z, d };
        int k = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j)
                q[k++] += p[i] * p[j];
    }
    void Add(const Quadric& other)
    {
        for (std::size_t k = 0; k < q.size(); ++k)
            q[k] += other.q[k];
    }
    double Of(const Point& at) const
    {
        const double p[4] = { at.x, at.y, at.z, 1.0 };
        double sum = 0.0;
        int k = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j)
                sum += (i == j ? 1.0 : 2.0) * q[k++] * p[i] * p[j];
        return std::max(sum, 0.0);
    }
};

// Moving every vertex of class `from` onto class `to` (classes are the welded vertices), at its cost.
struct Candidate {
    double cost;
    int from, to;
    int fromStamp, toStamp;
    bool operator>(const Candidate& other) const { return cost > other.cost; }
};

class Collapser {
public:
    Collapser(CalCoreSubmesh& core, const std::vector<CalIndex>& faces, const std::vector<int>& weld);
    std::vector<DetailLevel> Run(const std::vector<double>& limits);
    double Size() const { return m_size; }

private:
    bool prv_SameInfluences(int a, int b) const;
    bool prv_SeamFollows(int from, int to) const;
    int prv_Nearest(int v, int c) const;
    bool prv_AttributesDiffer(int a, int b) const;
    double prv_AttributeDistance(int a, int b) const;
    std::set<int> prv_Neighbours(int c) const;
    bool prv_Contains(int t, int c) const;
    void prv_Push(int from, int to);
    void prv_PushAround(int c);
    bool prv_Valid(int from, int to) const;
    bool prv_LooksAlike(int from, int to) const;
    void prv_Collapse(int from, int to);
    std::vector<CalIndex> prv_Faces() const;
    double prv_Measure(const std::vector<CalIndex>& faces);
    double prv_Nearest(const Point& p, const std::vector<CalIndex>& faces, const std::vector<int>& triangles) const;
    void prv_LockSeamsAndEdges();

    std::vector<CalCoreSubmesh::Vertex>& m_vertices;
    const std::vector<CalCoreSubmesh::TextureCoordinate>* m_uv = nullptr;
    const std::vector<CalIndex>& m_faces;
    const std::vector<int>& m_weld;
    bool m_usable = true;
    double m_size = 0.0;
    std::vector<std::array<int, 3>> m_triangles; // class corners, as collapsed so far
    std::vector<char> m_alive;
    std::vector<std::vector<int>> m_around; // triangles at each class (some may have died since)
    std::vector<Quadric> m_quadric;
    std::vector<char> m_locked, m_removed;
    std::vector<char> m_dirty; // classes whose triangles changed since the last level was measured
    std::vector<int> m_stamp;
    std::vector<int> m_map; // each drawn vertex: the vertex drawn in its place now
    std::vector<std::vector<int>> m_members; // each class: the drawn vertices mapped into it
    std::vector<std::vector<int>> m_classVertices; // each class: its own drawn vertices
    std::vector<std::vector<int>> m_wedges; // each class: one of its vertices for each normal and texture place
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<Candidate>> m_queue;
};

Collapser::Collapser(CalCoreSubmesh& core, const std::vector<CalIndex>& faces, const std::vector<int>& weld)
    : m_vertices(core.getVectorVertex())
    , m_faces(faces)
    , m_weld(weld)
{
    const std::size_t n = m_vertices.size();
    auto& maps = core.getVectorVectorTextureCoordinate();
    if (!maps.empty() && maps[0].size() == n)
        m_uv = &maps[0];
    m_usable = weld.size() == n && !faces.empty();
    if (!m_usable)
        return;
    m_around.resize(n);
    m_quadric.resize(n);
    m_locked.assign(n, 0);
    m_removed.assign(n, 0);
    m_dirty.assign(n, 1);
    m_stamp.assign(n, 0);
    m_map.assign(n, -1);
    m_members.resize(n);
    m_classVertices.resize(n);
    Point low { 1e300, 1e300, 1e300 }, high { -1e300, -1e300, -1e300 };
    for (std::size_t f = 0; f + 2 < faces.size(); f += 3) {
        std::array<int, 3> corner {};
        for (int k = 0; k < 3; ++k) {
            const auto v = static_cast<std::size_t>(faces[f + k]);
            if (v >= n) {
                m_usable = false;
                return;
            }
            corner[k] = weld[v];
            if (m_map[v] < 0) {
                m_map[v] = static_cast<int>(v);
                m_members[weld[v]].push_back(static_cast<int>(v));
                m_classVertices[weld[v]].push_back(static_cast<int>(v));
            }
            const Point p = At(m_vertices[v].position);
            low = { std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z) };
            high = { std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z) };
        }
        const int t = static_cast<int>(m_triangles.size());
        m_triangles.push_back(corner);
        const bool alive = corner[0] != corner[1] && corner[1] != corner[2] && corner[0] != corner[2];
        m_alive.push_back(alive);
        if (!alive)
            continue;
        const Point a = At(m_vertices[corner[0]].position);
        Point normal
            = Cross(Minus(At(m_vertices[corner[1]].position), a), Minus(At(m_vertices[corner[2]].position), a));
        const double length = std::sqrt(Dot(normal, normal));
        for (int k = 0; k < 3; ++k)
            m_around[corner[k]].push_back(t);
        if (length <= 0.0)
            continue;
        normal = { normal.x / length, normal.y / length, normal.z / length };
        for (int k = 0; k < 3; ++k)
            m_quadric[corner[k]].AddPlane(normal, -Dot(normal, a));
    }
    const Point diagonal = Minus(high, low);
    m_size = std::sqrt(Dot(diagonal, diagonal));
    prv_LockSeamsAndEdges();
}

// A class on an edge that is not shared by exactly two triangles keeps the outline of an open surface. A class on
// an edge between vertices of different bone influences stays too: the triangles across it stretch as the pose
// moves the bones apart, so they keep their shape and every triangle that changes moves as one piece (its error,
// measured at rest, holds in every pose). A class whose vertices differ in normal or texture place lies on a
// seam, which it may only follow (prv_SeamFollows).
void Collapser::prv_LockSeamsAndEdges()
{
    m_wedges.resize(m_classVertices.size());
    for (std::size_t c = 0; c < m_classVertices.size(); ++c)
        for (int v : m_classVertices[c])
            if (std::none_of(
                    m_wedges[c].begin(), m_wedges[c].end(), [&](int w) { return !prv_AttributesDiffer(v, w); }))
                m_wedges[c].push_back(v);
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t < m_triangles.size(); ++t) {
        if (!m_alive[t])
            continue;
        for (int k = 0; k < 3; ++k) {
            const int a = m_triangles[t][k], b = m_triangles[t][(k + 1) % 3];
            ++edges[{ std::min(a, b), std::max(a, b) }];
        }
    }
    for (const auto& [edge, uses] : edges)
        if (uses != 2 || !prv_SameInfluences(edge.first, edge.second))
            m_locked[edge.first] = m_locked[edge.second] = 1;
}

// A seam class moves only onto a class with as many sides, each side onto its own (the nearest in normal and
// texture place, turning the normal by less than 45 degrees), so the texture and the shading stay apart.
bool Collapser::prv_SeamFollows(int from, int to) const
{
    const std::vector<int>& sides = m_wedges[from];
    if (sides.size() < 2)
        return true;
    if (m_wedges[to].size() != sides.size())
        return false;
    std::set<int> taken;
    for (int side : sides) {
        const int onto = prv_Nearest(side, to);
        const Point n0 = At(m_vertices[side].normal), n1 = At(m_vertices[onto].normal);
        if (!taken.insert(onto).second || Dot(n0, n1) < 0.707 * std::sqrt(Dot(n0, n0) * Dot(n1, n1)))
            return false;
    }
    return true;
}

int Collapser::prv_Nearest(int v, int c) const
{
    const std::vector<int>& own = m_wedges[c];
    return *std::min_element(own.begin(), own.end(),
        [&](int a, int b) { return prv_AttributeDistance(v, a) < prv_AttributeDistance(v, b); });
}

bool Collapser::prv_SameInfluences(int a, int b) const
{
    auto sorted = [this](int v) {
        std::vector<std::pair<int, float>> list;
        for (const CalCoreSubmesh::Influence& influence : m_vertices[v].vectorInfluence)
            list.emplace_back(influence.boneId, influence.weight);
        std::sort(list.begin(), list.end());
        return list;
    };
    const auto first = sorted(a), second = sorted(b);
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i].first != second[i].first || std::fabs(first[i].second - second[i].second) > 1e-4f)
            return false;
    return true;
}

double Collapser::prv_AttributeDistance(int a, int b) const
{
    const Point normal = Minus(At(m_vertices[a].normal), At(m_vertices[b].normal));
    double distance = Dot(normal, normal);
    if (m_uv) {
        const double du = (*m_uv)[a].u - (*m_uv)[b].u, dv = (*m_uv)[a].v - (*m_uv)[b].v;
        distance += du * du + dv * dv;
    }
    return distance;
}

bool Collapser::prv_AttributesDiffer(int a, int b) const
{
    return prv_AttributeDistance(a, b) > 1e-8;
}

bool Collapser::prv_Contains(int t, int c) const
{
    const std::array<int, 3>& corner = m_triangles[t];
    return corner[0] == c || corner[1] == c || corner[2] == c;
}

std::set<int> Collapser::prv_Neighbours(int c) const
{
    std::set<int> around;
    for (int t : m_around[c])
        if (m_alive[t] && prv_Contains(t, c))
            for (int corner : m_triangles[t])
                if (corner != c)
                    around.insert(corner);
    return around;
}

void Collapser::prv_Push(int from, int to)
{
    if (m_locked[from] || m_removed[from] || m_removed[to] || !prv_SameInfluences(from, to)
        || !prv_SeamFollows(from, to))
        return;
    Quadric sum = m_quadric[from];
    sum.Add(m_quadric[to]);
    m_queue.push({ sum.Of(At(m_vertices[to].position)), from, to, m_stamp[from], m_stamp[to] });
}

void Collapser::prv_PushAround(int c)
{
    for (int neighbour : prv_Neighbours(c)) {
        prv_Push(c, neighbour);
        prv_Push(neighbour, c);
    }
}

// The collapse keeps the surface a surface (the two classes share exactly the neighbours of the triangles on
// their edge) and turns no remaining triangle over or flat.
bool Collapser::prv_Valid(int from, int to) const
{
    if (m_removed[from] || m_removed[to] || m_locked[from])
        return false;
    std::size_t shared = 0;
    for (int t : m_around[from])
        shared += m_alive[t] && prv_Contains(t, from) && prv_Contains(t, to);
    if (shared == 0)
        return false;
    const std::set<int> a = prv_Neighbours(from), b = prv_Neighbours(to);
    std::size_t common = 0;
    for (int c : a)
        common += b.count(c);
    if (common != shared)
        return false;
    for (int t : m_around[from]) {
        if (!m_alive[t] || !prv_Contains(t, from) || prv_Contains(t, to))
            continue;
        Point before[3], after[3];
        for (int k = 0; k < 3; ++k) {
            const int corner = m_triangles[t][k];
            before[k] = At(m_vertices[corner].position);
            after[k] = At(m_vertices[corner == from ? to : corner].position);
        }
        const Point n0 = Cross(Minus(before[1], before[0]), Minus(before[2], before[0]));
        const Point n1 = Cross(Minus(after[1], after[0]), Minus(after[2], after[0]));
        const double l0 = std::sqrt(Dot(n0, n0)), l1 = std::sqrt(Dot(n1, n1));
        if (l1 <= 1e-12 * m_size * m_size || Dot(n0, n1) < 0.3 * l0 * l1)
            return false;
    }
    return prv_LooksAlike(from, to);
}

// Where the removed vertex lies on the triangles that replace its own, they give it nearly its texture place and
// normal: a collapse along a straight tube or a flat cap moves no surface but could still slide the texture.
bool Collapser::prv_LooksAlike(int from, int to) const
{
    const Point at = At(m_vertices[from].position);
    double best = -1e300, uvError = 0.0, normalError = 0.0;
    for (int t : m_around[from]) {
        if (!m_alive[t] || !prv_Contains(t, from) || prv_Contains(t, to))
            continue;
        int corner[3];
        int own = 0;
        for (int k = 0; k < 3; ++k) {
            corner[k] = m_map[m_faces[3 * static_cast<std::size_t>(t) + k]];
            if (m_weld[corner[k]] == from) {
                own = corner[k];
                corner[k] = prv_Nearest(corner[k], to);
            }
        }
        // The removed vertex's place in the new triangle, by barycentric weights of its projection.
        const Point a = At(m_vertices[corner[0]].position);
        const Point e1 = Minus(At(m_vertices[corner[1]].position), a),
                    e2 = Minus(At(m_vertices[corner[2]].position), a);
        const Point d = Minus(at, a);
        const double d11 = Dot(e1, e1), d12 = Dot(e1, e2), d22 = Dot(e2, e2);
        const double det = d11 * d22 - d12 * d12;
        if (det <= 0.0)
            continue;
        const double w1 = (d22 * Dot(d, e1) - d12 * Dot(d, e2)) / det;
        const double w2 = (d11 * Dot(d, e2) - d12 * Dot(d, e1)) / det;
        const double w[3] = { 1.0 - w1 - w2, w1, w2 };
        const double inside = std::min({ w[0], w[1], w[2] });
        if (inside <= best)
            continue;
        best = inside;
        Point normal;
        double u = 0.0, v = 0.0;
        for (int k = 0; k < 3; ++k) {
            const Point n = At(m_vertices[corner[k]].normal);
            normal = { normal.x + w[k] * n.x, normal.y + w[k] * n.y, normal.z + w[k] * n.z };
            if (m_uv) {
                u += w[k] * (*m_uv)[corner[k]].u;
                v += w[k] * (*m_uv)[corner[k]].v;
            }
        }
        uvError = m_uv ? std::hypot(u - (*m_uv)[own].u, v - (*m_uv)[own].v) : 0.0;
        const Point n0 = At(m_vertices[own].normal);
        const double lengths = std::sqrt(Dot(normal, normal) * Dot(n0, n0));
        normalError = lengths > 0.0 ? 1.0 - Dot(normal, n0) / lengths : 2.0;
    }
    // A fiftieth of the texture, and about 15 degrees of normal.
    return best > -1e300 && uvError <= 0.02 && normalError <= 0.035;
}

void Collapser::prv_Collapse(int from, int to)
{
    for (int neighbour : prv_Neighbours(from))
        m_dirty[neighbour] = 1;
    m_dirty[from] = m_dirty[to] = 1;
    for (int t : m_around[from]) {
        if (!m_alive[t] || !prv_Contains(t, from))
            continue;
        if (prv_Contains(t, to)) {
            m_alive[t] = 0;
            continue;
        }
        for (int& corner : m_triangles[t])
            if (corner == from)
                corner = to;
        m_around[to].push_back(t);
    }
    m_around[from].clear();
    m_quadric[to].Add(m_quadric[from]);
    m_removed[from] = 1;
    // Each drawn vertex takes the one of the new class closest in normal and texture place.
    for (int v : m_members[from]) {
        m_map[v] = prv_Nearest(m_map[v], to);
        m_members[to].push_back(v);
    }
    m_members[from].clear();
    ++m_stamp[from];
    ++m_stamp[to];
    prv_PushAround(to);
}

std::vector<CalIndex> Collapser::prv_Faces() const
{
    std::vector<CalIndex> faces;
    faces.reserve(m_faces.size());
    for (std::size_t f = 0; f + 2 < m_faces.size(); f += 3) {
        const int a = m_map[m_faces[f]], b = m_map[m_faces[f + 1]], c = m_map[m_faces[f + 2]];
        if (m_weld[a] == m_weld[b] || m_weld[b] == m_weld[c] || m_weld[a] == m_weld[c])
            continue;
        faces.insert(faces.end(), { static_cast<CalIndex>(a), static_cast<CalIndex>(b), static_cast<CalIndex>(c) });
    }
    return faces;
}

double Collapser::prv_Nearest(
    const Point& p, const std::vector<CalIndex>& faces, const std::vector<int>& triangles) const
{
    double nearest = std::numeric_limits<double>::infinity();
    for (int t : triangles) {
        const std::size_t f = 3 * static_cast<std::size_t>(t);
        nearest = std::min(nearest,
            ToTriangle(p, At(m_vertices[faces[f]].position), At(m_vertices[faces[f + 1]].position),
                At(m_vertices[faces[f + 2]].position)));
    }
    return nearest;
}

// How far the simpler surface of faces lies from the full one, at rest: the farthest any vertex or triangle centre
// of either lies from the other. Each point is measured against the triangles of the other surface around the
// classes its own corners are in now, a part of the surface that covers where the point was, so the figure is at
// least the true distance. Only points at classes changed since the last measure are measured again: the others
// lie as far as they did then, within the finer level's error.
double Collapser::prv_Measure(const std::vector<CalIndex>& faces)
{
    const std::size_t n = m_vertices.size();
    auto classOf = [this](CalIndex v) { return m_weld[m_map[v]]; };
    std::vector<std::vector<int>> simpler(n), full(n);
    for (std::size_t f = 0; f + 2 < faces.size(); f += 3)
        for (int k = 0; k < 3; ++k)
            simpler[m_weld[faces[f + k]]].push_back(static_cast<int>(f / 3));
    for (std::size_t f = 0; f + 2 < m_faces.size(); f += 3)
        for (int k = 0; k < 3; ++k) {
            std::vector<int>& around = full[classOf(m_faces[f + k])];
            if (around.empty() || around.back() != static_cast<int>(f / 3))
                around.push_back(static_cast<int>(f / 3));
        }
    double farthest = 0.0;
    std::vector<int> triangles;
    // Both ways: the full list's points from the simpler surface, and the simpler list's from the full one.
    for (const bool fromFull : { true, false }) {
        const std::vector<CalIndex>& own = fromFull ? m_faces : faces;
        const std::vector<CalIndex>& other = fromFull ? faces : m_faces;
        const std::vector<std::vector<int>>& around = fromFull ? simpler : full;
        for (std::size_t f = 0; f + 2 < own.size(); f += 3) {
            auto at = [&](int k) { return fromFull ? classOf(own[f + k]) : m_weld[own[f + k]]; };
            if (!m_dirty[at(0)] && !m_dirty[at(1)] && !m_dirty[at(2)])
                continue;
            triangles.clear();
            Point centre;
            for (int k = 0; k < 3; ++k) {
                const CalIndex v = own[f + k];
                const std::vector<int>& near = around[at(k)];
                triangles.insert(triangles.end(), near.begin(), near.end());
                const Point p = At(m_vertices[v].position);
                centre = Along(centre, p, 1.0 / 3.0);
                if (fromFull)
                    farthest = std::max(farthest, prv_Nearest(p, other, near));
            }
            std::sort(triangles.begin(), triangles.end());
            triangles.erase(std::unique(triangles.begin(), triangles.end()), triangles.end());
            farthest = std::max(farthest, prv_Nearest(centre, other, triangles));
        }
    }
    std::fill(m_dirty.begin(), m_dirty.end(), 0);
    return farthest;
}

std::vector<DetailLevel> Collapser::Run(const std::vector<double>& limits)
{
    std::vector<DetailLevel> levels;
    if (!m_usable || limits.empty())
        return levels;
    for (std::size_t c = 0; c < m_classVertices.size(); ++c)
        if (!m_classVertices[c].empty())
            prv_PushAround(static_cast<int>(c));
    std::size_t level = 0;
    double reached = 0.0;
    auto keep = [&] {
        std::vector<CalIndex> faces = prv_Faces();
        const std::size_t before = levels.empty() ? m_faces.size() : levels.back().faces.size();
        if (faces.size() >= before)
            return;
        // The planes' sums overstate the distance several times where many collapses met: the level claims what
        // it measures, and never less than the finer level before it.
        const double measured = prv_Measure(faces);
        const double error = std::isfinite(measured) ? measured : reached;
        const float floor = levels.empty() ? 0.0f : levels.back().maxError;
        levels.push_back({ std::max(floor, static_cast<float>(error)), std::move(faces) });
    };
    while (!m_queue.empty() && level < limits.size()) {
        const Candidate next = m_queue.top();
        m_queue.pop();
        if (next.fromStamp != m_stamp[next.from] || next.toStamp != m_stamp[next.to] || !prv_Valid(next.from, next.to))
            continue;
        const double error = std::sqrt(next.cost);
        for (; level < limits.size() && error > limits[level]; ++level)
            keep();
        if (level == limits.size())
            break;
        prv_Collapse(next.from, next.to);
        reached = std::max(reached, error);
    }
    if (level < limits.size())
        keep();
    return levels;
}

} // namespace

std::vector<DetailLevel> CoarserLevels(CalCoreSubmesh& core, const std::vector<CalIndex>& faces,
    const std::vector<int>& weld, const std::vector<float>& shares)
{
    if (weld.empty())
        return {};
    Collapser collapser(core, faces, weld);
    std::vector<double> limits;
    for (float share : shares)
        limits.push_back(share * collapser.Size());
    return collapser.Run(limits);
}

} // namespace crv::shape
