#pragma once
// Builds skinned cal3d meshes from simple solids (boxes, tubes, spheres) and writes them as .xmf files.

#include "Rig.h"

#include <string>
#include <vector>

namespace crv::gen {

// A rectangle of texture space that a solid's faces are mapped into.
struct UVRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class MeshBuilder {
public:
    // Starts a new submesh whose MATERIAL attribute (thread, or material index for props) is given.
    void Submesh(int thread);
    // Following solids are carried rigidly by this bone.
    void SetBone(int bone) { m_bone = bone; }
    // Following solids are placed with this transform (applied after their own coordinates).
    void SetPlacement(const Xf& placement) { m_placement = placement; }
    // Following solids face inwards (their inside shows lit): open bells and cups.
    void SetInsideOut(bool inside) { m_inside = inside; }

    void Box(const CalVector& centre, const CalVector& half, UVRect uv = {});
    // A tube from a to b with radii ra and rb (a cone when one is 0); caps close the ends.
    void Tube(
        const CalVector& a, const CalVector& b, float ra, float rb, int segments, bool capA, bool capB, UVRect uv = {});
    void Sphere(const CalVector& centre, const CalVector& radii, int segments, int rings, UVRect uv = {});
    // A flat double-sided quad grid, p0 + s*du + t*dv; `wave` bends it along its normal (cloth).
    void Sheet(
        const CalVector& p0, const CalVector& du, const CalVector& dv, int nu, int nv, float wave, UVRect uv = {});

    int SubmeshCount() const { return static_cast<int>(m_subs.size()); }
    bool Save(const std::string& path) const;

private:
    struct Vertex {
        CalVector pos, normal;
        float u, v;
        int bone;
    };
    struct Sub {
        int thread;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    int prv_Add(const CalVector& pos, const CalVector& normal, float u, float v);
    void prv_Tri(int a, int b, int c);
    Sub& prv_Current();

    std::vector<Sub> m_subs;
    int m_bone = 0;
    Xf m_placement;
    bool m_inside = false;
};

} // namespace crv::gen
