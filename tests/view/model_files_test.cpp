// Reading the model files: the configuration file syntax and what it loads, TGA and raw textures.

#include "support/LogRecorder.h"
#include "view/CalCoreModelLoader.h"
#include "view/ModelConfigText.h"
#include "view/TgaImage.h"
#include "view/ViewTestSupport.h"

#include <cal3d/cal3d.h>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/image.h>
#include <wx/log.h>

namespace {

using crv::misc::ConfigLineKind;
using namespace viewtest;

TEST(ConfigLineSyntax, ClassifiesLines)
{
    struct Case {
        const char* line;
        ConfigLineKind kind;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        { "", ConfigLineKind::Skip, "", "" },
        { " \t ", ConfigLineKind::Skip, "", "" },
        { "  # comment = x", ConfigLineKind::Skip, "", "" },
        { "\r", ConfigLineKind::Skip, "", "" },
        { "scale=2.5", ConfigLineKind::Entry, "scale", "2.5" },
        { "  scale \t =  2.5", ConfigLineKind::Entry, "scale", "2.5" },
        { "mesh = a.xmf\r", ConfigLineKind::Entry, "mesh", "a.xmf" },
        { "mesh = a.xmf # not a comment ", ConfigLineKind::Entry, "mesh", "a.xmf # not a comment " },
        { "5\t=\tShirt.xrf", ConfigLineKind::Entry, "5", "Shirt.xrf" },
        { "Name =   ", ConfigLineKind::Entry, "Name", "" },
        { "skeleton Male01.xsf", ConfigLineKind::Invalid, "skeleton", "" },
        { "skeleton", ConfigLineKind::Invalid, "skeleton", "" },
    };
    for (const Case& c : cases) {
        std::string key, value;
        EXPECT_EQ(crv::misc::ParseConfigLine(c.line, key, value), c.kind) << c.line;
        if (c.kind == ConfigLineKind::Entry) {
            EXPECT_EQ(key, c.key) << c.line;
            EXPECT_EQ(value, c.value) << c.line;
        }
    }
}

TEST(ConfigLineSyntax, NumbersEveryLineAndDropsAnUnterminatedLastLine)
{
    bool tail = false;
    const auto lines = crv::misc::SplitConfigText("# c\r\n\r\nscale = 1\r\nmesh = x.xmf", &tail);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].number, 3);
    EXPECT_EQ(lines[2].value, "1");
    EXPECT_TRUE(tail);
    crv::misc::SplitConfigText("scale = 1\n# only a comment", &tail);
    EXPECT_FALSE(tail);
    // Parts lists and uniform files keep such a line.
    const auto kept = crv::misc::SplitConfigText("a = 1\nb = 2", &tail, true);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].value, "2");
    EXPECT_TRUE(tail);
}

class ModelConfigFile : public ::testing::Test {
protected:
    void SetUp() override { _dir = Scratch("cfg"); }
    std::string Cfg(const std::string& body) { return WriteFile(_dir / "model.cfg", body); }
    // The generated marker folder, with its trailing separator.
    static std::string MarkerFolder() { return Asset("data/LowPolyMarker/"); }
    fs::path _dir;
};

TEST_F(ModelConfigFile, LoadsWhatItNamesWithCrlfAndComments)
{
    const std::string uniform = Asset("Uniforms/James/Corvanta/");
    const std::string body = "# marker\r\n\r\nscale = 2\r\npath=" + MarkerFolder()
        + "\r\nskeleton = LowPolyMarker.xsf\r\nmesh=LowPolyMarker_mesh.xmf\r\nmaterial=LowPolyMarker_material.xrf\r\n"
        + "path=" + uniform + "\r\nmaterial=Hips_material.xrf\r\n";
    CalCoreModelLoader loader;
    auto model = loader.LoadCalCoreModel(Cfg(body));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getCoreMeshCount(), 1);
    ASSERT_EQ(model->getCoreMaterialCount(), 2);
    EXPECT_EQ(model->getCoreMeshId("LowPolyMarker_mesh.xmf"), 0);
    // Every material takes the prefix in effect at the end of the file as its file name.
    EXPECT_EQ(model->getCoreMaterial(0)->getFilename(), uniform);
    // Each map gets a texture holder; without a GL context it holds 0.
    EXPECT_EQ(CalCoreModelLoader::GetMapTexture(*model, 0, 0), -1);
    EXPECT_EQ(CalCoreModelLoader::GetMapTexture(*model, 1, 0), 0);
    CalCoreModelLoader::FreeTextureHolders(*model);
}

// cal3d's core animation lets go of its list of tracks but not of the tracks: a model freed without
// FreeAnimationTracks leaks every keyframe of its animations (LeakSanitizer in `make sanitize SANITIZE_LEAKS=1`
// names them). Freed once, a model is still destroyed whole, with nothing freed twice.
TEST_F(ModelConfigFile, FreeingTheAnimationTracksLeavesEveryAnimationEmpty)
{
    const std::string lower = Asset("data/LowerBody/");
    auto model = CalCoreModelLoader().LoadCalCoreModel(
        Cfg("path=" + lower + "\nskeleton=LowerBody.xsf\nanimation=cycle00.xaf\nanimation=cycle01.xaf\n"));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->getCoreAnimationCount(), 2);
    EXPECT_FALSE(model->getCoreAnimation(0)->getListCoreTrack().empty());
    CalCoreModelLoader::FreeAnimationTracks(*model);
    for (int id = 0; id < 2; ++id)
        EXPECT_TRUE(model->getCoreAnimation(id)->getListCoreTrack().empty()) << id;
    CalCoreModelLoader::FreeAnimationTracks(*model);
    model.reset();
}

TEST_F(ModelConfigFile, LastLineWithoutLineFeedIsNotLoaded)
{
    crvtest::LogRecorder log;
    auto model = CalCoreModelLoader().LoadCalCoreModel(
        Cfg("path=" + MarkerFolder() + "\nskeleton=LowPolyMarker.xsf\nmesh=LowPolyMarker_mesh.xmf"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getCoreMeshCount(), 0);
    EXPECT_NE(log.Text().find("last line has no line feed"), std::string::npos);
}

TEST_F(ModelConfigFile, RefusesBadLinesWithTheirLineNumbers)
{
    struct Case {
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        { "# one\n\nSkeleton=LowPolyMarker.xsf\n", "Invalid syntax in file " },
        { "# one\n\nskeleton LowPolyMarker.xsf\n", ", (3): Invalid syntax" },
        { "path=" + MarkerFolder() + "\nmesh=missing.xmf\n", " CalError Code4:" },
        { "path=" + MarkerFolder() + "\nanimation=missing.xaf\n", " CalError Code1:" },
    };
    for (const Case& c : cases) {
        crvtest::LogRecorder log;
        EXPECT_FALSE(CalCoreModelLoader().LoadCalCoreModel(Cfg(c.body))) << c.body;
        EXPECT_NE(log.Text().find(c.message), std::string::npos) << log.Text();
        if (c.message.find("file ") != std::string::npos)
            EXPECT_NE(log.Text().find("model.cfg (3)"), std::string::npos) << log.Text();
    }
    crvtest::LogRecorder log;
    EXPECT_FALSE(CalCoreModelLoader().LoadCalCoreModel((_dir / "none.cfg").string()));
    EXPECT_NE(log.Text().find("Failed to open model configuration file"), std::string::npos);
}

TEST_F(ModelConfigFile, PathIsAPlainPrefixAndTheLastScaleWins)
{
    // Without the trailing separator the prefix and the name run together, so the skeleton is not found.
    std::string folder = MarkerFolder();
    folder.pop_back();
    EXPECT_FALSE(CalCoreModelLoader().LoadCalCoreModel(Cfg("path=" + folder + "\nskeleton=LowPolyMarker.xsf\n")));

    const std::string base = "path=" + MarkerFolder() + "\nskeleton=LowPolyMarker.xsf\nmesh=LowPolyMarker_mesh.xmf\n";
    auto bounds = [&](const std::string& extra) {
        auto model = CalCoreModelLoader().LoadCalCoreModel(Cfg(extra + base));
        CalVector v = model->getCoreMesh(0)->getCoreSubmesh(0)->getVectorVertex()[0].position;
        return v.length();
    };
    const float unscaled = bounds("");
    EXPECT_NEAR(bounds("scale = 3\nscale=2\n"), unscaled * 2.0f, 1e-3f * unscaled);
}

// A TGA file: header, optional image ID and colour map, then the pixel bytes as given.
std::string Tga(int type, int bits, int w, int h, int descriptor, const std::string& pixels, const std::string& id = "",
    int mapLength = 0, int mapEntryBits = 0)
{
    std::string s;
    s += static_cast<char>(id.size());
    s += static_cast<char>(mapLength ? 1 : 0);
    s += static_cast<char>(type);
    s += '\0';
    s += '\0';
    s += static_cast<char>(mapLength & 255);
    s += static_cast<char>(mapLength >> 8);
    s += static_cast<char>(mapEntryBits);
    s += std::string(4, '\0');
    s += static_cast<char>(w & 255);
    s += static_cast<char>(w >> 8);
    s += static_cast<char>(h & 255);
    s += static_cast<char>(h >> 8);
    s += static_cast<char>(bits);
    s += static_cast<char>(descriptor);
    s += id;
    s += std::string(static_cast<size_t>(mapLength * ((mapEntryBits + 7) / 8)), '\x77');
    return s + pixels;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> v)
{
    return std::vector<uint8_t>(v.begin(), v.end());
}

TEST(TgaReader, DecodesTheSupportedKinds)
{
    const fs::path dir = Scratch("tga");
    // Two rows of one pixel each: the bottom row (first in the file) blue, the top row red, in BGR order.
    const std::string bgrRows = std::string("\xFF\x00\x00", 3) + std::string("\x00\x00\xFF", 3);
    struct Case {
        const char* name;
        std::string file;
        int bits;
        std::vector<uint8_t> pixels;
    };
    const Case cases[] = {
        { "24-bit, bottom row first", Tga(2, 24, 1, 2, 0, bgrRows), 32, Bytes({ 255, 0, 0, 255, 0, 0, 255, 255 }) },
        { "24-bit, top row first", Tga(2, 24, 1, 2, 32, bgrRows), 32, Bytes({ 0, 0, 255, 255, 255, 0, 0, 255 }) },
        { "32-bit keeps alpha", Tga(2, 32, 1, 1, 32, std::string("\x01\x02\x03\x04", 4)), 32, Bytes({ 3, 2, 1, 4 }) },
        { "greyscale", Tga(3, 8, 2, 1, 32, std::string("\x10\x20", 2)), 8, Bytes({ 0x10, 0x20 }) },
        { "run-length repeat and raw packets",
            Tga(10, 24, 7, 1, 32, std::string("\x83\x01\x02\x03\x02\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C", 14)), 32,
            Bytes({ 3, 2, 1, 255, 3, 2, 1, 255, 3, 2, 1, 255, 3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10,
                255 }) },
        { "run-length 32-bit, bottom row first",
            Tga(10, 32, 1, 2, 0, std::string("\x80\x01\x02\x03\x04\x80\x05\x06\x07\x08", 10)), 32,
            Bytes({ 7, 6, 5, 8, 3, 2, 1, 4 }) },
        { "image ID and colour map skipped", Tga(2, 24, 1, 1, 32, std::string("\x01\x02\x03", 3), "hello", 2, 24), 32,
            Bytes({ 3, 2, 1, 255 }) },
        { "a run past the end is cut", Tga(10, 24, 2, 1, 32, std::string("\xFF\x01\x02\x03", 4)), 32,
            Bytes({ 3, 2, 1, 255, 3, 2, 1, 255 }) },
        { "truncated pixels read as 255", Tga(2, 24, 2, 1, 32, std::string("\x01\x02\x03\x04", 4)), 32,
            Bytes({ 3, 2, 1, 255, 255, 255, 4, 255 }) },
    };
    for (const Case& c : cases) {
        TgaImage image;
        ASSERT_TRUE(image.Load(WriteFile(dir / "t.tga", c.file))) << c.name;
        EXPECT_EQ(image.GetBitsPerPixel(), c.bits) << c.name;
        EXPECT_EQ(image.GetPixels(), c.pixels) << c.name;
    }
}

TEST(TgaReader, RefusesWhatItCannotDecode)
{
    const fs::path dir = Scratch("tga-bad");
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        { "colour-mapped", Tga(1, 8, 1, 1, 0, "x"), "only uncompressed" },
        { "16-bit", Tga(2, 16, 1, 1, 0, "xx"), "of 8, 24 or 32 bits" },
        { "8-bit run-length", Tga(10, 8, 1, 1, 0, "\x80x"), "run-length greyscale" },
        { "negative width", Tga(2, 24, 0xFFFF, 1, 0, ""), "negative size" },
        // Sizes the file cannot hold are refused before 4 GB of pixels are allocated.
        { "32767 x 32767 from a header alone", Tga(2, 32, 0x7FFF, 0x7FFF, 0, ""), "larger than a texture" },
        { "run-length 32767 x 32767 in one packet", Tga(10, 32, 0x7FFF, 0x7FFF, 0, "\xFF\x01\x02\x03\x04"),
            "larger than a texture" },
        { "greyscale far past the file", Tga(3, 8, 4096, 4096, 0, std::string(1000, 'g')), "too short" },
        { "a header cut off", Tga(2, 24, 1, 1, 0, "").substr(0, 9), "shorter than a TGA header" },
    };
    for (const auto& c : cases) {
        TgaImage image;
        EXPECT_FALSE(image.Load(WriteFile(dir / "t.tga", c.bytes))) << c.name;
        EXPECT_NE(image.GetRefusal().find(c.why), std::string::npos) << c.name << ": " << image.GetRefusal();
        EXPECT_FALSE(image.Release()) << c.name;
    }
    TgaImage missing;
    EXPECT_FALSE(missing.Load((dir / "missing.tga").string()));
    EXPECT_EQ(missing.GetRefusal(), "the file cannot be opened");
}

TEST(TgaReader, KeepsTheFirstImageUntilReleased)
{
    const fs::path dir = Scratch("tga-twice");
    const std::string path = WriteFile(dir / "t.tga", Tga(3, 8, 1, 1, 32, "\x11"));
    TgaImage image;
    ASSERT_TRUE(image.Load(path));
    WriteFile(path, Tga(3, 8, 1, 1, 32, "\x22"));
    ASSERT_TRUE(image.Load(path));
    EXPECT_EQ(image.GetPixels()[0], 0x11);
    EXPECT_TRUE(image.Release());
    ASSERT_TRUE(image.Load(path));
    EXPECT_EQ(image.GetPixels()[0], 0x22);
}

std::string Raw(uint32_t w, uint32_t h, uint32_t depth, const std::string& pixels)
{
    std::string s;
    for (uint32_t v : { w, h, depth })
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((v >> (8 * i)) & 255);
    return s + pixels;
}

TEST(Textures, DecodeRawAndTgaForColourAndAlpha)
{
    const fs::path dir = Scratch("textures");
    std::istringstream width(std::string("\xC8\x00\x00\x00", 4));
    EXPECT_EQ(CalCoreModelLoader::ReadInt(width), 200u);

    TexturePixels colour;
    ASSERT_TRUE(CalCoreModelLoader::DecodeTexture(WriteFile(dir / "a.RAW", Raw(2, 1, 3, "abcdef")), colour));
    EXPECT_EQ(colour.width, 2);
    EXPECT_EQ(colour.format, static_cast<GLenum>(GL_RGB));

    // The alpha of a raw map is its first channel, not opaque.
    TexturePixels alpha;
    ASSERT_TRUE(CalCoreModelLoader::DecodeTextureAlpha(
        WriteFile(dir / "m.raw", Raw(2, 1, 3, std::string("\x00\x01\x02\x80\x01\x02", 6))), alpha));
    EXPECT_EQ(alpha.format, static_cast<GLenum>(GL_ALPHA));
    EXPECT_EQ(alpha.data, Bytes({ 0x00, 0x80 }));

    TexturePixels tgaAlpha;
    ASSERT_TRUE(CalCoreModelLoader::DecodeTextureAlpha(
        WriteFile(dir / "m.TGA", Tga(3, 8, 2, 1, 32, std::string("\x05\x06", 2))), tgaAlpha));
    EXPECT_EQ(tgaAlpha.data, Bytes({ 5, 6 }));

    // A greyscale TGA as a colour texture becomes RGB, one grey value in every channel.
    TexturePixels grey;
    ASSERT_TRUE(CalCoreModelLoader::DecodeTexture((dir / "m.TGA").string(), grey));
    EXPECT_EQ(grey.data, Bytes({ 5, 5, 5, 6, 6, 6 }));

    crvtest::LogRecorder log;
    TexturePixels refused;
    EXPECT_FALSE(CalCoreModelLoader::DecodeTexture(WriteFile(dir / "b.raw", Raw(1, 1, 2, "ab")), refused));
    EXPECT_FALSE(CalCoreModelLoader::DecodeTexture((dir / "none.raw").string(), refused));
    EXPECT_NE(log.Text().find("none.raw'' not found."), std::string::npos);
    EXPECT_FALSE(CalCoreModelLoader::DecodeTextureAlpha(Asset("bitmaps/Equipment/snare.png"), refused));
    EXPECT_EQ(CalCoreModelLoader::LoadTextureAlpha(Asset("bitmaps/Equipment/snare.png")), 0u);
}

TEST(Textures, OtherImagesGoThroughTheFieldLoaderAsRgb)
{
    wxInitAllImageHandlers();
    TexturePixels png;
    ASSERT_TRUE(CalCoreModelLoader::DecodeTexture(Asset("bitmaps/Equipment/snare.png"), png));
    EXPECT_EQ(png.format, static_cast<GLenum>(GL_RGB));
    EXPECT_EQ(png.data.size(), static_cast<size_t>(png.width) * png.height * 3);
    // Without a GL context nothing is uploaded.
    EXPECT_EQ(CalCoreModelLoader::LoadTexture(Asset("bitmaps/Equipment/snare.png")), 0u);
}

} // namespace
