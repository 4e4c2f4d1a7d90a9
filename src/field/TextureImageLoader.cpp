#include "field/TextureImageLoader.h"

#include "foundation/ParallelJobs.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

TextureImageLoader::TextureImageLoader(const std::vector<wxString>& paths, bool packGrey)
{
    m_pending.reserve(paths.size());
    for (const wxString& path : paths) {
        // Bytes the worker owns: a wxString copy would share its buffer with this thread.
        std::string utf8 = path.utf8_string();
        m_pending.push_back(crv::misc::ParallelJobs::RunKept(
            [utf8 = std::move(utf8), packGrey] { return prv_Decode(wxString::FromUTF8(utf8), packGrey); }));
    }
}

TextureImageLoader::~TextureImageLoader()
{
    for (auto& pending : m_pending)
        if (pending.valid())
            pending.wait();
}

std::vector<TextureImageLoader::Image> TextureImageLoader::Take()
{
    std::vector<Image> images;
    images.reserve(m_pending.size());
    for (auto& pending : m_pending)
        if (pending.valid())
            images.push_back(pending.get());
    m_pending.clear();
    return images;
}

namespace {

using Level = TextureImageLoader::Level;

// Past the signature, the rows of an 8-bit PNG without a palette or a transparent colour, turned by libpng as the
// toolkit's PNG reader turns them (grey spread to RGB, a missing alpha filled opaque), so the texels equal
// LevelOf of the toolkit's picture; with packGrey a grey file stays luminance and alpha. False for any other
// file, or an error: libpng jumps back here, where nothing waits for a destructor, and the caller's level is
// then thrown away.
bool ReadPngTexels(
    FILE* file, png_structp png, png_infop info, bool packGrey, Level& level, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    constexpr png_uint_32 kLargest = 16384;
    if (depth != 8 || (colour & PNG_COLOR_MASK_PALETTE) || png_get_valid(png, info, PNG_INFO_tRNS) || width == 0
        || height == 0 || width > kLargest || height > kLargest)
        return false;
    const bool grey = !(colour & PNG_COLOR_MASK_COLOR);
    const int channels = grey && packGrey ? 2 : 4;
    if (grey && channels == 4)
        png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    if (png_get_rowbytes(png, info) != rowBytes)
        return false;
    level.width = static_cast<int>(width);
    level.height = static_cast<int>(height);
    level.channels = channels;
    level.rgba.resize(rowBytes * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = level.rgba.data() + rowBytes * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

// libpng's own handlers print to the standard error; a file that does not load is reported by the caller.
[[noreturn]] void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) { }

// The texels of a PNG straight from libpng: the toolkit's reader would make colour and alpha copies, which
// LevelOf then joins again, at twice the time. None when ReadPngTexels does not take the file.
std::optional<Level> DecodePng(const wxString& path, bool packGrey)
{
    FILE* file = std::fopen(path.fn_str(), "rb");
    if (!file)
        return std::nullopt;
    std::optional<Level> result;
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file) == sizeof signature
        && png_sig_cmp(signature, 0, sizeof signature) == 0) {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngError, &PngWarning);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        Level level;
        std::vector<png_bytep> rows;
        if (info && ReadPngTexels(file, png, info, packGrey, level, rows))
            result = std::move(level);
        png_destroy_read_struct(&png, &info, nullptr);
    }
    std::fclose(file);
    return result;
}

} // namespace

TextureImageLoader::Image TextureImageLoader::prv_Decode(const wxString& path, bool packGrey)
{
    Image result;
    result.path = path;
    std::optional<Level> top = DecodePng(path, packGrey);
    if (!top) {
        wxImage image;
        // Logging is per thread: a file that does not load says nothing here, the caller reports it.
        wxLogNull quiet;
        if (!wxFileName::FileExists(path) || !image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
            return result;
        top = LevelOf(image);
    }
    // Each level is the mean of grey texels, so a grey top level makes grey levels all the way down: packed
    // first, every level is made from half the bytes.
    if (packGrey)
        PackGrey(*top);
    result.levels = MipChain(std::move(*top));
    return result;
}

bool TextureImageLoader::IsGrey(const Level& level)
{
    if (level.channels != 4)
        return false;
    for (size_t i = 0; i + 3 < level.rgba.size(); i += 4)
        if (level.rgba[i] != level.rgba[i + 1] || level.rgba[i] != level.rgba[i + 2])
            return false;
    return true;
}

void TextureImageLoader::PackGrey(Level& level)
{
    if (level.channels != 4 || level.width <= 0 || level.height <= 0
        || level.rgba.size() != static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4)
        return;
    // One pass that packs while it looks, row by row, and gives up at the first row with a colour.
    const size_t width = static_cast<size_t>(level.width);
    std::vector<unsigned char> packed(level.rgba.size() / 2);
    for (size_t y = 0; y < static_cast<size_t>(level.height); ++y) {
        const unsigned char* from = level.rgba.data() + y * width * 4;
        unsigned char* to = packed.data() + y * width * 2;
        unsigned differs = 0;
        for (size_t x = 0; x < width; ++x) {
            differs |= static_cast<unsigned>(from[4 * x] ^ from[4 * x + 1]) | (from[4 * x] ^ from[4 * x + 2]);
            to[2 * x] = from[4 * x];
            to[2 * x + 1] = from[4 * x + 3];
        }
        if (differs)
            return;
    }
    level.rgba.swap(packed);
    level.channels = 2;
}

TextureImageLoader::Level TextureImageLoader::LevelOf(const wxImage& image)
{
    Level level;
    level.width = image.GetWidth();
    level.height = image.GetHeight();
    const size_t n = static_cast<size_t>(level.width) * static_cast<size_t>(level.height);
    level.rgba.resize(n * 4);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (size_t i = 0; i < n; ++i) {
        level.rgba[4 * i] = rgb[3 * i];
        level.rgba[4 * i + 1] = rgb[3 * i + 1];
        level.rgba[4 * i + 2] = rgb[3 * i + 2];
        level.rgba[4 * i + 3] = alpha ? alpha[i] : 255;
    }
    return level;
}

namespace {

// The level below one whose sides are both above 1: every texel the rounded mean of a two by two
// block, with the channel count known to the compiler.
template <int C> void HalveBoth(const Level& above, Level& next)
{
    const size_t aboveRow = static_cast<size_t>(above.width) * C;
    const size_t nextRow = static_cast<size_t>(next.width) * C;
    for (int y = 0; y < next.height; ++y) {
        const unsigned char* top = above.rgba.data() + static_cast<size_t>(2 * y) * aboveRow;
        const unsigned char* bottom = top + aboveRow;
        unsigned char* out = next.rgba.data() + static_cast<size_t>(y) * nextRow;
        for (int x = 0; x < next.width; ++x)
            for (int c = 0; c < C; ++c) {
                const size_t i = static_cast<size_t>(2 * x) * C + c;
                out[static_cast<size_t>(x) * C + c]
                    = static_cast<unsigned char>((top[i] + top[i + C] + bottom[i] + bottom[i + C] + 2) / 4);
            }
    }
}

} // namespace

std::vector<TextureImageLoader::Level> TextureImageLoader::MipChain(Level top)
{
    std::vector<Level> levels;
    const int channels = top.channels;
    if (top.width <= 0 || top.height <= 0 || (channels != 2 && channels != 4)
        || top.rgba.size() != static_cast<size_t>(top.width) * top.height * channels)
        return levels;
    levels.push_back(std::move(top));
    while (levels.back().width > 1 || levels.back().height > 1) {
        const Level& above = levels.back();
        Level next;
        next.width = std::max(1, above.width / 2);
        next.height = std::max(1, above.height / 2);
        next.channels = channels;
        next.rgba.resize(static_cast<size_t>(next.width) * next.height * channels);
        const int xs = above.width > 1 ? 2 : 1;
        const int ys = above.height > 1 ? 2 : 1;
        if (xs == 2 && ys == 2) {
            if (channels == 2)
                HalveBoth<2>(above, next);
            else
                HalveBoth<4>(above, next);
            levels.push_back(std::move(next));
            continue;
        }
        const int count = xs * ys;
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x)
                for (int c = 0; c < channels; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < ys; ++dy)
                        for (int dx = 0; dx < xs; ++dx)
                            sum += above.rgba[(static_cast<size_t>(y * ys + dy) * above.width + x * xs + dx) * channels
                                + c];
                    next.rgba[(static_cast<size_t>(y) * next.width + x) * channels + c]
                        = static_cast<unsigned char>((sum + count / 2) / count);
                }
        levels.push_back(std::move(next));
    }
    return levels;
}
