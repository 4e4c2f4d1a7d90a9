#pragma once
// Image files decoded on worker threads into RGBA mipmap chains, for textures that the GL thread uploads later:
// the decoding of large pictures overlaps the rest of start-up instead of holding the first painted window.

#include <wx/string.h>

class wxImage;

#include <future>
#include <vector>

class TextureImageLoader {
public:
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba; // channels bytes a texel
        int channels = 4; // 4: RGBA; 2: luminance and alpha (PackGrey)
    };
    // An image's levels from its own size halving down to 1 x 1; none when its file did not load.
    struct Image {
        wxString path;
        std::vector<Level> levels;
    };

    // Starts decoding every file at once, each on a thread of its own. The image handlers must be registered
    // before (the program does so at start); an image without alpha is opaque.
    // With packGrey, an image whose every texel is grey comes as luminance and alpha (PackGrey).
    explicit TextureImageLoader(const std::vector<wxString>& paths, bool packGrey = false);
    // Waits for any decoding still running.
    ~TextureImageLoader();
    TextureImageLoader(const TextureImageLoader&) = delete;
    TextureImageLoader& operator=(const TextureImageLoader&) = delete;

    // The images in the order of the paths, waiting for those not yet decoded; once only.
    std::vector<Image> Take();

    // The levels below an RGBA or a luminance and alpha image, each texel the rounded mean of the two by two
    // texels above it (of the one or two there are where a side is already 1).
    static std::vector<Level> MipChain(Level top);
    // An image's texels as RGBA; an image without alpha is opaque.
    static Level LevelOf(const wxImage& image);
    // True for an RGBA level whose every texel has red, green and blue equal.
    static bool IsGrey(const Level& level);
    // A grey RGBA level becomes luminance and alpha: half the bytes, and GL samples (L, L, L, A) from it exactly
    // as from the RGBA texels. Any other level stays as it is.
    static void PackGrey(Level& level);

private:
    static Image prv_Decode(const wxString& path, bool packGrey);

    std::vector<std::future<Image>> m_pending;
};
