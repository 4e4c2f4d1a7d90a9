// Checks the generated program pictures against the generator's inventory: every file present, readable in the
// format its extension names, of the right size, transparent where a loader needs it, and drawn for its role.

#include "../../assetgen/images/ImageInventory.h"
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <wx/image.h>
#include <wx/log.h>

namespace fs = std::filesystem;
using crv::gen::FileFormat;
using crv::gen::ImageEntry;
using crv::gen::ImageInventory;

namespace {

wxBitmapType TypeOf(FileFormat f)
{
    switch (f) {
    case FileFormat::Png:
        return wxBITMAP_TYPE_PNG;
    case FileFormat::Gif:
        return wxBITMAP_TYPE_GIF;
    case FileFormat::Bmp:
        return wxBITMAP_TYPE_BMP;
    case FileFormat::Jpeg:
        return wxBITMAP_TYPE_JPEG;
    case FileFormat::Tga:
        return wxBITMAP_TYPE_TGA;
    case FileFormat::Ico:
        return wxBITMAP_TYPE_ICO;
    }
    return wxBITMAP_TYPE_ANY;
}

std::string Installed(const std::string& relative)
{
    return crvtest::BinaryDir() + "/" + relative;
}

// Loads with the type the extension names, as the skin store does (no format guessing).
wxImage Load(const ImageEntry& entry)
{
    static const bool handlers = [] {
        wxInitAllImageHandlers();
        return true;
    }();
    (void)handlers;
    wxLogNull quiet;
    wxImage img;
    img.LoadFile(Installed(entry.path), TypeOf(entry.format));
    return img;
}

const ImageEntry& Entry(const std::string& path)
{
    for (const ImageEntry& s : ImageInventory())
        if (s.path == path)
            return s;
    static const ImageEntry none;
    ADD_FAILURE() << "not in the inventory: " << path;
    return none;
}

bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

std::string FolderOf(const std::string& path)
{
    return path.substr(0, path.rfind('/'));
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace

TEST(ProgramImages, InventoryNamesAreUniqueAndTexturesArePowersOfTwo)
{
    std::set<std::string> seen;
    for (const ImageEntry& s : ImageInventory()) {
        EXPECT_TRUE(seen.insert(s.path).second) << "listed twice: " << s.path;
        EXPECT_EQ(s.path.rfind("bitmaps/", 0), 0u) << s.path;
        EXPECT_NE(s.path.rfind("bitmaps/Equipment/", 0), 0u) << "equipment pictures belong to the model generator";
        // OpenGL 1.x textures need power-of-two sides.
        for (const char* gl : { "Grass/", "FieldNumbers/", "Skybox/", "Highlighter/", "Dots/", "Marbles/", "Markers/" })
            if (s.path.find(gl) != std::string::npos) {
                EXPECT_TRUE(IsPowerOfTwo(s.width) && IsPowerOfTwo(s.height)) << s.path;
            }
    }
}

TEST(ProgramImages, EveryCharacterLookedUpAtStartHasAMarker)
{
    const std::string lookedUp = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890[]!@#$%^&*()";
    std::set<std::string> names;
    for (const ImageEntry& s : ImageInventory())
        if (s.drawer == "marker")
            names.insert(s.path.substr(s.path.rfind('/') + 1));
    for (char c : lookedUp)
        EXPECT_TRUE(names.count(crv::gen::inventory::MarkerFileStem(c) + ".png")) << "no marker for '" << c << "'";
    EXPECT_TRUE(names.count("aa.png") && names.count("ast.png") && names.count("pnd.png"));
}

TEST(ProgramImages, EveryFileLoadsWithItsSizeAndTransparency)
{
    for (const ImageEntry& s : ImageInventory()) {
        SCOPED_TRACE(s.path);
        ASSERT_TRUE(fs::is_regular_file(Installed(s.path))) << "missing: " << s.path;
        const wxImage img = Load(s);
        ASSERT_TRUE(img.IsOk()) << "unreadable: " << s.path;
        EXPECT_EQ(img.GetWidth(), s.width);
        EXPECT_EQ(img.GetHeight(), s.height);
        if (s.transparent && s.format == FileFormat::Png)
            EXPECT_TRUE(img.HasAlpha()) << "needs an alpha channel: " << s.path;
        if (s.format == FileFormat::Gif)
            EXPECT_EQ(img.HasMask(), s.transparent) << "transparency of " << s.path;
    }
}

TEST(ProgramImages, StatesOfOneButtonLookDifferent)
{
    // Files of one base (the name before the state suffix) must not repeat a picture, or a state is invisible.
    std::map<std::string, std::vector<const ImageEntry*>> groups;
    for (const ImageEntry& s : ImageInventory())
        if (s.look != crv::gen::Look::Plain)
            groups[s.path.substr(0, s.path.rfind('_'))].push_back(&s);
    ASSERT_GT(groups.size(), 80u);
    for (const auto& [base, files] : groups)
        for (size_t i = 0; i < files.size(); ++i)
            for (size_t j = i + 1; j < files.size(); ++j) {
                const wxImage a = Load(*files[i]), b = Load(*files[j]);
                ASSERT_TRUE(a.IsOk() && b.IsOk()) << base;
                const size_t n = size_t(a.GetWidth()) * a.GetHeight() * 3;
                EXPECT_NE(std::string(reinterpret_cast<const char*>(a.GetData()), n),
                    std::string(reinterpret_cast<const char*>(b.GetData()), n))
                    << files[i]->path << " looks like " << files[j]->path;
            }
}

TEST(ProgramImages, CanvasSymbolsKeepTheColoursTheirLoadersRelyOn)
{
    // Markers: the tinted performer bitmap keeps pixels whose red is 0, so strokes are pure black on clear white.
    // Highlighters: pure black strokes turn red in the page view; only alpha reaches OpenGL.
    for (const ImageEntry& s : ImageInventory()) {
        if (s.drawer != "marker" && s.drawer != "highlight" && s.drawer != "field_number")
            continue;
        SCOPED_TRACE(s.path);
        const wxImage img = Load(s);
        ASSERT_TRUE(img.IsOk() && img.HasAlpha());
        const bool whiteInk = s.drawer == "field_number" && s.subject.size() == 1;
        int covered = 0, wrong = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x) {
                const int a = img.GetAlpha(x, y);
                const bool black = img.GetRed(x, y) == 0 && img.GetGreen(x, y) == 0 && img.GetBlue(x, y) == 0;
                const bool white = img.GetRed(x, y) == 255 && img.GetGreen(x, y) == 255 && img.GetBlue(x, y) == 255;
                covered += a == 255;
                if (s.drawer == "marker")
                    wrong += a > 0 ? !black : !white;
                else
                    wrong += whiteInk ? !white : !black;
                // The field-number quad shows only the upper-left 80 % of the picture.
                if (s.drawer == "field_number" && (x >= 819 || y >= 819))
                    wrong += a != 0;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(covered, 20) << "symbol too faint";
    }
}

TEST(ProgramImages, MarbleStylesPassTheAlphaTestWhereTheyShouldAndDotsAreAlphaShapes)
{
    // The marble draw keeps alpha >= 0.7: the solid style covers its centre, the thin style leaves it open.
    struct Case {
        const char* path;
        bool centreOpaque;
    } cases[] = { { "bitmaps/Marbles/MBlue_Solid.png", true }, { "bitmaps/Marbles/MRed_T1.png", true },
        { "bitmaps/Marbles/MGreen_T2.png", false }, { "bitmaps/Dots/Dot_3.png", true } };
    for (const Case& c : cases) {
        const wxImage img = Load(Entry(c.path));
        ASSERT_TRUE(img.IsOk() && img.HasAlpha()) << c.path;
        EXPECT_EQ(img.GetAlpha(16, 16) >= 179, c.centreOpaque) << c.path;
        EXPECT_EQ(img.GetAlpha(0, 0), 0) << c.path << " corner must be clear";
    }
}

TEST(ProgramImages, MaskedPicturesAreClearInTheirCorners)
{
    // Range markers use pure white as the mask; rounded skin buttons get their shape from the GIF transparency.
    // Begin markers point at the range start from the left, end markers from the right: the far corner is clear.
    struct Marker {
        const char* path;
        bool clearLeft;
    } markers[]
        = { { "bitmaps/Timeline/PlaybackRangeBegin.bmp", true }, { "bitmaps/Timeline/PlaybackRangeEnd.bmp", false },
              { "bitmaps/Timeline/MultiRangeBegin.bmp", true }, { "bitmaps/Timeline/MultiRangeEnd.bmp", false } };
    for (const Marker& m : markers) {
        const wxImage img = Load(Entry(m.path));
        ASSERT_TRUE(img.IsOk()) << m.path;
        const int x = m.clearLeft ? 0 : img.GetWidth() - 1, y = img.GetHeight() - 1;
        EXPECT_EQ(img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y), 3 * 255) << m.path;
        int marked = 0;
        for (int i = 0; i < img.GetWidth(); ++i)
            marked += img.GetRed(i, 0) != 255 || img.GetGreen(i, 0) != 255;
        EXPECT_GT(marked, 4) << m.path;
    }
    for (const char* path :
        { "bitmaps/Interface/Button_off.gif", "bitmaps/Interface/ArrowU_over.gif", "bitmaps/Toggles/Radio_ON.gif" }) {
        const wxImage img = Load(Entry(path));
        ASSERT_TRUE(img.IsOk() && img.HasMask()) << path;
        EXPECT_TRUE(img.IsTransparent(0, 0)) << path;
        EXPECT_FALSE(img.IsTransparent(img.GetWidth() / 2, img.GetHeight() / 2)) << path;
    }
}

TEST(ProgramImages, MipChainsHalveAndGroundTexturesTile)
{
    for (const char* chain : { "GrassWhite", "GrassGreen", "PaperBlack", "Paper" }) {
        int count = 0;
        for (const ImageEntry& s : ImageInventory())
            if (s.drawer == "mip" && s.subject == chain) {
                EXPECT_EQ(s.width, 512 >> count) << s.path;
                ++count;
            }
        EXPECT_EQ(count, 10) << chain;
    }
    // Across the wrap the step between the last and first column is no larger than between neighbours.
    for (const char* path : { "bitmaps/Grass/GrassGreen_512.bmp", "bitmaps/Grass/Paper_512.png" }) {
        const wxImage img = Load(Entry(path));
        ASSERT_TRUE(img.IsOk()) << path;
        auto columnStep = [&img](int a, int b) {
            double sum = 0;
            for (int y = 0; y < img.GetHeight(); ++y)
                sum += std::abs(img.GetGreen(a, y) - img.GetGreen(b, y));
            return sum / img.GetHeight();
        };
        double inner = 0;
        for (int x = 0; x + 1 < img.GetWidth(); x += 37)
            inner = std::max(inner, columnStep(x, x + 1));
        EXPECT_LE(columnStep(img.GetWidth() - 1, 0), inner * 1.5 + 1) << path;
    }
}

TEST(ProgramImages, GeneratorIsDeterministic)
{
    // A second run into an empty folder writes exactly the files of the build tree.
    const std::string exe = crvtest::BinaryDir() + "/assetgen/corvanta_gen_images";
    ASSERT_TRUE(fs::exists(exe));
    const std::string out = crvtest::TempHome() + "/images-again";
    fs::create_directories(out);
    ASSERT_EQ(std::system(("'" + exe + "' '" + out + "' > /dev/null").c_str()), 0);
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file())
            continue;
        ++files;
        const std::string rel = fs::relative(e.path(), out).string();
        EXPECT_TRUE(ReadBytes(e.path().string()) == ReadBytes(Installed(rel))) << "differs: " << rel;
    }
    EXPECT_EQ(files, ImageInventory().size()) << "stray or missing files (temporary files left behind?)";
    fs::remove_all(out);
}
