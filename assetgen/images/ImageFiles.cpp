#include "ImageFiles.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <wx/image.h>
#include <wx/palette.h>
#include <wx/quantize.h>

namespace crv::gen {

namespace {
// Transparent colour of masked GIF and ICO files; drawn pixels that happen to match it are nudged away.
constexpr unsigned char kKeyR = 255, kKeyG = 0, kKeyB = 255;

// Gives every fully transparent pixel the key colour and makes it the image's mask.
void ApplyKeyMask(wxImage& img, const Raster& src)
{
    unsigned char* d = img.GetData();
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            unsigned char* p = d + 3 * (size_t(y) * src.Width() + x);
            if (src.At(x, y).a < 0.5f) {
                p[0] = kKeyR, p[1] = kKeyG, p[2] = kKeyB;
            } else if (p[0] == kKeyR && p[1] == kKeyG && p[2] == kKeyB) {
                p[1] = 1;
            }
        }
    img.SetMaskColour(kKeyR, kKeyG, kKeyB);
}

// The GIF writer needs an image with a palette of at most 256 colours: quantise richer pictures to 255
// (one slot stays free for the mask colour), then give the image the exact palette of what remains.
wxImage ToGifImage(const Raster& src, bool transparent)
{
    wxImage rgb = src.ToImage(false);
    if (rgb.CountColours(256) > (transparent ? 255 : 256)) {
        wxImage reduced;
        wxQuantize::Quantize(rgb, reduced, 255, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE);
        rgb = wxImage(reduced.GetWidth(), reduced.GetHeight(), false);
        memcpy(rgb.GetData(), reduced.GetData(), size_t(reduced.GetWidth()) * reduced.GetHeight() * 3);
    }
    if (transparent)
        ApplyKeyMask(rgb, src);
    wxImageHistogram histogram;
    rgb.ComputeHistogram(histogram);
    std::vector<unsigned char> r, g, b;
    for (const auto& entry : histogram) {
        unsigned char cr, cg, cb;
        cr = (unsigned char)((entry.first >> 16) & 255), cg = (unsigned char)((entry.first >> 8) & 255);
        cb = (unsigned char)(entry.first & 255);
        r.push_back(cr), g.push_back(cg), b.push_back(cb);
    }
    rgb.SetPalette(wxPalette(int(r.size()), r.data(), g.data(), b.data()));
    return rgb;
}
} // namespace

bool ImageFiles::prv_WriteTga(const Raster& picture, const std::string& path)
{
    // Uncompressed true-colour, rows stored bottom-up (origin lower left), BGR order.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const int w = picture.Width(), h = picture.Height();
    unsigned char header[18] = {};
    header[2] = 2;
    header[12] = w & 255, header[13] = (w >> 8) & 255;
    header[14] = h & 255, header[15] = (h >> 8) & 255;
    header[16] = 24;
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<unsigned char> row(size_t(w) * 3);
    auto byte = [](float v) { return (unsigned char)std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255); };
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgba& p = picture.At(x, y);
            row[3 * x] = byte(p.b), row[3 * x + 1] = byte(p.g), row[3 * x + 2] = byte(p.r);
        }
        out.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
    }
    return bool(out);
}

bool ImageFiles::prv_WriteIco(const Raster& picture, const std::string& path)
{
    // Written by hand: the toolkit's writer leaves unused palette bytes uninitialised, so runs would differ.
    std::vector<Raster> images { picture };
    for (int size : { 32, 16 }) {
        wxImage scaled = picture.ToImage(true).Scale(size, size, wxIMAGE_QUALITY_HIGH);
        Raster r(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                r.At(x, y) = { scaled.GetRed(x, y) / 255.f, scaled.GetGreen(x, y) / 255.f, scaled.GetBlue(x, y) / 255.f,
                    scaled.GetAlpha(x, y) / 255.f };
        images.push_back(r);
    }
    std::vector<unsigned char> out;
    auto u16 = [&out](unsigned v) { out.push_back(v & 255), out.push_back((v >> 8) & 255); };
    auto u32 = [&](unsigned v) { u16(v & 0xffff), u16(v >> 16); };
    auto byte = [](float v) { return (unsigned char)std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255); };
    u16(0), u16(1), u16(unsigned(images.size()));
    unsigned offset = 6 + 16 * unsigned(images.size());
    for (const Raster& r : images) {
        const unsigned maskRow = ((unsigned(r.Width()) + 31) / 32) * 4;
        const unsigned bytes = 40 + unsigned(r.Width() * r.Height() * 4) + maskRow * r.Height();
        out.push_back((unsigned char)r.Width()), out.push_back((unsigned char)r.Height()), out.push_back(0),
            out.push_back(0);
        u16(1), u16(32), u32(bytes), u32(offset);
        offset += bytes;
    }
    for (const Raster& r : images) {
        const unsigned maskRow = ((unsigned(r.Width()) + 31) / 32) * 4;
        u32(40), u32(unsigned(r.Width())), u32(unsigned(r.Height() * 2)), u16(1), u16(32), u32(0);
        u32(unsigned(r.Width() * r.Height() * 4) + maskRow * r.Height()), u32(0), u32(0), u32(0), u32(0);
        for (int y = r.Height() - 1; y >= 0; --y)
            for (int x = 0; x < r.Width(); ++x) {
                const Rgba& p = r.At(x, y);
                out.push_back(byte(p.b)), out.push_back(byte(p.g)), out.push_back(byte(p.r)), out.push_back(byte(p.a));
            }
        for (int y = r.Height() - 1; y >= 0; --y) {
            std::vector<unsigned char> row(maskRow, 0);
            for (int x = 0; x < r.Width(); ++x)
                if (r.At(x, y).a < 0.5f)
                    row[x / 8] |= (unsigned char)(0x80 >> (x % 8));
            out.insert(out.end(), row.begin(), row.end());
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}

bool ImageFiles::Write(
    const ImageEntry& entry, const Raster& picture, const Rgba& matte, const std::string& root, std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path target = fs::path(root) / entry.path;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    const std::string tmp = target.string() + ".tmp";
    bool ok = false;
    Raster pic = picture;
    switch (entry.format) {
    case FileFormat::Png: {
        wxImage img = pic.ToImage(entry.transparent);
        // The field numbers are one ink over alpha: stored as grey and alpha they read back to the same texels
        // from half the bytes, and they are the largest pictures the first window waits for. The grey is the
        // red channel, exact for a grey ink; the weighted grey rounds some values up.
        if (entry.drawer == "field_number")
            img.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_GREY_RED);
        ok = img.SaveFile(tmp, wxBITMAP_TYPE_PNG);
        break;
    }
    case FileFormat::Gif:
        if (entry.transparent)
            pic.HardenAlpha(matte);
        else
            pic.FlattenOnto(matte);
        {
            const wxImage gif = ToGifImage(pic, entry.transparent);
            // The toolkit's GIF writer keeps its compression table in the shared handler: one writer at a time.
            static std::mutex gifWriter;
            std::lock_guard<std::mutex> lock(gifWriter);
            ok = gif.SaveFile(tmp, wxBITMAP_TYPE_GIF);
            break;
        }
    case FileFormat::Bmp:
        // Masked BMP files use pure white as the transparent colour.
        pic.FlattenOnto(entry.transparent ? Rgba { 1, 1, 1, 1 } : matte);
        ok = pic.ToImage(false).SaveFile(tmp, wxBITMAP_TYPE_BMP);
        break;
    case FileFormat::Jpeg: {
        pic.FlattenOnto(matte);
        wxImage img = pic.ToImage(false);
        img.SetOption(wxIMAGE_OPTION_QUALITY, 92);
        ok = img.SaveFile(tmp, wxBITMAP_TYPE_JPEG);
        break;
    }
    case FileFormat::Tga:
        pic.FlattenOnto(matte);
        ok = prv_WriteTga(pic, tmp);
        break;
    case FileFormat::Ico:
        ok = prv_WriteIco(pic, tmp);
        break;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        error = "cannot write " + target.string();
        return false;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        error = "cannot replace " + target.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace crv::gen
