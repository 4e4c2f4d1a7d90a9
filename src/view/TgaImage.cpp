#include "view/TgaImage.h"

#include <algorithm>
#include <fstream>

namespace {

// Reads bytes one at a time; bytes missing at the end of a truncated file read as 255.
class ByteSource {
public:
    explicit ByteSource(std::ifstream& in)
        : _in(in)
    {
    }
    uint8_t Next()
    {
        const int c = _in.get();
        return c == std::char_traits<char>::eof() ? 255 : static_cast<uint8_t>(c);
    }
    uint16_t Next16()
    {
        const uint16_t low = Next();
        return static_cast<uint16_t>(low | (Next() << 8));
    }
    void Skip(size_t count) { _in.ignore(static_cast<std::streamsize>(count)); }

private:
    std::ifstream& _in;
};

void ReadPixel(ByteSource& src, int bits, uint8_t* out)
{
    const uint8_t b = src.Next();
    const uint8_t g = src.Next();
    const uint8_t r = src.Next();
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = bits == 32 ? src.Next() : 255;
}

} // namespace

size_t TgaImage::prv_BytesLeft(std::ifstream& in)
{
    const std::streampos here = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(here);
    return here < 0 || end < here ? 0 : static_cast<size_t>(end - here);
}

bool TgaImage::Load(const std::string& path)
{
    if (_loaded)
        return true;
    _refusal.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return prv_Refuse("the file cannot be opened");
    ByteSource src(in);
    Header h;
    h.idLength = src.Next();
    h.colourMapType = src.Next();
    h.imageType = static_cast<int8_t>(src.Next());
    h.colourMapOrigin = src.Next16();
    h.colourMapLength = src.Next16();
    h.colourMapEntrySize = src.Next();
    h.xOrigin = src.Next16();
    h.yOrigin = src.Next16();
    h.width = static_cast<int16_t>(src.Next16());
    h.height = static_cast<int16_t>(src.Next16());
    h.bitsPerPixel = static_cast<int8_t>(src.Next());
    h.descriptor = src.Next();
    if (!in)
        return prv_Refuse("the file is shorter than a TGA header");

    const int type = h.imageType;
    const int bits = h.bitsPerPixel;
    if ((type != 2 && type != 3 && type != 10) || (bits != 8 && bits != 24 && bits != 32))
        return prv_Refuse("only uncompressed or run-length true-colour and greyscale images of 8, 24 or 32 bits "
                          "are read");
    // The run-length decoder produces four bytes a pixel, so greyscale run-length images are refused.
    if (type == 10 && bits == 8)
        return prv_Refuse("run-length greyscale images are not read");
    if (h.width < 0 || h.height < 0)
        return prv_Refuse("the header gives a negative size");

    // The image ID and a colour map announced by the header come before the pixels.
    src.Skip(h.idLength);
    if (h.colourMapType == 1)
        src.Skip(static_cast<size_t>(h.colourMapLength) * ((h.colourMapEntrySize + 7) / 8));

    const size_t count = static_cast<size_t>(h.width) * static_cast<size_t>(h.height);
    const size_t bytesPerPixel = bits == 8 ? 1 : 4;
    // The header's size is checked against what the file can hold before the pixels are allocated: a run-length
    // packet holds at most 128 pixels, and only a short cut-off tail may read as missing bytes.
    const size_t stored = static_cast<size_t>(bits / 8);
    const size_t leastBytes = type == 10 ? (count + 127) / 128 * (1 + stored) : count * stored;
    if (count > kMaxPixels)
        return prv_Refuse("the image is larger than a texture may be");
    if (leastBytes > prv_BytesLeft(in) + kMaxMissingBytes)
        return prv_Refuse("the file is too short for the size its header gives");
    std::vector<uint8_t> pixels(count * bytesPerPixel);
    if (type == 10) {
        size_t stored = 0;
        while (stored < count) {
            const uint8_t packet = src.Next();
            const size_t run = (packet & 127u) + 1;
            // A packet running past the last pixel is cut at the end of the image.
            const size_t n = std::min(run, count - stored);
            if (packet & 128u) {
                uint8_t px[4];
                ReadPixel(src, bits, px);
                for (size_t i = 0; i < n; ++i)
                    std::copy(px, px + 4, &pixels[(stored + i) * 4]);
            } else {
                for (size_t i = 0; i < n; ++i)
                    ReadPixel(src, bits, &pixels[(stored + i) * 4]);
            }
            stored += n;
            if (!in && stored < count) {
                // Truncated: the rest stays as missing bytes read, i.e. 255.
                std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(stored * 4), pixels.end(), 255);
                break;
            }
        }
    } else if (bits == 8) {
        for (size_t i = 0; i < count; ++i)
            pixels[i] = src.Next();
    } else {
        for (size_t i = 0; i < count; ++i)
            ReadPixel(src, bits, &pixels[i * 4]);
    }

    _header = h;
    _width = h.width;
    _height = h.height;
    _bitsPerPixel = bits == 24 ? 32 : bits;
    if (!(h.descriptor & 32u) && _height > 1 && _width > 0) {
        const size_t rowBytes = static_cast<size_t>(_width) * bytesPerPixel;
        std::vector<uint8_t> flipped(pixels.size());
        for (int row = 0; row < _height; ++row)
            std::copy_n(&pixels[static_cast<size_t>(_height - 1 - row) * rowBytes], rowBytes,
                &flipped[static_cast<size_t>(row) * rowBytes]);
        pixels.swap(flipped);
    }
    _pixels = std::move(pixels);
    _loaded = true;
    return true;
}

bool TgaImage::prv_Refuse(const char* why)
{
    _refusal = why;
    return false;
}

bool TgaImage::Release()
{
    if (!_loaded)
        return false;
    _pixels.clear();
    _pixels.shrink_to_fit();
    _loaded = false;
    _width = _height = _bitsPerPixel = 0;
    return true;
}
