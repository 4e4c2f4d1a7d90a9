#include "PropGenerator.h"

#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace crv::gen {

using namespace crv::assets;

namespace {
constexpr float kTau = 6.2831853f;

struct MatLook {
    const char* name;
    RGB colour;
};
const MatLook kLooks[] = { { "wood", { 160, 95, 50 } }, { "darkwood", { 80, 45, 25 } }, { "metal", { 190, 190, 200 } },
    { "gold", { 215, 175, 70 } }, { "black", { 35, 35, 38 } }, { "white", { 240, 240, 240 } },
    { "copper", { 190, 110, 60 } }, { "head", { 235, 230, 215 } }, { "concrete", { 165, 165, 160 } },
    { "seats", { 40, 70, 160 } }, { "lamps", { 255, 250, 220 } }, { "floor", { 205, 160, 100 } },
    { "glass", { 150, 190, 220 } } };

Picture MatTexture(PropGenerator::Mat m)
{
    const RGB c = kLooks[m].colour;
    Picture pic(64, 64, c);
    switch (m) {
    case PropGenerator::Wood:
    case PropGenerator::DarkWood:
    case PropGenerator::Floor:
        pic.HStripes(6, 1,
            { static_cast<unsigned char>(c.r * 0.8), static_cast<unsigned char>(c.g * 0.8),
                static_cast<unsigned char>(c.b * 0.8) });
        break;
    case PropGenerator::Seats:
        pic.HStripes(16, 3, { 25, 45, 110 });
        break;
    case PropGenerator::Concrete:
        pic.HStripes(32, 1, { 130, 130, 125 });
        break;
    case PropGenerator::Lamps:
        pic = Picture(64, 64, { 60, 60, 60 });
        for (int y = 4; y < 64; y += 15)
            for (int x = 4; x < 64; x += 15)
                pic.Rect(x, y, x + 11, y + 11, c);
        break;
    default:
        pic.VerticalGradient({ 255, 255, 255 }, { 200, 200, 200 });
        // Tint the gradient with the material colour.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const RGB g = pic.Get(x, y);
                pic.Set(x, y,
                    { static_cast<unsigned char>(g.r * c.r / 255), static_cast<unsigned char>(g.g * c.g / 255),
                        static_cast<unsigned char>(g.b * c.b / 255) });
            }
        break;
    }
    pic.Grain(0.06f, static_cast<unsigned>(m) + 7);
    return pic;
}

// Adds a submesh for a material, reusing the index the material already has in this prop.
struct Palette {
    MeshBuilder& mesh;
    std::vector<PropGenerator::Mat> used;
    void Use(PropGenerator::Mat m)
    {
        auto it = std::find(used.begin(), used.end(), m);
        int index = static_cast<int>(it - used.begin());
        if (it == used.end())
            used.push_back(m);
        mesh.Submesh(index);
    }
};

void Keyboard(Palette& p, float x0, float x1, float z, float depth, float length0, float length1, bool resonators,
    PropGenerator::Mat bars, float hz)
{
    const int n = 24;
    const float step = (x1 - x0) / n;
    p.Use(bars);
    for (int i = 0; i < n; ++i) {
        const float len = length0 + (length1 - length0) * i / (n - 1);
        p.mesh.Box({ x0 + step * (i + 0.5f), 0, z }, { step * 0.4f, len / 2, 0.06f });
    }
    if (resonators) {
        p.Use(PropGenerator::Gold);
        for (int i = 0; i < n; i += 2) {
            const float x = x0 + step * (i + 1);
            const float drop = 0.4f + 1.2f * (1 - static_cast<float>(i) / n);
            p.mesh.Tube(
                { x, 0.1f, z - 0.1f }, { x, 0.1f, std::max(0.3f, z - 0.1f - drop) }, 0.09f, 0.09f, 6, false, true);
        }
    }
    p.Use(PropGenerator::Black);
    for (float sx : { -1.0f, 1.0f }) {
        const float x = sx > 0 ? x1 + 0.1f : x0 - 0.1f;
        p.mesh.Box({ x, 0, hz }, { 0.08f, depth / 2, hz });
        p.mesh.Box({ x, 0, 0.06f }, { 0.15f, depth / 2 + 0.1f, 0.06f });
    }
    p.mesh.Box({ 0, depth / 2 - 0.05f, z - 0.15f }, { (x1 - x0) / 2 + 0.1f, 0.04f, 0.04f });
}

void Stand(Palette& p, float x, float y, float height)
{
    p.Use(PropGenerator::Metal);
    p.mesh.Tube({ x, y, 0 }, { x, y, height }, 0.04f, 0.03f, 6, false, true);
    for (int i = 0; i < 3; ++i) {
        const float a = kTau * i / 3;
        p.mesh.Tube(
            { x, y, 0.6f }, { x + 0.5f * std::cos(a), y + 0.5f * std::sin(a), 0 }, 0.03f, 0.03f, 4, false, false);
    }
}

void Drum(Palette& p, const CalVector& a, const CalVector& b, float r)
{
    p.Use(PropGenerator::White);
    p.mesh.Tube(a, b, r, r, 16, false, false);
    p.Use(PropGenerator::DrumHead);
    const CalVector d = (b - a) * 0.02f;
    p.mesh.Tube(b, b + d, r, r, 16, false, true);
    p.mesh.Tube(a, a - d, r, r, 16, false, true);
}

// Rows of seats rising away from the front edge: `across` runs along the rows, `back` away from the field.
void Tiers(Palette& p, const CalVector& front, const CalVector& back, const CalVector& across, int rows, float rise)
{
    const float depth = back.length() / rows;
    CalVector b = back;
    b.normalize();
    for (int i = 0; i < rows; ++i) {
        const float h = rise * (i + 1);
        const CalVector c = front + b * (depth * (i + 0.5f)) + CalVector(0, 0, h / 2);
        const CalVector half(
            std::fabs(across.x) + std::fabs(b.x) * depth / 2, std::fabs(across.y) + std::fabs(b.y) * depth / 2, h / 2);
        p.Use(i % 2 ? PropGenerator::Seats : PropGenerator::Concrete);
        p.mesh.Box(c, half);
    }
}
} // namespace

PropGenerator::PropGenerator(OutputTree& out)
    : m_out(out)
{
}

void PropGenerator::Run()
{
    prv_Marker();
    for (const PropModel& prop : PitProps())
        prv_Prop(prop, 0.1f); // modelled in feet
    for (const PropModel& prop : SceneryModels())
        prv_Prop(prop, 1.0f); // modelled in field units
}

void PropGenerator::prv_Marker()
{
    const std::string dir = kMarkerFolder;
    const Rig rig({ { "Root", -1 } }, { CalVector(0, 0, 0) });
    m_out.Check(rig.SaveSkeleton(m_out.Path(dir + "LowPolyMarker.xsf")), "LowPolyMarker.xsf");
    MeshBuilder mesh;
    mesh.Submesh(0);
    // About 60 units tall, with a nose toward -y to show the facing.
    mesh.Tube({ 0, 0, 0 }, { 0, 0, 38 }, 12, 10, 10, true, false);
    mesh.Sphere({ 0, 0, 46 }, { 11, 11, 12 }, 10, 6);
    mesh.Tube({ 0, -8, 44 }, { 0, -24, 44 }, 6, 0, 8, true, false);
    m_out.Check(mesh.Save(m_out.Path(dir + "LowPolyMarker_mesh.xmf")), "LowPolyMarker_mesh.xmf");
    // No map: the performer drawing overwrites its colours.
    m_out.WriteText(
        dir + "LowPolyMarker_material.xrf", MaterialXml({ 200, 200, 200 }, { 200, 200, 200 }, { 80, 80, 80 }, 20, {}));
    m_out.WriteText(kMarkerCfg,
        std::string("# Low-poly marker drawn in place of full performers\nscale=1.0\npath=") + dir
            + "\nskeleton=LowPolyMarker.xsf\nmesh=LowPolyMarker_mesh.xmf\nmaterial=LowPolyMarker_material.xrf\n");
}

void PropGenerator::prv_Prop(const PropModel& prop, float scale)
{
    const std::string dir = prop.folder;
    const std::string name = prop.name;
    const Rig rig({ { "Root", -1 } }, { CalVector(0, 0, 0) });
    m_out.Check(rig.SaveSkeleton(m_out.Path(dir + name + ".xsf")), dir + name + ".xsf");
    MeshBuilder mesh;
    const std::vector<Mat> mats = prv_Shape(name, prop, mesh);
    m_out.Check(mesh.Save(m_out.Path(dir + name + "_mesh.xmf")), dir + name + "_mesh.xmf");

    std::ostringstream cfg;
    cfg << "# " << name << "\nscale=" << scale << "\npath=" << dir << "\nskeleton=" << name << ".xsf\nmesh=" << name
        << "_mesh.xmf\n";
    for (size_t i = 0; i < mats.size(); ++i) {
        const std::string stem = i == 0 ? name : name + "_" + kLooks[mats[i]].name;
        const RGB white { 255, 255, 255 };
        m_out.WriteText(dir + stem + "_material.xrf", MaterialXml(white, white, { 90, 90, 90 }, 10, { stem + ".png" }));
        m_out.Check(MatTexture(mats[i]).SavePng(m_out.Path(dir + stem + ".png")), dir + stem + ".png");
        cfg << "material=" << stem << "_material.xrf\n";
    }
    m_out.WriteText(prop.cfgPath, cfg.str());
}

std::vector<PropGenerator::Mat> PropGenerator::prv_Shape(const std::string& name, const PropModel& b, MeshBuilder& mesh)
{
    Palette p { mesh, {} };
    const float w = b.hx, d = b.hy, h = 2 * b.hz;
    if (name == "Marimba" || name == "Xylophone" || name == "Vibraphone") {
        const bool vibe = name == "Vibraphone";
        Keyboard(
            p, -w + 0.2f, w - 0.2f, h - 0.1f, 2 * d - 0.3f, 2 * d - 0.4f, d, true, vibe ? Metal : Wood, h / 2 - 0.1f);
    } else if (name.rfind("Timpani", 0) == 0) {
        const float r = std::stof(name.substr(7)) / 24.0f; // inches of diameter to feet of radius
        p.Use(Copper);
        mesh.Sphere({ 0, 0, h * 0.53f }, { r, r, h * 0.42f }, 16, 8);
        p.Use(DrumHead);
        mesh.Tube({ 0, 0, h * 0.95f }, { 0, 0, h * 0.97f }, r * 1.02f, r * 1.02f, 16, false, true);
        p.Use(Metal);
        for (int i = 0; i < 3; ++i) {
            const float a = kTau * i / 3 + 0.5f;
            mesh.Tube({ r * 0.8f * std::cos(a), r * 0.8f * std::sin(a), h * 0.5f },
                { r * 0.9f * std::cos(a), r * 0.9f * std::sin(a), 0 }, 0.05f, 0.05f, 5, false, true);
        }
    } else if (name == "ConcertBass") {
        Drum(p, { 0, -0.6f, 3.9f }, { 0, 0.6f, 3.9f }, 1.45f);
        p.Use(Black);
        for (float x : { -1.42f, 1.42f })
            mesh.Box({ x, 0, 1.95f }, { 0.06f, 0.06f, 1.95f });
        mesh.Box({ 0, 0, 0.05f }, { 1.2f, 0.6f, 0.05f });
    } else if (name == "Gong") {
        p.Use(DarkWood);
        for (float x : { -w + 0.15f, w - 0.15f })
            mesh.Box({ x, 0, h / 2 }, { 0.12f, 0.12f, h / 2 });
        mesh.Box({ 0, 0, h - 0.12f }, { w, 0.12f, 0.12f });
        mesh.Box({ 0, 0, 0.08f }, { w, d, 0.08f });
        p.Use(Gold);
        mesh.Tube({ 0, -0.05f, h * 0.5f }, { 0, -0.15f, h * 0.5f }, w * 0.8f, w * 0.8f, 24, true, true);
    } else if (name == "DrumKit") {
        Drum(p, { 0, 0.2f, 0.95f }, { 0, -0.5f, 0.95f }, 0.9f);
        Drum(p, { -0.9f, -0.6f, 1.9f }, { -0.9f, -0.6f, 2.3f }, 0.6f);
        Drum(p, { 0.5f, -0.2f, 2.3f }, { 0.5f, -0.4f, 2.7f }, 0.5f);
        Drum(p, { 1.1f, -0.4f, 1.4f }, { 1.1f, -0.4f, 2.0f }, 0.75f);
        for (float x : { -0.95f, 0.95f }) {
            Stand(p, x, 0.5f, 3.2f);
            p.Use(Gold);
            mesh.Tube({ x, 0.5f, 3.2f }, { x, 0.5f, 3.28f }, 0.7f, 0.15f, 16, true, true);
        }
        Stand(p, -0.9f, -0.6f, 1.9f);
        p.Use(Black);
        mesh.Tube({ 0, 0.85f, 0 }, { 0, 0.85f, 1.6f }, 0.08f, 0.08f, 6, false, false);
        mesh.Tube({ 0, 0.85f, 1.6f }, { 0, 0.85f, 1.8f }, 0.6f, 0.6f, 12, true, true);
    } else if (name == "Synth") {
        p.Use(Black);
        mesh.Box({ 0, 0, h - 0.2f }, { w - 0.1f, d - 0.1f, 0.18f });
        for (float sx : { -1.0f, 1.0f }) {
            mesh.Tube(
                { sx * w * 0.6f, -d * 0.6f, 0 }, { -sx * w * 0.6f, d * 0.6f, h - 0.4f }, 0.06f, 0.06f, 6, true, true);
            mesh.Tube(
                { sx * w * 0.6f, d * 0.6f, 0 }, { -sx * w * 0.6f, -d * 0.6f, h - 0.4f }, 0.06f, 0.06f, 6, true, true);
        }
        p.Use(White);
        for (int i = 0; i < 36; ++i) {
            const float x = -w + 0.3f + (2 * w - 0.6f) * (i + 0.5f) / 36;
            mesh.Box({ x, -d * 0.35f, h - 0.01f }, { (2 * w - 0.6f) / 36 * 0.45f, d * 0.45f, 0.03f });
        }
    } else if (name == "TubeBells") {
        p.Use(Black);
        for (float x : { -w + 0.1f, w - 0.1f })
            mesh.Box({ x, 0, h / 2 }, { 0.06f, d * 0.8f, h / 2 });
        mesh.Box({ 0, 0, h - 0.1f }, { w, 0.08f, 0.08f });
        mesh.Box({ 0, 0, 0.06f }, { w, d, 0.06f });
        p.Use(Gold);
        for (int i = 0; i < 10; ++i) {
            const float x = -w + 0.35f + (2 * w - 0.7f) * i / 9;
            mesh.Tube({ x, 0, h - 0.25f }, { x, 0, h - 0.25f - (h * 0.75f - 0.12f * i) }, 0.06f, 0.06f, 8, true, true);
        }
    } else if (name == "BigChair") {
        p.Use(DarkWood);
        mesh.Box({ 0, 0, h * 0.35f }, { w, d, 0.15f });
        mesh.Box({ 0, d - 0.2f, h * 0.7f }, { w, 0.2f, h * 0.3f });
        for (float x : { -w + 0.2f, w - 0.2f }) {
            mesh.Box({ x, 0, h * 0.5f }, { 0.2f, d, 0.1f });
            for (float y : { -d + 0.2f, d - 0.2f })
                mesh.Box({ x, y, h * 0.17f }, { 0.15f, 0.15f, h * 0.17f });
        }
        p.Use(Seats);
        mesh.Box({ 0, -0.1f, h * 0.35f + 0.25f }, { w - 0.4f, d - 0.4f, 0.1f });
    } else if (name == "Stands") {
        // Length along local y, facing local -x toward the field.
        Tiers(p, { -w, 0, 0 }, { 2 * w, 0, 0 }, { 0, d, 0 }, 8, h / 8);
        p.Use(Metal);
        mesh.Box({ w - 0.05f, 0, h + 0.15f }, { 0.03f, d, 0.15f });
    } else if (name == "StadiumSide") {
        Tiers(p, { -w, 0, 0.3f }, { 2 * w, 0, 0 }, { 0, d, 0 }, 12, (h - 0.6f) / 12);
        p.Use(Concrete);
        mesh.Box({ -w + 0.05f, 0, 0.3f }, { 0.05f, d, 0.3f });
        mesh.Box({ 0, 0, 0.15f }, { w, d, 0.15f });
        p.Use(Metal);
        mesh.Box({ w * 0.2f, 0, h + 0.4f }, { w * 0.8f, d, 0.05f });
        for (float y = -d + 2; y < d; y += 8)
            mesh.Tube({ w - 0.1f, y, 0 }, { w - 0.1f, y, h + 0.4f }, 0.1f, 0.1f, 6, false, false);
    } else if (name == "StadiumEnd") {
        // Length along local x, facing local -y.
        Tiers(p, { 0, -d, 0.3f }, { 0, 2 * d, 0 }, { w, 0, 0 }, 10, (h - 0.6f) / 10);
        p.Use(Black);
        mesh.Box({ 0, d - 0.3f, h + 1.2f }, { 3.0f, 0.2f, 1.0f });
        p.Use(Lamps);
        mesh.Box({ 0, d - 0.52f, h + 1.2f }, { 2.8f, 0.02f, 0.85f });
    } else if (name == "StadiumLights") {
        p.Use(Metal);
        mesh.Tube({ 0, 0, 0 }, { 0, 0, h - 1.0f }, 0.25f, 0.15f, 8, false, false);
        mesh.Box({ 0.1f, 0, h - 0.6f }, { 0.15f, d, 0.6f });
        p.Use(Lamps);
        mesh.Box({ -0.07f, 0, h - 0.6f }, { 0.02f, d - 0.1f, 0.5f });
    } else if (name == "BasketballArena") {
        // Seats on all four sides of a 9.4 x 5 unit court, rising away from it.
        Tiers(p, { 0, -3.3f, 0 }, { 0, -(d - 3.3f), 0 }, { 5.5f, 0, 0 }, 8, h / 8);
        Tiers(p, { 0, 3.3f, 0 }, { 0, d - 3.3f, 0 }, { 5.5f, 0, 0 }, 8, h / 8);
        Tiers(p, { -5.6f, 0, 0 }, { -(w - 5.6f), 0, 0 }, { 0, d, 0 }, 8, h / 8);
        Tiers(p, { 5.6f, 0, 0 }, { w - 5.6f, 0, 0 }, { 0, d, 0 }, 8, h / 8);
    } else if (name == "BasketballArenaFloor") {
        p.Use(Floor);
        mesh.Box({ 0, 0, -0.01f }, { w, d, 0.01f });
    } else if (name == "BasketballArenaCeiling") {
        p.Use(Concrete);
        mesh.Box({ 0, 0, 6.3f }, { w, d, 0.2f });
        p.Use(Metal);
        for (float x = -w + 1; x < w; x += 2.5f)
            mesh.Box({ x, 0, 5.95f }, { 0.08f, d, 0.15f });
        p.Use(Black);
        mesh.Box({ 0, 0, 5.2f }, { 0.6f, 0.6f, 0.45f });
        p.Use(Lamps);
        mesh.Box({ 0, 0, 5.2f }, { 0.5f, 0.62f, 0.35f });
    } else if (name == "BasketballArenaOutside") {
        p.Use(Concrete);
        mesh.Box({ 0, -d, h / 2 }, { w, 0.1f, h / 2 });
        mesh.Box({ 0, d, h / 2 }, { w, 0.1f, h / 2 });
        mesh.Box({ -w, 0, h / 2 }, { 0.1f, d, h / 2 });
        mesh.Box({ w, 0, h / 2 }, { 0.1f, d, h / 2 });
        p.Use(Glass);
        mesh.Sphere({ 0, 0, h }, { w, d, 1.5f }, 20, 6);
    }
    return p.used;
}

} // namespace crv::gen
