// Pictures decoded on worker threads into mipmap chains: the texels of each level, the order of the images, a file
// that does not load, an image without alpha, and every kind of file giving the texels the toolkit reads from it.

#include "field/TextureImageLoader.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace {

using Level = TextureImageLoader::Level;

Level Grey(int w, int h, const std::vector<int>& values)
{
    Level l { w, h, {} };
    for (int v : values)
        l.rgba.insert(l.rgba.end(),
            { static_cast<unsigned char>(v), static_cast<unsigned char>(v), static_cast<unsigned char>(v),
                static_cast<unsigned char>(255 - v) });
    return l;
}

TEST(TextureImageLoader, EachLevelIsTheRoundedMeanOfTheTexelsAbove)
{
    struct Case {
        const char* name;
        Level top;
        std::vector<std::pair<int, int>> sizes;
        std::vector<int> second; // the grey values of the second level
    };
    const Case cases[] = {
        { "square", Grey(4, 4, { 0, 2, 10, 20, 4, 5, 30, 40, 100, 100, 7, 7, 100, 101, 8, 9 }),
            { { 4, 4 }, { 2, 2 }, { 1, 1 } }, { 3, 25, 100, 8 } },
        { "wide", Grey(4, 1, { 1, 2, 200, 255 }), { { 4, 1 }, { 2, 1 }, { 1, 1 } }, { 2, 228 } },
        { "tall", Grey(1, 2, { 9, 10 }), { { 1, 2 }, { 1, 1 } }, { 10 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Level> levels = TextureImageLoader::MipChain(c.top);
        ASSERT_EQ(levels.size(), c.sizes.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << i;
            EXPECT_EQ(levels[i].height, c.sizes[i].second) << i;
            EXPECT_EQ(levels[i].rgba.size(), static_cast<size_t>(levels[i].width) * levels[i].height * 4) << i;
        }
        EXPECT_EQ(levels[0].rgba, c.top.rgba);
        std::vector<int> grey, alpha;
        for (size_t i = 0; i < levels[1].rgba.size(); i += 4) {
            grey.push_back(levels[1].rgba[i]);
            alpha.push_back(levels[1].rgba[i + 3]);
        }
        EXPECT_EQ(grey, c.second);
        // The alpha channel is averaged on its own.
        for (size_t i = 0; i < grey.size(); ++i)
            EXPECT_NEAR(alpha[i], 255 - grey[i], 1) << i;
    }
    EXPECT_TRUE(TextureImageLoader::MipChain(Level { 2, 2, std::vector<unsigned char>(3) }).empty())
        << "texels that do not fill the size";
}

TEST(TextureImageLoader, OnlyGreyLevelsPackIntoLuminanceAndAlpha)
{
    Level grey = Grey(2, 1, { 7, 200 });
    TextureImageLoader::PackGrey(grey);
    EXPECT_EQ(grey.channels, 2);
    EXPECT_EQ(grey.rgba, (std::vector<unsigned char> { 7, 248, 200, 55 }));
    Level tinted = Grey(2, 1, { 7, 200 });
    tinted.rgba[6] = 201; // one blue off
    const std::vector<unsigned char> before = tinted.rgba;
    TextureImageLoader::PackGrey(tinted);
    EXPECT_EQ(tinted.channels, 4);
    EXPECT_EQ(tinted.rgba, before);
    TextureImageLoader::PackGrey(grey);
    EXPECT_EQ(grey.rgba.size(), 4u) << "packed once";

    // Packed before its levels are made, an odd-sized chain is its RGBA chain packed level by level.
    std::vector<int> values;
    for (int i = 0; i < 15; ++i)
        values.push_back(i * 17 % 256);
    std::vector<Level> rgbaChain = TextureImageLoader::MipChain(Grey(5, 3, values));
    Level top = Grey(5, 3, values);
    TextureImageLoader::PackGrey(top);
    const std::vector<Level> packedChain = TextureImageLoader::MipChain(top);
    ASSERT_EQ(packedChain.size(), rgbaChain.size());
    for (size_t i = 0; i < rgbaChain.size(); ++i) {
        TextureImageLoader::PackGrey(rgbaChain[i]);
        EXPECT_EQ(packedChain[i].channels, 2) << i;
        EXPECT_EQ(packedChain[i].rgba, rgbaChain[i].rgba) << i;
    }
}

// The chain as the toolkit's picture of the file gives it, packed level by level where grey.
std::vector<Level> ToolkitChain(const wxString& path, bool packGrey)
{
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY))
        return {};
    std::vector<Level> levels = TextureImageLoader::MipChain(TextureImageLoader::LevelOf(image));
    if (packGrey && !levels.empty() && TextureImageLoader::IsGrey(levels[0]))
        for (Level& level : levels)
            TextureImageLoader::PackGrey(level);
    return levels;
}

void ExpectToolkitTexels(const wxString& path, bool packGrey)
{
    SCOPED_TRACE(path + (packGrey ? " packed" : ""));
    const std::vector<Level> expected = ToolkitChain(path, packGrey);
    ASSERT_FALSE(expected.empty());
    TextureImageLoader loader({ path }, packGrey);
    const std::vector<TextureImageLoader::Image> images = loader.Take();
    ASSERT_EQ(images.size(), 1u);
    const std::vector<Level>& levels = images[0].levels;
    ASSERT_EQ(levels.size(), expected.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].width, expected[i].width) << i;
        EXPECT_EQ(levels[i].height, expected[i].height) << i;
        EXPECT_EQ(levels[i].channels, expected[i].channels) << i;
        EXPECT_TRUE(levels[i].rgba == expected[i].rgba) << "level " << i;
    }
}

TEST(TextureImageLoader, EveryKindOfFileGivesTheTexelsTheToolkitReads)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString dir = wxString::FromUTF8(crvtest::TempHome());
    struct Case {
        const char* name;
        bool colour;
        bool alpha;
        int format; // wxIMAGE_OPTION_PNG_FORMAT, or -1
        int depth; // wxIMAGE_OPTION_PNG_BITDEPTH, or 0
    };
    // Grey, coloured, with and without alpha; 16 bits and a palette, which the toolkit reads instead.
    const Case cases[] = {
        { "rgba", true, true, -1, 0 },
        { "grey-rgba", false, true, -1, 0 },
        { "rgb", true, false, -1, 0 },
        { "grey-alpha", false, true, wxPNG_TYPE_GREY, 0 },
        { "grey", false, false, wxPNG_TYPE_GREY, 0 },
        { "rgba16", true, true, -1, 16 },
        { "palette", true, false, wxPNG_TYPE_PALETTE, 0 },
    };
    for (const Case& c : cases) {
        wxImage image(7, 5);
        if (c.alpha)
            image.InitAlpha();
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const auto v = static_cast<unsigned char>((x * 37 + y * 91) % 256);
                image.SetRGB(x, y, v, c.colour ? static_cast<unsigned char>(255 - v) : v,
                    c.colour ? static_cast<unsigned char>(x * 30) : v);
                if (c.alpha)
                    image.SetAlpha(x, y, static_cast<unsigned char>((x + y) % 3 == 0 ? 0 : 40 * y + x));
            }
        if (c.format >= 0)
            image.SetOption(wxIMAGE_OPTION_PNG_FORMAT, c.format);
        if (c.depth)
            image.SetOption(wxIMAGE_OPTION_PNG_BITDEPTH, c.depth);
        const wxString path = dir + "/kind-" + c.name + ".png";
        ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << c.name;
        for (bool packGrey : { false, true })
            ExpectToolkitTexels(path, packGrey);
    }
    // Cut short: neither reader makes a picture of it.
    const wxString whole = dir + "/kind-rgba.png";
    wxFile in(whole);
    std::string bytes(static_cast<size_t>(in.Length()), '\0');
    ASSERT_EQ(in.Read(bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    wxFile cut(dir + "/kind-cut.png", wxFile::write);
    cut.Write(bytes.data(), bytes.size() / 2);
    cut.Close();
    TextureImageLoader loader({ dir + "/kind-cut.png" }, true);
    EXPECT_TRUE(loader.Take()[0].levels.empty());
}

TEST(TextureImageLoader, TheFieldNumbersGiveTheTexelsTheToolkitReads)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // The tests run in the build folder, beside the generated pictures.
    for (int pos = 0; pos < 6; ++pos)
        for (const char* suffix : { ".png", "B.png" })
            ExpectToolkitTexels(wxString::Format("bitmaps/FieldNumbers/%d_1024%s", pos, suffix), true);
}

TEST(TextureImageLoader, ImagesComeInTheOrderAskedAndAFileThatDoesNotLoadHasNoLevels)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString dir = wxString::FromUTF8(crvtest::TempHome());
    wxImage withAlpha(8, 4);
    withAlpha.SetRGB(wxRect(0, 0, 8, 4), 10, 20, 30);
    withAlpha.InitAlpha();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 4; ++y)
            withAlpha.SetAlpha(x, y, static_cast<unsigned char>(x * 30));
    ASSERT_TRUE(withAlpha.SaveFile(dir + "/alpha.png", wxBITMAP_TYPE_PNG));
    wxImage opaque(2, 2);
    opaque.SetRGB(wxRect(0, 0, 2, 2), 200, 100, 50);
    ASSERT_TRUE(opaque.SaveFile(dir + "/opaque.png", wxBITMAP_TYPE_PNG));
    const wxString broken = dir + "/broken.png";
    {
        wxFile f(broken, wxFile::write);
        ASSERT_TRUE(f.IsOpened());
        f.Write("not a picture", 13);
    }

    TextureImageLoader loader({ dir + "/alpha.png", dir + "/missing.png", broken, dir + "/opaque.png" });
    const std::vector<TextureImageLoader::Image> images = loader.Take();
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0].path, dir + "/alpha.png");
    EXPECT_EQ(images[3].path, dir + "/opaque.png");
    EXPECT_TRUE(images[1].levels.empty());
    EXPECT_TRUE(images[2].levels.empty());

    ASSERT_EQ(images[0].levels.size(), 4u); // 8 x 4, 4 x 2, 2 x 1, 1 x 1
    const Level& top = images[0].levels[0];
    ASSERT_EQ(top.width, 8);
    ASSERT_EQ(top.height, 4);
    for (int x = 0; x < 8; ++x) {
        const unsigned char* texel = &top.rgba[static_cast<size_t>(x) * 4];
        EXPECT_EQ(std::vector<int>(texel, texel + 4), (std::vector<int> { 10, 20, 30, x * 30 })) << x;
    }
    ASSERT_EQ(images[3].levels.size(), 2u);
    EXPECT_EQ(images[3].levels[1].rgba, (std::vector<unsigned char> { 200, 100, 50, 255 })) << "opaque";
    EXPECT_TRUE(loader.Take().empty()) << "taken once";

    wxImage grey(4, 2);
    grey.SetRGB(wxRect(0, 0, 4, 2), 90, 90, 90);
    grey.SetRGB(wxRect(0, 0, 1, 1), 0, 0, 0);
    ASSERT_TRUE(grey.SaveFile(dir + "/grey.png", wxBITMAP_TYPE_PNG));
    TextureImageLoader packing({ dir + "/grey.png", dir + "/opaque.png" }, true);
    const std::vector<TextureImageLoader::Image> packed = packing.Take();
    ASSERT_EQ(packed[0].levels.size(), 3u);
    for (const Level& level : packed[0].levels)
        EXPECT_EQ(level.channels, 2) << level.width;
    EXPECT_EQ(packed[0].levels[2].rgba, (std::vector<unsigned char> { 79, 255 }))
        << "the rounded mean of the level above";
    EXPECT_EQ(packed[1].levels[0].channels, 4) << "a coloured picture stays RGBA";
}

} // namespace
