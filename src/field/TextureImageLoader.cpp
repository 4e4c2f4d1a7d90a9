#include "field/TextureImageLoader.h"

#include "foundation/ParallelJobs.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>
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

TextureImageLoader::Image TextureImageLoader::prv_Decode(const wxString& path, bool packGrey)
{
    Image result;
    result.path = path;
    wxImage image;
    {
        // Logging is per thread: a file that does not load says nothing here, the caller reports it.
        wxLogNull quiet;
        if (!wxFileName::FileExists(path) || !image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
            return result;
    }
    result.levels = MipChain(LevelOf(image));
    // Each level is the mean of grey texels, so a grey top level makes grey levels all the way down.
    if (packGrey && !result.levels.empty() && IsGrey(result.levels[0]))
        for (Level& level : result.levels)
            PackGrey(level);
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
    if (!IsGrey(level))
        return;
    const size_t texels = level.rgba.size() / 4;
    for (size_t i = 0; i < texels; ++i) {
        level.rgba[2 * i] = level.rgba[4 * i];
        level.rgba[2 * i + 1] = level.rgba[4 * i + 3];
    }
    level.rgba.resize(texels * 2);
    level.rgba.shrink_to_fit();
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

std::vector<TextureImageLoader::Level> TextureImageLoader::MipChain(Level top)
{
    std::vector<Level> levels;
    if (top.width <= 0 || top.height <= 0 || top.rgba.size() != static_cast<size_t>(top.width) * top.height * 4)
        return levels;
    levels.push_back(std::move(top));
    while (levels.back().width > 1 || levels.back().height > 1) {
        const Level& above = levels.back();
        Level next;
        next.width = std::max(1, above.width / 2);
        next.height = std::max(1, above.height / 2);
        next.rgba.resize(static_cast<size_t>(next.width) * next.height * 4);
        const int xs = above.width > 1 ? 2 : 1;
        const int ys = above.height > 1 ? 2 : 1;
        const int count = xs * ys;
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < ys; ++dy)
                        for (int dx = 0; dx < xs; ++dx)
                            sum += above.rgba[(static_cast<size_t>(y * ys + dy) * above.width + x * xs + dx) * 4 + c];
                    next.rgba[(static_cast<size_t>(y) * next.width + x) * 4 + c]
                        = static_cast<unsigned char>((sum + count / 2) / count);
                }
        levels.push_back(std::move(next));
    }
    return levels;
}
