#pragma once
// Reads uncompressed true-colour, greyscale and run-length true-colour TGA files into RGBA (or one grey byte per
// pixel) with the top row first, for the model textures.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class TgaImage {
public:
    TgaImage() = default;

    // Reads the file; true at once when an image is held already. False for unopenable files, image types other
    // than 2, 3 and 10, depths other than 8, 24 and 32, negative sizes, 8-bit run-length images, and sizes the
    // file cannot hold (more than a short cut-off tail missing) or above kMaxPixels.
    bool Load(const std::string& path);
    // Why the last Load said no, in words; empty after one that read.
    const std::string& GetRefusal() const { return _refusal; }
    // Frees the pixels; false when there were none.
    bool Release();

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    // 8 for greyscale, 32 for 24- and 32-bit images (stored as RGBA).
    int GetBitsPerPixel() const { return _bitsPerPixel; }
    bool HasPixels() const { return _loaded; }
    const std::vector<uint8_t>& GetPixels() const { return _pixels; }

    // Pixels of the largest texture read (a 16384 x 16384 picture).
    static constexpr size_t kMaxPixels = size_t(16384) * 16384;
    // Pixel bytes a cut-off file may lack; they read as 255.
    static constexpr size_t kMaxMissingBytes = 64 * 1024;

private:
    static size_t prv_BytesLeft(std::ifstream& in);
    bool prv_Refuse(const char* why);

    struct Header {
        uint8_t idLength = 0;
        uint8_t colourMapType = 0;
        int8_t imageType = 0;
        uint16_t colourMapOrigin = 0;
        uint16_t colourMapLength = 0;
        uint8_t colourMapEntrySize = 0;
        uint16_t xOrigin = 0;
        uint16_t yOrigin = 0;
        int16_t width = 0;
        int16_t height = 0;
        int8_t bitsPerPixel = 0;
        uint8_t descriptor = 0;
    };

    Header _header;
    int _width = 0;
    int _height = 0;
    int _bitsPerPixel = 0;
    bool _loaded = false;
    std::vector<uint8_t> _pixels;
    std::string _refusal;
};
