#include "EquipmentFolderGenerator.h"

#include "Picture.h"

#include <cmath>
#include <functional>
#include <sstream>

namespace crv::gen {

using namespace crv::assets;

namespace {
constexpr RGB kWhite { 255, 255, 255 };
constexpr RGB kWood { 150, 100, 55 };
constexpr RGB kBand { 30, 60, 160 };
constexpr RGB kGold { 220, 180, 60 };

bool IsDrum(Hold h)
{
    return h == Hold::Snare || h == Hold::Tenor || h == Hold::Bass;
}

// Equipment textures are light patterns that the material colour tints; drums carry their wrap in the texture.
Picture ItemTexture(const EquipmentItem& item)
{
    Picture pic(128, 128, { 235, 235, 235 });
    if (IsDrum(item.hold)) {
        pic.Rect(0, 0, 128, 102, { 245, 245, 250 });
        pic.Rect(0, 0, 128, 12, kBand);
        pic.Rect(0, 90, 128, 102, kBand);
        for (int x = 0; x < 128; x += 32)
            pic.Rect(x + 14, 12, x + 18, 90, { 200, 200, 210 }); // tension rods
        pic.Rect(0, 102, 128, 128, { 240, 238, 228 }); // head
        pic.Grain(0.05f, item.id);
    } else if (item.hold == Hold::Flag) {
        pic = Picture(128, 128, { 200, 30, 40 });
        pic.Rect(0, 48, 128, 80, kWhite);
        pic.Rect(0, 58, 128, 70, kGold);
    } else {
        pic.VerticalGradient({ 255, 255, 255 }, { 200, 200, 200 });
        pic.HStripes(32, 2, { 180, 180, 180 });
        pic.Grain(0.06f, item.id);
    }
    // Sticks, mallets, stocks and grips use the lower right corner.
    pic.Rect(115, 109, 128, 128, kWood);
    return pic;
}

RGB ItemColour(const EquipmentItem& item)
{
    return IsDrum(item.hold) || item.hold == Hold::Flag ? kWhite : item.colour;
}
} // namespace

EquipmentFolderGenerator::EquipmentFolderGenerator(OutputTree& out)
    : m_out(out)
{
}

void EquipmentFolderGenerator::Run()
{
    prv_Catalogue();
    for (const EquipmentItem& item : EquipmentItems())
        if (item.hold != Hold::Flag)
            prv_ItemMaterial(item);
    prv_FlagFiles();
    prv_Shapes();

    Picture banner(512, 256, kBand);
    banner.VerticalGradient({ 40, 80, 190 }, { 15, 30, 90 });
    banner.Rect(0, 196, 512, 204, kGold);
    banner.Text("CORVANTA", 256 - 8 * 6 * 7 / 2, 80, 7, kWhite);
    m_out.Check(banner.SaveJpeg(m_out.Path(std::string(kFolder) + "Banner.jpg")), "Banner.jpg");

    // The tenor drums' alpha map: the red channel is the alpha; the whole wrap is opaque.
    Picture alpha(256, 256, kWhite);
    m_out.Check(alpha.SaveTga(m_out.Path(std::string(kFolder) + "TDrumAlpha.tga"), false), "TDrumAlpha.tga");
}

void EquipmentFolderGenerator::prv_Catalogue()
{
    std::ostringstream s;
    s << "# Corvanta equipment catalogue: ids below 2000 are musician items, above 2000 guard items.\n"
         "# Names equal the model part names; keep each root2 together.\n";
    for (const EquipmentItem& item : EquipmentItems()) {
        s << "\nDrillEnum = " << item.id << "\nname = " << item.name << "\nmaterialPath = " << kFolder << item.material
          << "_material.xrf\nroot1 = " << item.root1 << "\nroot2 = " << item.root2
          << "\nscale = 1\nwidth = 1\nheight = 1\n";
    }
    m_out.WriteText(std::string(kFolder) + "Equipment.cfg", s.str());
}

void EquipmentFolderGenerator::prv_ItemMaterial(const EquipmentItem& item)
{
    const std::string stem = std::string(kFolder) + item.material;
    const RGB c = ItemColour(item);
    m_out.WriteText(
        stem + "_material.xrf", MaterialXml(c, c, { 160, 160, 160 }, 20, { std::string(item.material) + ".png" }));
    m_out.Check(ItemTexture(item).SavePng(m_out.Path(stem + ".png")), stem + ".png");
}

void EquipmentFolderGenerator::prv_FlagFiles()
{
    const EquipmentItem* flag = nullptr;
    for (const EquipmentItem& item : EquipmentItems())
        if (item.hold == Hold::Flag)
            flag = &item;
    const std::string dir = kFolder;
    // The cloth takes a colour map and an alpha map; alpha maps of models must be TGA.
    m_out.WriteText(dir + flag->material + "_material.xrf",
        MaterialXml(kWhite, kWhite, { 60, 60, 60 }, 5,
            { std::string(flag->material) + ".png", std::string(flag->material) + "Alpha.tga" }));
    m_out.Check(ItemTexture(*flag).SavePng(m_out.Path(dir + flag->material + ".png")), "guardFlag.png");
    Picture cloth(128, 128, kWhite);
    m_out.Check(cloth.SaveTga(m_out.Path(dir + flag->material + "Alpha.tga"), false), "guardFlagAlpha.tga");

    m_out.WriteText(dir + kFlagPoleMaterial,
        MaterialXml({ 200, 200, 205 }, { 200, 200, 205 }, { 255, 255, 255 }, 30, { "guardFlagPole.png" }));
    Picture pole(64, 64, { 235, 235, 240 });
    pole.HStripes(16, 2, { 190, 190, 195 });
    m_out.Check(pole.SavePng(m_out.Path(dir + "guardFlagPole.png")), "guardFlagPole.png");
}

void EquipmentFolderGenerator::prv_Shapes()
{
    // RED = alpha of the cloth: 255 keeps it, 0 cuts it away. The hoist (pole side) is on the left.
    using Inside = std::function<bool(float, float)>; // x, y in 0..1, y down
    const std::vector<std::pair<const char*, Inside>> shapes = {
        { "SlightCurve", [](float x, float y) { return y < 0.92f - 0.12f * std::sin(3.14159265f * x); } },
        { "Rectangle", [](float, float) { return true; } },
        { "Swallowtail", [](float x, float y) { return x < 0.72f + 0.28f * std::fabs(2 * y - 1); } },
        { "Triangle", [](float x, float y) { return std::fabs(2 * y - 1) < 1 - x; } },
        { "Pennant", [](float x, float y) { return std::fabs(2 * y - 1) < 0.45f * (1 - x); } },
    };
    for (const auto& [name, inside] : shapes) {
        Picture pic(512, 512, { 0, 0, 0 });
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                if (inside((x + 0.5f) / 512, (y + 0.5f) / 512))
                    pic.Set(x, y, kWhite);
        const std::string file = std::string(kFolder) + "FlagShapes/" + name + ".png";
        m_out.Check(pic.SavePng(m_out.Path(file)), file);
    }
}

} // namespace crv::gen
