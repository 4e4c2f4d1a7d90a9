#include "UniformGenerator.h"

#include "Picture.h"

#include <sstream>

namespace crv::gen {

using namespace crv::assets;

namespace {
struct Palette {
    RGB jacket, trim, trousers, glove, hair;
};

Palette PaletteOf(const ModelSet& set)
{
    if (set.guard)
        return { { 20, 120, 130 }, { 200, 205, 215 }, { 25, 25, 30 }, { 240, 240, 240 }, { 70, 40, 20 } };
    return { { 30, 45, 110 }, { 220, 180, 60 }, { 30, 30, 40 }, { 245, 245, 245 }, { 60, 40, 25 } };
}

constexpr RGB kSkin { 224, 180, 150 };

// The texture of a part in the default uniform.
Picture PartTexture(const std::string& part, const Palette& pal)
{
    Picture pic(128, 128, pal.jacket);
    if (part == "ShirtFront") {
        pic.Rect(0, 0, 128, 10, pal.trim); // collar
        pic.Rect(54, 10, 58, 128, pal.trim);
        pic.Rect(70, 10, 74, 128, pal.trim);
        for (int y = 24; y < 128; y += 24) {
            pic.Ellipse(64, y, 4, 4, pal.trim);
        }
        pic.Rect(0, 118, 128, 128, pal.trim);
    } else if (part == "ShirtBack") {
        pic.Rect(0, 0, 128, 10, pal.trim);
        pic.Rect(0, 118, 128, 128, pal.trim);
    } else if (part == "ArmLeft" || part == "ArmRight") {
        pic.Rect(0, 112, 128, 124, pal.trim); // cuff
    } else if (part == "Hand") {
        pic = Picture(128, 128, pal.glove);
    } else if (part == "Head") {
        pic = Picture(128, 128, kSkin);
        pic.Rect(0, 0, 128, 36, pal.hair);
        for (int x : { 89, 103 })
            pic.Ellipse(x, 56, 3, 3, { 40, 30, 30 });
        pic.Rect(90, 76, 102, 79, { 170, 70, 70 });
    } else if (part == "Hips") {
        pic = Picture(128, 128, pal.trousers);
        pic.Rect(0, 0, 128, 22, pal.trim); // belt
        pic.Rect(58, 4, 70, 18, { 240, 240, 240 });
    } else if (part == "LegLeft" || part == "LegRight") {
        pic = Picture(128, 128, pal.trousers);
        pic.Rect(0, 0, 5, 128, pal.trim); // stripe on the outside seam
        pic.Rect(61, 0, 67, 128, pal.trim);
        pic.Rect(123, 0, 128, 128, pal.trim);
    } else if (part == "Shoes") {
        pic = Picture(128, 128, { 20, 20, 22 });
        pic.HStripes(40, 3, { 60, 60, 65 });
    } else if (part == "Shako") {
        pic = Picture(128, 128, { 245, 245, 245 });
        pic.Rect(0, 100, 128, 128, pal.trim);
        pic.Rect(0, 0, 128, 8, pal.trim);
    } else if (part == "Cape") {
        pic = Picture(128, 128, { 170, 20, 30 });
        pic.Border(6, pal.trim);
    } else if (part == "Hat") {
        pic = Picture(128, 128, { 20, 20, 25 });
        pic.Rect(0, 100, 128, 110, pal.trim);
    }
    pic.Grain(0.07f, static_cast<unsigned>(part.size() * 31 + part[0]));
    return pic;
}
} // namespace

UniformGenerator::UniformGenerator(OutputTree& out)
    : m_out(out)
{
}

void UniformGenerator::Run()
{
    for (const ModelSet& set : ModelSets())
        prv_Model(set);
}

void UniformGenerator::prv_Model(const ModelSet& set)
{
    const Palette pal = PaletteOf(set);
    const std::string root = std::string("Uniforms/") + set.modelName + "/";
    const std::string folder = root + kDefaultUniform + "/";

    std::vector<std::string> parts;
    for (const BodyPart& p : BodyParts())
        parts.push_back(p.name);
    for (const Accessory& a : set.accessories)
        parts.push_back(a.name);

    for (const std::string& part : parts) {
        // Default texture and shape that the uniform editor starts a part with: plain, so a tint shows.
        Picture basic(128, 128, { 235, 235, 235 });
        basic.Grain(0.08f, static_cast<unsigned>(part[0]));
        const std::string basics = root + "Basics/" + part + "/" + part + ".png";
        m_out.Check(basic.SavePng(m_out.Path(basics)), basics);
        const std::string shape = root + "Shapes/" + part + "/" + part + "_Default.tga";
        m_out.Check(Picture(64, 64, { 255, 255, 255 }).SaveTga(m_out.Path(shape), false), shape);
    }

    // The default uniform dresses every body part and the accessories it lists.
    std::vector<std::string> dressed;
    for (const BodyPart& p : BodyParts())
        dressed.push_back(p.name);
    for (const Accessory& a : set.accessories)
        if (a.inDefaultUniform)
            dressed.push_back(a.name);
    for (const std::string& part : dressed) {
        const RGB white { 255, 255, 255 };
        m_out.WriteText(folder + part + "_material.xrf", MaterialXml(white, white, white, 5, { part + ".png" }));
        m_out.Check(PartTexture(part, pal).SavePng(m_out.Path(folder + part + ".png")), folder + part + ".png");
    }
    m_out.WriteText(root + kDefaultUniform + ".uni", prv_UniformFile(set));

    Picture banner(512, 256, pal.jacket);
    banner.Border(12, pal.trim);
    banner.Text("CORVANTA", 256 - 8 * 6 * 7 / 2, 104, 7, pal.trim);
    m_out.Check(banner.SaveJpeg(m_out.Path(folder + "Banner.jpg")), folder + "Banner.jpg");
    prv_Preview(set, folder + "Preview.jpg");
}

std::string UniformGenerator::prv_UniformFile(const ModelSet& set) const
{
    // The layout of the program's own uniform writer.
    std::ostringstream s;
    s << "#\n# Corvanta Uniform File (.Uni)\n#\n# model: " << set.modelName << "\n# " << kDefaultUniform << "\n\n\n";
    s << "Directory = " << kDefaultUniform << "/\n\n";
    // The stock uniform is the fallback every model group needs: the editor may copy it but never change or delete it.
    s << "Editable = false\n\n";
    s << "Name = " << kDefaultUniform << "\n\n";
    s << "Creator = Corvanta\n\n";
    s << " #Logo image must be in Uniforms/*Uniform Type*/*Uniform Name*/\nLogo = Banner.jpg\n\n";
    s << " #Preview image must be in Uniforms/*Uniform Type*/*Uniform Nam*/\nPreview = Preview.jpg\n\n";
    for (const Accessory& a : set.accessories)
        if (a.inDefaultUniform)
            s << "Accessory = " << a.mesh << "\n";
    s << "\n\n";
    auto part = [&s](const std::string& name, int id) {
        s << " #" << name << " material\n" << id << "\t=\t" << name << "_material.xrf\n\n";
    };
    for (const BodyPart& p : BodyParts())
        part(p.name, p.id);
    for (const Accessory& a : set.accessories)
        if (a.inDefaultUniform)
            part(a.name, a.id);
    s << "\n\n#";
    return s.str();
}

void UniformGenerator::prv_Preview(const ModelSet& set, const std::string& path)
{
    // A front view of the dressed figure, 4:9 portrait as the wizard shows it.
    const Palette pal = PaletteOf(set);
    Picture pic(200, 450, { 70, 80, 95 });
    pic.VerticalGradient({ 95, 110, 130 }, { 45, 50, 60 });
    auto y = [](float z) { return static_cast<int>(440 - z * 2.0f); };
    auto x = [](float xx) { return static_cast<int>(100 + xx * 2.0f); };
    auto box = [&](float x0, float z0, float x1, float z1, RGB c) { pic.Rect(x(x0), y(z1), x(x1), y(z0), c); };
    const float sx = set.guard ? 20.0f : 22.0f, tw = set.guard ? 15.0f : 17.0f;
    box(-14, 0, -4, 9, { 20, 20, 22 });
    box(4, 0, 14, 9, { 20, 20, 22 });
    box(-16, 9, -2, 99, pal.trousers);
    box(2, 9, 16, 99, pal.trousers);
    if (set.guard)
        box(-20, 84, 20, 104, pal.trousers);
    box(-16, 90, 16, 104, pal.trim);
    box(-tw, 100, tw, 149, pal.jacket);
    box(-3, 100, 3, 147, pal.trim);
    for (float s : { -1.0f, 1.0f }) {
        box(s * sx - 5, 92, s * sx + 5, 149, pal.jacket);
        box(s * sx - 5, 110, s * sx + 5, 114, pal.trim);
        box(s * sx - 3, 78, s * sx + 3, 92, pal.glove);
    }
    box(-5, 146, 5, 158, kSkin);
    pic.Ellipse(x(0), y(168), 18, 23, kSkin);
    pic.Ellipse(x(0), y(176), 18, 10, pal.hair);
    if (!set.guard) {
        box(-10, 176, 10, 194, { 245, 245, 245 });
        box(-10, 176, 10, 179, pal.trim);
        box(-2, 194, 2, 212, pal.trim);
    }
    m_out.Check(pic.SaveJpeg(m_out.Path(path)), path);
}

} // namespace crv::gen
