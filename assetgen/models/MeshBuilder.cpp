#include "MeshBuilder.h"

#include <cmath>
#include <utility>

namespace crv::gen {

namespace {
CalVector Normalised(CalVector v)
{
    if (v.length() > 1e-6f)
        v.normalize();
    return v;
}

// Any unit vector at right angles to d.
CalVector Perpendicular(const CalVector& d)
{
    const CalVector helper = std::fabs(d.z) < 0.9f ? kZ : kX;
    return Normalised(d % helper);
}
} // namespace

void MeshBuilder::Submesh(int thread)
{
    m_subs.push_back(Sub { thread, {}, {} });
}

MeshBuilder::Sub& MeshBuilder::prv_Current()
{
    if (m_subs.empty())
        Submesh(0);
    return m_subs.back();
}

int MeshBuilder::prv_Add(const CalVector& pos, const CalVector& normal, float u, float v)
{
    Sub& s = prv_Current();
    const CalVector n = Normalised(m_placement.ApplyDir(normal));
    s.vertices.push_back(Vertex { m_placement.Apply(pos), m_inside ? n * -1.0f : n, u, v, m_bone });
    return static_cast<int>(s.vertices.size()) - 1;
}

void MeshBuilder::prv_Tri(int a, int b, int c)
{
    Sub& s = prv_Current();
    if (m_inside)
        std::swap(b, c);
    s.indices.insert(s.indices.end(), { a, b, c });
}

void MeshBuilder::Box(const CalVector& c, const CalVector& h, UVRect uv)
{
    // Each face: outward normal and two edge directions whose cross product is the normal (CCW from outside).
    struct Face {
        CalVector n, du, dv;
    };
    const Face faces[6] = { { kX, kY, kZ }, { kX * -1.0f, kY * -1.0f, kZ }, { kY, kX * -1.0f, kZ },
        { kY * -1.0f, kX, kZ }, { kZ, kX, kY }, { kZ * -1.0f, kX, kY * -1.0f } };
    for (const Face& f : faces) {
        const CalVector centre(c.x + f.n.x * h.x, c.y + f.n.y * h.y, c.z + f.n.z * h.z);
        const CalVector du(f.du.x * h.x, f.du.y * h.y, f.du.z * h.z);
        const CalVector dv(f.dv.x * h.x, f.dv.y * h.y, f.dv.z * h.z);
        // Image rows run top-down, so the upper edge of a face takes v0.
        const int v0 = prv_Add(centre - du - dv, f.n, uv.u0, uv.v1);
        const int v1 = prv_Add(centre + du - dv, f.n, uv.u1, uv.v1);
        const int v2 = prv_Add(centre + du + dv, f.n, uv.u1, uv.v0);
        const int v3 = prv_Add(centre - du + dv, f.n, uv.u0, uv.v0);
        prv_Tri(v0, v1, v2);
        prv_Tri(v0, v2, v3);
    }
}

void MeshBuilder::Tube(
    const CalVector& a, const CalVector& b, float ra, float rb, int segments, bool capA, bool capB, UVRect uv)
{
    const CalVector axis = Normalised(b - a);
    const CalVector e1 = Perpendicular(axis);
    const CalVector e2 = Normalised(axis % e1);
    const float length = (b - a).length();
    const float slope = length > 1e-6f ? (ra - rb) / length : 0.0f;
    std::vector<int> ringA, ringB;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float ang = t * 2.0f * static_cast<float>(M_PI);
        const CalVector radial = e1 * std::cos(ang) + e2 * std::sin(ang);
        const CalVector n = Normalised(radial + axis * slope);
        const float u = uv.u0 + (uv.u1 - uv.u0) * t;
        ringA.push_back(prv_Add(a + radial * ra, n, u, uv.v0));
        ringB.push_back(prv_Add(b + radial * rb, n, u, uv.v1));
    }
    for (int i = 0; i < segments; ++i) {
        prv_Tri(ringA[i], ringA[i + 1], ringB[i + 1]);
        prv_Tri(ringA[i], ringB[i + 1], ringB[i]);
    }
    auto cap = [&](const CalVector& centre, float r, const CalVector& n, bool flip) {
        if (r <= 0.0f)
            return;
        const float um = (uv.u0 + uv.u1) / 2, vm = (uv.v0 + uv.v1) / 2;
        const float uh = (uv.u1 - uv.u0) / 2, vh = (uv.v1 - uv.v0) / 2;
        const int mid = prv_Add(centre, n, um, vm);
        std::vector<int> rim;
        for (int i = 0; i <= segments; ++i) {
            const float ang = static_cast<float>(i) / segments * 2.0f * static_cast<float>(M_PI);
            const CalVector radial = e1 * std::cos(ang) + e2 * std::sin(ang);
            rim.push_back(prv_Add(centre + radial * r, n, um + uh * std::cos(ang), vm + vh * std::sin(ang)));
        }
        for (int i = 0; i < segments; ++i) {
            if (flip)
                prv_Tri(mid, rim[i + 1], rim[i]);
            else
                prv_Tri(mid, rim[i], rim[i + 1]);
        }
    };
    if (capA)
        cap(a, ra, axis * -1.0f, true);
    if (capB)
        cap(b, rb, axis, false);
}

void MeshBuilder::Sphere(const CalVector& c, const CalVector& r, int segments, int rings, UVRect uv)
{
    std::vector<std::vector<int>> grid;
    for (int j = 0; j <= rings; ++j) {
        const float phi = static_cast<float>(M_PI) * j / rings; // 0 at the top
        std::vector<int> row;
        for (int i = 0; i <= segments; ++i) {
            const float theta = 2.0f * static_cast<float>(M_PI) * i / segments;
            const CalVector unit(std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), std::cos(phi));
            const CalVector p(c.x + unit.x * r.x, c.y + unit.y * r.y, c.z + unit.z * r.z);
            const CalVector n = Normalised(CalVector(unit.x / r.x, unit.y / r.y, unit.z / r.z));
            row.push_back(prv_Add(p, n, uv.u0 + (uv.u1 - uv.u0) * i / segments, uv.v0 + (uv.v1 - uv.v0) * j / rings));
        }
        grid.push_back(row);
    }
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            prv_Tri(grid[j][i], grid[j + 1][i], grid[j + 1][i + 1]);
            prv_Tri(grid[j][i], grid[j + 1][i + 1], grid[j][i + 1]);
        }
}

void MeshBuilder::Sheet(
    const CalVector& p0, const CalVector& du, const CalVector& dv, int nu, int nv, float wave, UVRect uv)
{
    const CalVector n = Normalised(du % dv);
    for (int side = 0; side < 2; ++side) {
        std::vector<std::vector<int>> grid;
        for (int j = 0; j <= nv; ++j) {
            std::vector<int> row;
            for (int i = 0; i <= nu; ++i) {
                const float s = static_cast<float>(i) / nu, t = static_cast<float>(j) / nv;
                const float bend = wave * std::sin(s * 2.0f * static_cast<float>(M_PI)) * s;
                const CalVector p = p0 + du * s + dv * t + n * bend;
                row.push_back(
                    prv_Add(p, side == 0 ? n : n * -1.0f, uv.u0 + (uv.u1 - uv.u0) * s, uv.v0 + (uv.v1 - uv.v0) * t));
            }
            grid.push_back(row);
        }
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const int a = grid[j][i], b = grid[j][i + 1], c = grid[j + 1][i + 1], d = grid[j + 1][i];
                if (side == 0) {
                    prv_Tri(a, b, c);
                    prv_Tri(a, c, d);
                } else {
                    prv_Tri(a, c, b);
                    prv_Tri(a, d, c);
                }
            }
    }
}

bool MeshBuilder::Save(const std::string& path) const
{
    CalCoreMeshPtr mesh = new CalCoreMesh();
    for (const Sub& s : m_subs) {
        auto* sub = new CalCoreSubmesh();
        const int faces = static_cast<int>(s.indices.size() / 3);
        sub->reserve(static_cast<int>(s.vertices.size()), 1, faces, 0);
        sub->setCoreMaterialThreadId(s.thread);
        sub->setLodCount(0);
        for (size_t i = 0; i < s.vertices.size(); ++i) {
            const Vertex& v = s.vertices[i];
            CalCoreSubmesh::Vertex cv;
            cv.position = v.pos;
            cv.normal = v.normal;
            cv.collapseId = -1;
            cv.faceCollapseCount = 0;
            cv.vectorInfluence.push_back(CalCoreSubmesh::Influence { v.bone, 1.0f });
            sub->setVertex(static_cast<int>(i), cv);
            sub->setTextureCoordinate(static_cast<int>(i), 0, CalCoreSubmesh::TextureCoordinate { v.u, v.v });
        }
        for (int f = 0; f < faces; ++f) {
            CalCoreSubmesh::Face face;
            for (int k = 0; k < 3; ++k)
                face.vertexId[k] = static_cast<CalIndex>(s.indices[f * 3 + k]);
            sub->setFace(f, face);
        }
        mesh->addCoreSubmesh(sub);
    }
    return CalSaver::saveCoreMesh(path, mesh.get());
}

} // namespace crv::gen
